#pragma once
// CounterScreenSpawner: makes every counter's register screen and card
// terminal from its two templates, under spawnRoot, at the counter's anchor,
// with the copy's follow component set on the anchor. Without a spawner in
// the scene (or without a template) a counter gets none.
#include "core/NewSingleton.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

namespace engine {
class Transform;
}

class CardTerminalKeypad;
class CashRegisterScreen;

class CounterScreenSpawner : public NewSingleton<CounterScreenSpawner> {
    ENGINE_COMPONENT(CounterScreenSpawner)

    engine::Template registerScreenTemplate;  // root carries CashRegisterScreen and FollowTarget
    engine::Template cardTerminalTemplate;    // root carries CardTerminalKeypad and FollowTarget
    engine::Ref<engine::Transform> spawnRoot;

    static CashRegisterScreen* SpawnRegisterScreen(engine::Transform* followTarget);
    static CardTerminalKeypad* SpawnCardTerminal(engine::Transform* followTarget);

    // The spawner in the scene, without making one.
    static CounterScreenSpawner* Existing();
};
