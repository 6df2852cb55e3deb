#pragma once
// The small components a look puts on a character's bones and meshes. All bone
// work runs in the after-animation hook, so it adjusts the animated pose.
//
// BlendShapeHolder: receives blendshape values (name, weight) and keeps them;
//   the rigid body stand-in has no blendshapes to drive.
// BodyScaleBone: SetHeight(v) gives scale (v*width, v*width, v), SetWidth(v)
//   gives (v*height, v*height, height). Scale mode sets the bone's local scale
//   to it; CounterScale mode undoes it partly on a child bone (counterWeight),
//   with each scale component held at 0.01 or more before dividing.
// FootOffsetAdjuster: ApplyFootOffset takes the value of its kind onto its
//   axis; every frame a Height adjuster lifts the bone by offset/100 in world
//   space, a rotation adjuster adds offset to its world Euler angles. The
//   offset is applied to the bone's pose of the frame: when nothing else moved
//   the bone in its parent's space since the last frame, last frame's offset
//   is taken off first, so an unanimated bone does not creep, also while the
//   character walks or turns.
// BoneFollower: pairs each body bone with the part bone of the same name and
//   copies the body bone's local pose onto it every frame.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {
class Transform;
}

struct FootOffset;

class BlendShapeHolder : public engine::Component {
    ENGINE_COMPONENT(BlendShapeHolder)

    void SetBlendShape(const std::string& name, float weight);
    float Weight(const std::string& name) const;

    std::vector<std::string> blendShapeNames;  // stays empty: no mesh to read them from

private:
    std::vector<std::pair<std::string, float>> values_;
};

class BodyScaleBone : public engine::Component {
    ENGINE_COMPONENT(BodyScaleBone)

    enum class ScaleMode { Scale = 0, CounterScale = 1 };

    void SetHeight(float v);
    void SetWidth(float v);
    // The local scale the bone gets after animation.
    engine::Vector3 BoneScale() const;
    void AfterAnimation() override;

    engine::Vector3 scale{1.0f, 1.0f, 1.0f};
    float height = 1.0f;
    float width = 1.0f;
    float counterWeight = 0.5f;
    ScaleMode mode = ScaleMode::Scale;
};

class FootOffsetAdjuster : public engine::Component {
    ENGINE_COMPONENT(FootOffsetAdjuster)

    enum class OffsetAxis { X = 0, Y = 1, Z = 2 };
    enum class OffsetKind { Height = 0, FootRotation = 1, BallRotation = 2 };

    void ApplyFootOffset(const FootOffset& footOffset);
    void AfterAnimation() override;

    engine::Vector3 offset{0.0f, 0.0f, 0.0f};
    OffsetAxis axis = OffsetAxis::Y;
    OffsetKind kind = OffsetKind::Height;

private:
    bool applied_ = false;
    // In the parent's space: the step added, the position and rotation
    // written, and the pose the rotation was added to.
    engine::Vector3 appliedDelta_{0.0f, 0.0f, 0.0f};
    engine::Vector3 writtenPosition_{0.0f, 0.0f, 0.0f};
    engine::Quaternion writtenRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Quaternion baseRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

class BoneFollower : public engine::Component {
    ENGINE_COMPONENT(BoneFollower)

    void Start() override;
    void AfterAnimation() override;
    // Pairs the bones now (Start does it on its own).
    void Pair();

    std::vector<engine::Ref<engine::Transform>> sourceBones;
    std::vector<engine::Ref<engine::Transform>> partBones;

private:
    bool paired_ = false;
};
