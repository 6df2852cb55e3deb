#include "shop/FlippingSign.h"

#include "core/AudioLoader.h"
#include "engine/anim/Animation.h"

void FlippingSign::OnEnable() {
    // A flip routine does not outlive a deactivation; its lock-out must not either.
    isSwitching = false;
}

void FlippingSign::StartFlip() {
    isSwitching = true;
    if (engine::Animation* flip = flipAnimation.Get()) flip->Play();
    AudioLoader::PlayPopupLow(1.0f, 1.0f);
    StartRoutine(FlipRoutine());
}

engine::Routine FlippingSign::FlipRoutine() {
    co_await engine::Wait(kFaceChangeDelay);
    AudioLoader::PlaySfx("SFX_WhipSoft", 0.4f, 1.2f);
    RefreshVisual();
    co_await engine::Wait(kLockOutRest);
    isSwitching = false;
}
