/*
 * Flies a pooled card visual toward a target and switches its labels, detail and shade.
 * SmoothLerpToTransform sets up a flight, and Update moves it on through StepFollow. Coming close
 * does not end the flight: the visual keeps following its target until ResetState or a call
 * without a target clears isFlying, after which Update pauses itself.
 */
#include "cards/Card3dUI.h"

#include <cmath>

#include "cards/Card3dUIManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/ui/Text.h"

namespace {

// Normalised lerp the short way: for the small per-frame steps of a flight
// it matches a slerp closely and costs a fraction of it.
engine::Quaternion Nlerp(const engine::Quaternion& from, const engine::Quaternion& to, float t) {
    // A quaternion and its negative are the same rotation. A negative dot product means the target
    // lies the long way round, so its sign is flipped before mixing.
    const float dot = from.w * to.w + from.x * to.x + from.y * to.y + from.z * to.z;
    const float sign = dot < 0.0f ? -1.0f : 1.0f;
    engine::Quaternion mixed(from.w + (sign * to.w - from.w) * t, from.x + (sign * to.x - from.x) * t,
                             from.y + (sign * to.y - from.y) * t, from.z + (sign * to.z - from.z) * t);
    const float length = std::sqrt(mixed.w * mixed.w + mixed.x * mixed.x + mixed.y * mixed.y + mixed.z * mixed.z);
    // Guards the division. Two unit quaternions cannot cancel out after the sign flip with t from
    // 0 to 1, so this is for inputs of no length.
    if (length < 1e-12f) return to;
    return engine::Quaternion(mixed.w / length, mixed.x / length, mixed.y / length, mixed.z / length);
}

}  // namespace

void Card3dUI::SetCount(int count, bool showDuplicate) {
    engine::Text* text = countText.Get();
    if (!text) return;
    std::string line = "X " + std::to_string(count);
    // The bracket shows one more than the count: 2 gives "X 2 (3)".
    if (showDuplicate) line += " (" + std::to_string(count + 1) + ")";
    text->set_text(line);
}

void Card3dUI::SetCountVisible(bool isVisible) {
    if (engine::Text* text = countText.Get()) text->gameObject().SetActive(isVisible);
}

void Card3dUI::SetNewBadgeVisible(bool isVisible) {
    if (engine::GameObject* badge = newBadge.Get()) badge->SetActive(isVisible);
}

void Card3dUI::Release() {
    // Cleared before the hand-over, so ReturnToPool already finds the visual free. Without a
    // manager the visual resets itself in place.
    inUse = false;
    if (Card3dUIManager* manager = Card3dUIManager::Instance())
        manager->ReturnToPool(this);
    else
        ResetState();
}

// With a face the scale goes there and survives a flight, since StepFollow writes the root's
// scale. Without one the two share the root.
void Card3dUI::SetLocalScale(const engine::Vector3& localScale) {
    if (engine::Transform* rig = face.Get())
        rig->set_localScale(localScale);
    else
        transform().set_localScale(localScale);
}

void Card3dUI::SmoothLerpToTransform(engine::Transform* targetTransform, engine::Transform* targetParent,
                                     bool ignoreUpForce) {
    transform().SetParent(targetParent, true);
    flightProgress = 0.0f;
    target = targetTransform;
    isFlying = targetTransform != nullptr;
    noLift = ignoreUpForce;
    // Needed because Update pauses itself while the card is at rest; without it a resting card
    // would not start to move.
    if (isFlying) ResumeUpdates();
}

void Card3dUI::ResetState() {
    isBusy = false;
    isFlying = false;
    noLift = false;
    flightProgress = 0.0f;
    target.Reset();
    SetNewBadgeVisible(false);
    SetCountVisible(false);
    if (engine::GameObject* look = handLook.Get()) look->SetActive(false);
    SetLocalScale(engine::Vector3(1.0f));
    Card3dUIManager::SetHandLook(*this, false);
}

void Card3dUI::StepFollow(float dt) {
    const engine::Transform* goal = target.Get();
    // If the target is gone the visual stays where it is and its progress stands still.
    if (!isFlying || !goal) return;
    flightProgress += dt * flightSpeed * kFlightRate;
    float lift = 0.0f;
    if (!noLift) {
        // The lift rises and falls in a straight line: 0 at progress 0, half of liftHeight at 0.5,
        // all of it at 1 and 0 again at 2. The clamp keeps it at 0 from then on; without it the
        // card would bob again.
        const float m = std::fmod(engine::Clamp(flightProgress, 0.0f, 2.0f), 2.0f);
        lift = liftHeight * (1.0f - std::fabs(m - 1.0f));
    }
    engine::Transform& t = transform();
    const engine::Vector3 aim = goal->position() + engine::Vector3(0.0f, lift, 0.0f);
    const float rate = flightProgress > kCloseProgress ? 10.0f : 2.0f;
    // Covers a share of the remaining way, so the steps shrink near the target: at 0.02 s, 4% at
    // rate 2 and 20% at rate 10. The clamp stops frames longer than 0.1 s from overshooting.
    const float step = engine::Clamp01(rate * dt);
    t.SetPositionAndRotation(engine::Lerp(t.position(), aim, step), Nlerp(t.rotation(), goal->rotation(), step));
    t.set_localScale(engine::Lerp(t.localScale(), goal->localScale(), step));
    // A flight without lift counts as past its arc from the next step on.
    if (noLift) flightProgress = 2.0f;
}

engine::Transform& Card3dUI::FaceTransform() {
    if (engine::Transform* rig = face.Get()) return *rig;
    return transform();
}

void Card3dUI::ApplyVisibility(bool isVisible) {
    engine::Transform* group = renderGroup.Get();
    if (!group) return;
    engine::GameObject& object = group->gameObject();
    if (object.activeSelf() != isVisible) object.SetActive(isVisible);
}

void Card3dUI::ApplyDetail(bool showDetail) {
    CardFaceView* view = cardFaceView.Get();
    // The face's own state counts: holders that show a card close up
    // restore its detail themselves.
    const int wanted = showDetail ? 1 : 0;
    // detailHidden is the opposite of showDetail, so the two differing means that the face already
    // agrees. The early return needs both this and the last state set here to match.
    if (detailState_ == wanted && (!view || view->detailHidden != showDetail)) return;
    detailState_ = wanted;
    if (!view) return;
    // The foil layers first: they switch only as a change of detail, judged
    // by the detail state before Show/HideDetail changes it.
    view->SetFoilLayersActive(showDetail);
    if (showDetail)
        view->ShowDetail();
    else
        view->HideDetail();
}

void Card3dUI::OnEnable() {
    // Registers once, however often the visual is enabled. A return while the manager is still
    // building leaves the flag unset, so a later enabling tries again.
    if (shadeRegistered_) return;
    Card3dUIManager* manager = Card3dUIManager::InstanceClone().Get();
    if (!manager || manager->IsBuilding()) return;
    shadeRegistered_ = true;
    manager->RegisterShaded(this);
    // Brings the face in line with the present brightness at once: 1 gives no shade, 0.4 gives
    // 0.57 and 0 gives 0.95.
    if (CardFaceView* view = cardFaceView.Get()) view->SetShade((1.0f - Card3dUIManager::CurrentBrightness()) * 0.95f);
}

void Card3dUI::Update() {
    // A card at rest leaves the frame passes until its next flight.
    if (isFlying)
        StepFollow(engine::Time::deltaTime());
    else
        PauseUpdates();
}
