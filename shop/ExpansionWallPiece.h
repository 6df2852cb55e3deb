#pragma once
// ExpansionWallPiece: the wall that closes off one expansion room until it is
// bought.
//
// - Created, it gives its optional extraObject the active state
//   extraObjectActive.
// - SetActive(isActive) shows or hides the wall; hiding it also switches on
//   each of its object toggles (the members that replace it).
// - Unlock plays unlockAnimation, switches the toggles on at once and hides
//   the wall 2 s (game time) later. A wall already hidden just stays hidden
//   (its toggles are switched on all the same).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Animation;
class GameObject;
}  // namespace engine

class ObjectToggle;

class ExpansionWallPiece : public engine::Component {
    ENGINE_COMPONENT(ExpansionWallPiece)

    static constexpr float kUnlockSeconds = 2.0f;

    bool extraObjectActive = false;
    std::vector<engine::Ref<ObjectToggle>> objectToggles;
    engine::Ref<engine::GameObject> extraObject;
    engine::Ref<engine::Animation> unlockAnimation;

    void Awake() override;
    void SetActive(bool isActive);
    void Unlock();

private:
    void SwitchTogglesOn();
    engine::Routine UnlockRoutine();
};
