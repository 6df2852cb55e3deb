#pragma once
// The object templates of a counter's register screen, its checkout line and
// its card terminal (world-space canvases drawn like the price tags), and
// the set-up of the spawner that makes them for every counter.
#include "engine/core/Template.h"

namespace engine {
class Transform;
}

class CounterScreenSpawner;
class CustomerPaymentObject;

namespace counter_screens {

engine::Template RegisterScreenTemplate();
engine::Template CheckoutLineTemplate();
engine::Template CardTerminalTemplate();
// Gives the spawner the register screen and card terminal templates.
void InstallTemplates(CounterScreenSpawner& spawner);
// The card or cash a customer holds out, built into a customer's model
// under `holder` (hidden; clicked at the counter on the layer "Item").
CustomerPaymentObject* BuildCustomerPaymentObject(engine::Transform& holder);

}  // namespace counter_screens
