/*
 * Copies a target's pose onto its own object after animation, writing only when the result or the
 * object itself has changed.
 */
#include "phone_ui/FollowTarget.h"

#include "engine/core/Transform.h"

void FollowTarget::Awake() {
    // With the target at height 3 and this object at 1 the offset is 2; AfterAnimation subtracts
    // it, so a target at 5 puts the object at 3.
    if (const engine::Transform* t = target.Get()) offset = t->position() - transform().position();
}

void FollowTarget::OnEnable() {
    // A target assigned while disabled wins over the remembered one.
    if (!target && rememberedTarget) target = rememberedTarget;
}

void FollowTarget::OnDisable() {
    if (keepWhenDisabled) return;
    // Disabling with no target keeps the earlier memory.
    if (target) rememberedTarget = target;
    target.Reset();
}

void FollowTarget::SetTarget(engine::Transform* followTarget) { target = followTarget; }

void FollowTarget::AfterAnimation() {
    const engine::Transform* t = target.Get();
    if (!t) return;
    engine::Transform& self = transform();
    const int mode = (keepOffset ? 1 : 0) | (keepOwnHeight ? 2 : 0) | (copyRotation ? 4 : 0) | (copyScale ? 8 : 0);
    engine::Vector3 position;
    if (keepOffset) {
        position = t->position() - offset;
    } else if (keepOwnHeight) {
        const engine::Vector3 p = t->position();
        position = {p.x, self.position().y, p.z};
    } else {
        position = t->position();
    }
    const bool turns = !keepOffset && !keepOwnHeight && copyRotation;
    const bool scales = !keepOffset && !keepOwnHeight && copyScale;
    // A part that is not copied compares against its own last value, so it never forces a write.
    const engine::Quaternion rotation = turns ? t->rotation() : written_.rotation;
    const engine::Vector3 scale = scales ? t->lossyScale() : written_.scale;
    // The initial mode of -1 matches no real mode, which run from 0 to 15, so the first frame with
    // a target always writes.
    if (written_.mode == mode && written_.stamp == self.worldStamp() && written_.position == position &&
        written_.rotation == rotation && written_.scale == scale)
        return;

    self.set_position(position);
    if (turns) self.set_rotation(rotation);
    if (scales) self.set_localScale(scale);
    written_ = {position, rotation, scale, mode, self.settledWorldStamp()};
}
