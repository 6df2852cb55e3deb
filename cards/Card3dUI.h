#pragma once
// Card3dUI: one pooled card visual, a card face on a small 3D rig.
//
// The rig: `face` is the transform that distance, angle, tilt and scale act
// on; `renderGroup` holds everything drawn, switched by the pool's visibility
// check; `newBadge` and `countText` are the "new" badge and the copy count.
//
// Follow motion (SmoothLerpToTransform): every frame while flying, progress
// grows by 3.75 a second and the visual closes in on its target, lifted by
// up to `liftHeight` on the way (0 at the start, the full height at progress
// 1, none again from progress 2). Up to progress 0.2 it moves by 2 x frame
// time of the remaining way, later by 10 x frame time. With `noLift` there
// is no lift at any moment, so a visual coming from below never rises above
// its target. The motion never ends by itself: the visual keeps following
// until the next command.
//
// Reset (Release, and the pool's ReturnToPool): not busy, not flying, no
// target, lift allowed, badge and count hidden, scale 1, the world foil pair.
//
// When a visual first becomes active it registers with the pool for the day
// shade and takes the day's current brightness.
#include <string>

#include "cards/CardFaceView.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

class Card3dUI : public engine::Component {
    ENGINE_COMPONENT(Card3dUI)

    static constexpr float kFlightRate = 0.75f;  // x flightSpeed: progress per second
    static constexpr float kCloseProgress = 0.2f;

    // Shows or hides the whole visual.
    void SetVisible(bool isVisible) { gameObject().SetActive(isVisible); }
    // "X " + count, or with showDuplicate "X " + count + " (" + (count + 1) + ")".
    void SetCount(int count, bool showDuplicate);
    void SetCountVisible(bool isVisible);
    void SetNewBadgeVisible(bool isVisible);
    void MarkInUse() { inUse = true; }
    // Not in use, reset, and back to the pool.
    void Release();
    bool IsInUse() const { return inUse; }
    // Scale of the face rig (the visual itself without a rig).
    void SetLocalScale(const engine::Vector3& localScale);
    // Reparents to targetParent and follows targetTransform from now on;
    // ignoreUpForce: no lift on the way.
    void SmoothLerpToTransform(engine::Transform* targetTransform, engine::Transform* targetParent, bool ignoreUpForce);
    // The reset of Release and ReturnToPool (see the header comment); the
    // pose is the pool's business.
    void ResetState();
    // One frame of the follow motion (Update runs it while flying).
    void StepFollow(float dt);

    // The transform the pool's check measures: the face rig, else the visual.
    engine::Transform& FaceTransform();
    // Switches the render group (when it differs) and the face detail (on a
    // change only); the pool's visibility check calls them.
    void ApplyVisibility(bool isVisible);
    void ApplyDetail(bool showDetail);

    void OnEnable() override;
    void Update() override;

    engine::Ref<CardFaceView> cardFaceView;
    engine::Ref<engine::GameObject> albumAnchor;
    engine::Ref<engine::GameObject> newBadge;
    engine::Ref<engine::Transform> face;
    engine::Ref<engine::Transform> renderGroup;
    engine::Ref<engine::Text> countText;
    engine::Ref<engine::GameObject> handLook;  // switched on while the card is in the hand
    bool isBusy = false;                       // held close to the camera: the pool's visibility check leaves it alone
    bool inUse = false;                        // handed out by the pool
    bool isFlying = false;
    bool noLift = false;
    float flightProgress = 0.0f;  // 0 .. 2
    float flightSpeed = 5.0f;
    float liftHeight = 0.1f;
    engine::Ref<engine::Transform> target;

private:
    bool shadeRegistered_ = false;
    int detailState_ = -1;  // -1 not yet applied, 0 reduced, 1 full
};
