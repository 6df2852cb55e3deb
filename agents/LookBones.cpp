/*
 * Adjusts a character's bones after the animation has posed them, from values that other code sets
 * beforehand. The scale bone writes an absolute value, so repeating it is harmless, while the foot
 * adjuster adds to the current pose and must remember what it wrote last frame. The follower pairs
 * bones by name once and then only copies poses each frame. The blendshape holder is plain storage
 * with no frame work.
 */
#include "agents/LookBones.h"

#include <algorithm>
#include <functional>

#include "agents/CustomizerCatalog.h"
#include "agents/SkinnedMeshRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using engine::Transform;
using engine::Vector3;

// --- BlendShapeHolder ----------------------------------------------------------

void BlendShapeHolder::SetBlendShape(const std::string& name, float weight) {
    // Each name is held once: setting it again overwrites the weight in place.
    for (auto& [n, w] : values_)
        if (n == name) {
            w = weight;
            return;
        }
    values_.emplace_back(name, weight);
}

float BlendShapeHolder::Weight(const std::string& name) const {
    for (const auto& [n, w] : values_)
        if (n == name) return w;
    return 0.0f;
}

// --- BodyScaleBone ---------------------------------------------------------------

void BodyScaleBone::SetHeight(float v) {
    height = v;
    // Each setter combines its value with the other stored factor, so the order of the two calls
    // does not matter: height 1.1 and width 0.9 give (0.99, 0.99, 1.1) either way.
    scale = Vector3(v * width, v * width, v);
}

void BodyScaleBone::SetWidth(float v) {
    width = v;
    scale = Vector3(v * height, v * height, height);
}

Vector3 BodyScaleBone::BoneScale() const {
    if (mode == ScaleMode::Scale) return scale;
    // A zero component would give an infinite counter-scale.
    const Vector3 s(std::max(scale.x, 0.01f), std::max(scale.y, 0.01f), std::max(scale.z, 0.01f));
    // k is the size left over, between the full scale (weight 0) and 1 (weight 1). With scale (2,
    // 2, 2) and weight 0.5, k is 1.5 and the result 0.75 per axis, so under a parent scaled by 2
    // the bone ends up at 1.5.
    const float k = s.z + (1.0f - s.z) * engine::Clamp01(counterWeight);
    return Vector3(k / s.z, k / s.y, k / s.x);
}

void BodyScaleBone::AfterAnimation() { transform().set_localScale(BoneScale()); }

// --- FootOffsetAdjuster ------------------------------------------------------------

void FootOffsetAdjuster::ApplyFootOffset(const FootOffset& footOffset) {
    const float v = kind == OffsetKind::Height         ? footOffset.height
                    : kind == OffsetKind::FootRotation ? footOffset.footRotation
                                                       : footOffset.ballRotation;
    // Replaces the earlier offset, and the bone itself moves only at the next AfterAnimation.
    offset = axis == OffsetAxis::X   ? Vector3(v, 0.0f, 0.0f)
             : axis == OffsetAxis::Y ? Vector3(0.0f, v, 0.0f)
                                     : Vector3(0.0f, 0.0f, v);
}

void FootOffsetAdjuster::AfterAnimation() {
    // The pose of the frame is judged in the parent's space: a character
    // that walks or turns moves its bones in the world without re-posing them,
    // and that must not count as a new pose (or the offset would pile up).
    Transform& t = transform();
    const Transform* parent = t.parent();
    if (kind == OffsetKind::Height) {
        Vector3 base = t.localPosition();
        // A position equal to the one written last frame means nothing re-posed the bone. With a
        // step of 0.03 from 0, the next frame finds 0.03, goes back to 0 and writes 0.03 again
        // instead of 0.06. The stored step is subtracted, not the current one, since offset may
        // have changed in between.
        if (applied_ && engine::Distance(base, writtenPosition_) < 1e-6f) base -= appliedDelta_;
        // The lift is upwards in the world, written as a local step.
        const Vector3 lift = offset / 100.0f;
        appliedDelta_ = parent ? parent->InverseTransformVector(lift) : lift;
        t.set_localPosition(base + appliedDelta_);
        // Read back from the transform, so the next comparison is against the value it really
        // returns.
        writtenPosition_ = t.localPosition();
    } else {
        engine::Quaternion base = t.localRotation();
        // Euler offsets cannot simply be subtracted again, so the untouched rotation is kept and
        // restored whole.
        if (applied_ && engine::Angle(base, writtenRotation_) < 1e-3f) base = baseRotation_;
        baseRotation_ = base;
        // Built from base and not read from the bone, which may still carry last frame's offset.
        const engine::Quaternion world = parent ? parent->rotation() * base : base;
        t.set_eulerAngles(engine::EulerAngles(world) + offset);
        writtenRotation_ = t.localRotation();
    }
    applied_ = true;
}

// --- BoneFollower ----------------------------------------------------------------------

void BoneFollower::Start() {
    if (!paired_) Pair();
}

void BoneFollower::Pair() {
    // Set before the early returns, so Start does not pair again after a call that found nothing;
    // calling Pair directly still rebuilds both lists.
    paired_ = true;
    sourceBones.clear();
    partBones.clear();
    Transform& part = transform();
    Transform* character = part.parent();
    if (!character) return;
    // The body: the first skinned renderer of the character that is not this part's.
    Transform* bodyRoot = nullptr;
    std::vector<SkinnedMeshRenderer*> renderers;
    character->gameObject().GetComponentsInChildren(renderers, true);
    for (SkinnedMeshRenderer* r : renderers)
        if (!r->transform().IsChildOf(part) && r->rootBone) {
            bodyRoot = r->rootBone.Get();
            break;
        }
    SkinnedMeshRenderer* own = gameObject().GetComponentInChildren<SkinnedMeshRenderer>(true);
    if (!bodyRoot || !own || !own->rootBone) return;
    // Climbs to the topmost bone below the part, so the search covers the whole skeleton even when
    // the root bone sits deeper: for part/Armature/Hips it starts at Armature.
    Transform* partRoot = own->rootBone.Get();
    while (partRoot->parent() && partRoot->parent() != &part) partRoot = partRoot->parent();

    std::function<Transform*(Transform*, const std::string&)> find = [&](Transform* t,
                                                                         const std::string& name) -> Transform* {
        if (t->gameObject().name() == name) return t;
        for (Transform* c : t->children())
            if (Transform* hit = find(c, name)) return hit;
        return nullptr;
    };
    // Both lists grow together, so equal indexes form a pair. A body bone without a match is left
    // out, but its children are still visited.
    std::function<void(Transform*)> walk = [&](Transform* body) {
        if (Transform* match = find(partRoot, body->gameObject().name())) {
            sourceBones.emplace_back(body);
            partBones.emplace_back(match);
        }
        for (Transform* c : body->children()) walk(c);
    };
    walk(bodyRoot);
}

void BoneFollower::AfterAnimation() {
    const size_t n = std::min(sourceBones.size(), partBones.size());
    for (size_t i = 0; i < n; ++i) {
        Transform* body = sourceBones[i].Get();
        Transform* bone = partBones[i].Get();
        // Either bone may be gone since pairing; the pair is then skipped and the rest keep their
        // indexes.
        if (!body || !bone) continue;
        bone->SetLocalPositionAndRotation(body->localPosition(), body->localRotation());
        bone->set_localScale(body->localScale());
    }
}
