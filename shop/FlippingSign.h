#pragma once
// FlippingSign: what the shop's flip signs share. A flip plays the sign's
// animation with the low popup sound; kFaceChangeDelay later "SFX_WhipSoft"
// (0.4, pitch 1.2) and RefreshVisual change the face shown; kLockOutRest
// after that the sign takes clicks again. While a flip runs (isSwitching)
// clicks are ignored; a flip cut short by the object going inactive leaves
// the sign usable when it comes back.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "shop/InteractableObject.h"

namespace engine {
class Animation;
}  // namespace engine

class FlippingSign : public InteractableObject {
public:
    static constexpr float kFaceChangeDelay = 0.6f;
    static constexpr float kLockOutRest = 0.7f;

    engine::Ref<engine::Animation> flipAnimation;
    bool isSwitching = false;

    // Shows the face of the state the sign stands for.
    virtual void RefreshVisual() = 0;

    void OnEnable() override;

protected:
    // Starts the flip of a state that has just changed.
    void StartFlip();

private:
    engine::Routine FlipRoutine();
};
