#pragma once
// The object templates of a counter's register screen, its checkout line and
// its card terminal (world-space canvases drawn like the price tags), and
// the set-up of the spawner that makes them for every counter.
#include "engine/core/Template.h"

class CounterScreenSpawner;

namespace counter_screens {

engine::Template RegisterScreenTemplate();
engine::Template CheckoutLineTemplate();
engine::Template CardTerminalTemplate();
// Gives the spawner the register screen and card terminal templates.
void InstallTemplates(CounterScreenSpawner& spawner);

}  // namespace counter_screens
