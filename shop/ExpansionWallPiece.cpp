/*
 * Takes the expansion wall away, either at once through SetActive or after a delay through Unlock,
 * and both routes switch on the toggles of what replaces it.
 */
#include "shop/ExpansionWallPiece.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "phone_ui/ObjectToggle.h"

void ExpansionWallPiece::Awake() {
    if (engine::GameObject* extra = extraObject.Get()) extra->SetActive(extraObjectActive);
}

void ExpansionWallPiece::SwitchTogglesOn() {
    for (const engine::Ref<ObjectToggle>& ref : objectToggles)
        if (ObjectToggle* toggle = ref.Get()) toggle->SetOn();
}

void ExpansionWallPiece::SetActive(bool isActive) {
    gameObject().SetActive(isActive);
    if (!isActive) SwitchTogglesOn();
}

void ExpansionWallPiece::Unlock() {
    if (!gameObject().activeInHierarchy()) {
        // No routine runs on a hidden wall; it is gone already.
        SwitchTogglesOn();
        return;
    }
    if (engine::Animation* anim = unlockAnimation.Get()) anim->Play();
    StartRoutine(UnlockRoutine());
}

engine::Routine ExpansionWallPiece::UnlockRoutine() {
    // The toggles go on before the wait, so the replacements are already switched on while the
    // wall still plays its animation.
    SwitchTogglesOn();
    co_await engine::Wait(kUnlockSeconds);
    gameObject().SetActive(false);
}
