/*
 * Copies register screens and card terminals out of the scene spawner's templates. Both public
 * calls pick a template and hand over to Spawn, which places the copy at the anchor, checks its
 * component and wires its FollowTarget. Callers must be ready for null.
 */
#include "checkout/CounterScreenSpawner.h"

#include "checkout/CardTerminalKeypad.h"
#include "checkout/CashRegisterScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "phone_ui/FollowTarget.h"

namespace {

// A copy of the template at the anchor under the spawn root, following the
// anchor, with its component T; null without a spawner or template.
template <class T>
T* Spawn(const engine::Template& source, engine::Transform* anchor, const char* what) {
    CounterScreenSpawner* spawner = CounterScreenSpawner::Existing();
    if (!spawner || !source.valid()) return nullptr;
    const engine::Vector3 position = anchor ? anchor->position() : engine::Vector3(0.0f);
    const engine::Quaternion rotation = anchor ? anchor->rotation() : engine::QuaternionIdentity();
    engine::GameObject* copy = engine::Instantiate(source, position, rotation, spawner->spawnRoot.Get());
    T* component = copy ? copy->GetComponent<T>() : nullptr;
    if (!component) {
        // A copy without the expected component is of no use to the caller, so it is destroyed
        // instead of being left under the spawn root.
        engine::Log::Errorf("CounterScreenSpawner: the {} template makes no {}", what, T::StaticTypeName());
        if (copy) engine::Destroy(copy);
        return nullptr;
    }
    if (FollowTarget* follow = copy->GetComponent<FollowTarget>()) {
        // The target goes in before the component is enabled. A copy without FollowTarget is still
        // returned, but stays where it was placed.
        follow->SetTarget(anchor);
        follow->set_enabled(true);
        component->followTarget = follow;
    }
    return component;
}

}  // namespace

CounterScreenSpawner* CounterScreenSpawner::Existing() {
    // The scene is searched while the cached reference is empty; a find is cached for later calls.
    if (CounterScreenSpawner* cached = InstanceClone().Get()) return cached;
    CounterScreenSpawner* found = engine::FindObjectOfType<CounterScreenSpawner>();
    if (found) InstanceClone() = found;
    return found;
}

CashRegisterScreen* CounterScreenSpawner::SpawnRegisterScreen(engine::Transform* followTarget) {
    return Spawn<CashRegisterScreen>(Existing() ? Existing()->registerScreenTemplate : engine::Template(), followTarget,
                                     "register screen");
}

CardTerminalKeypad* CounterScreenSpawner::SpawnCardTerminal(engine::Transform* followTarget) {
    return Spawn<CardTerminalKeypad>(Existing() ? Existing()->cardTerminalTemplate : engine::Template(), followTarget,
                                     "card terminal");
}
