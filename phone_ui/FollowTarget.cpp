#include "phone_ui/FollowTarget.h"

#include "engine/core/Transform.h"

void FollowTarget::Awake() {
    if (const engine::Transform* t = target.Get()) offset = t->position() - transform().position();
}

void FollowTarget::OnEnable() {
    if (!target && rememberedTarget) target = rememberedTarget;
}

void FollowTarget::OnDisable() {
    if (keepWhenDisabled) return;
    if (target) rememberedTarget = target;
    target.Reset();
}

void FollowTarget::SetTarget(engine::Transform* followTarget) { target = followTarget; }

void FollowTarget::AfterAnimation() {
    const engine::Transform* t = target.Get();
    if (!t) return;
    engine::Transform& self = transform();
    if (keepOffset) {
        self.set_position(t->position() - offset);
        return;
    }
    if (keepOwnHeight) {
        const engine::Vector3 p = t->position();
        self.set_position({p.x, self.position().y, p.z});
        return;
    }
    self.set_position(t->position());
    if (copyRotation) self.set_rotation(t->rotation());
    if (copyScale) self.set_localScale(t->lossyScale());
}
