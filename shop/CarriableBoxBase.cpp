/*
 * Takes a box from loose to carried and back, or through exact placement by way of StartMoving,
 * Update and EndMoving. Calls to the player go through BoxPlayerLink, which looks the player up
 * again each time and drops the request when there is none. PickUp sets isBusy and ReleaseToWorld
 * clears it, while isMoving gates the placement part of Update. Placement follows the target first
 * and then corrects the pose against blocked footprints, and that result colours the ghost.
 * LateUpdate runs after both and copies the final pose to the price-tag holder.
 */
#include "shop/CarriableBoxBase.h"

#include <algorithm>

#include "checkout/PriceTagManager.h"
#include "core/AudioLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "player/LookCameraController.h"
#include "player/PlayerController.h"
#include "shop/ShopObjectManager.h"

// --- the player link -----------------------------------------------------------------

PlayerController* BoxPlayerLink::Find() {
    if (PlayerController* cached = PlayerController::InstanceClone().Get()) return cached;
    if (!engine::Runtime::Exists()) return nullptr;
    PlayerController* found = engine::FindObjectOfType<PlayerController>();
    // Storing the found player lets later calls return at the cached check instead of searching
    // the scene again. A failed search stores nothing, so the next call searches anew.
    if (found) PlayerController::InstanceClone() = found;
    return found;
}

void BoxPlayerLink::PickUpBox(CarriableBoxBase* box) {
    if (PlayerController* player = Find()) player->PickUpBox(box);
}

void BoxPlayerLink::ReleaseBox() {
    if (PlayerController* player = Find()) player->ReleaseBox();
}

void BoxPlayerLink::StartMovingBox(const engine::Vector3& boxPhysicsDimension) {
    if (PlayerController* player = Find()) player->StartMovingBox(boxPhysicsDimension);
}

void BoxPlayerLink::EndMovingObject() {
    if (PlayerController* player = Find()) player->EndMovingObject();
}

engine::Transform* BoxPlayerLink::BoxHoldPoint() {
    PlayerController* player = Find();
    return player ? player->boxHoldPoint.Get() : nullptr;
}

void BoxPlayerLink::ShowHint(GameAction action, bool isHold, bool singleKeyOnly) {
    // The hint call is static, so Find serves only as the test that a player exists.
    if (Find()) PlayerController::ShowHint(action, isHold, singleKeyOnly);
}

void BoxPlayerLink::HideHint(GameAction action) {
    if (Find()) PlayerController::HideHint(action);
}

PlayerState BoxPlayerLink::State() {
    const PlayerController* player = Find();
    return player ? player->state : PlayerState::DefaultState;
}

engine::Vector2 BoxPlayerLink::LookYawRoll() {
    const PlayerController* player = Find();
    const LookCameraController* camera = player ? player->lookCamera.Get() : nullptr;
    if (!camera) return {0.0f, 0.0f};
    const engine::Vector3 euler = camera->transform().eulerAngles();
    // Packed as x = yaw and y = roll; pitch is left out so that a box turned by these values stays
    // level when the player looks up or down.
    return {euler.y, euler.z};
}

// --- the box ---------------------------------------------------------------------------

void CarriableBoxBase::Awake() {
    homeParent = transform().parent();
    homeScale = transform().localScale();
}

void CarriableBoxBase::OnMouseButtonUp() { PickUp(true, BoxPlayerLink::BoxHoldPoint()); }

void CarriableBoxBase::PickUp(bool isPlayer, engine::Transform* holdItemPos) {
    // Checked before the player and the sound are touched, so a second pick-up of a carried box
    // has no side effects.
    if (isBusy) return;
    if (isPlayer) {
        BoxPlayerLink::PickUpBox(this);
        AudioLoader::PlaySfx("SFX_WhipSoft", 0.6f, 1.0f);
    }
    OnRaycastEnded();
    SetPhysicsEnabled(false);
    LerpToTarget(holdItemPos, holdItemPos);
    if (engine::Transform* box = placementBox.Get()) box->gameObject().SetActive(true);
    isBusy = true;
}

void CarriableBoxBase::ReleaseToWorld() {
    // A pick-up still flying onto the hold point would pull the box back.
    StopLerp();
    SetPhysicsEnabled(true);
    transform().SetParent(homeParent.Get(), true);
    // Written after the reparenting, because a local scale is relative to the parent; the box ends
    // at the stored scale whatever the reparenting left there.
    transform().set_localScale(homeScale);
    isBusy = false;
}

void CarriableBoxBase::Throw(bool isPlayer) {
    if (isPlayer) {
        BoxPlayerLink::ReleaseBox();
        AudioLoader::PlaySfx("SFX_Throw", 0.6f, 1.0f);
    }
    ReleaseToWorld();
    // The force has to come after ReleaseToWorld: until then the body is kinematic, and a
    // kinematic body ignores forces.
    if (engine::Rigidbody* rb = body.Get()) rb->AddForce(transform().forward() * kThrowForce);
}

void CarriableBoxBase::Drop(bool isPlayer) {
    if (isPlayer) BoxPlayerLink::ReleaseBox();
    ReleaseToWorld();
}

void CarriableBoxBase::SetPhysicsEnabled(bool isEnable) {
    if (engine::Collider* collider = physicsCollider.Get()) collider->set_enabled(isEnable);
    if (engine::Rigidbody* rb = body.Get()) rb->set_isKinematic(!isEnable);
}

void CarriableBoxBase::SetLabelsVisibleAfter(float delayTime, bool isVisible) {
    StartRoutine(LabelsVisibleAfter(delayTime, isVisible));
}

engine::Routine CarriableBoxBase::LabelsVisibleAfter(float delayTime, bool isVisible) {
    co_await engine::Wait(delayTime);
    SetLabelsVisible(isVisible);
}

void CarriableBoxBase::SetUpPriceTags() {
    if (companionObject) return;
    PriceTagManager* tags = PriceTagManager::Instance();
    engine::GameObject* holder = tags ? tags->CreateTagHolder(transform()) : nullptr;
    // Without a manager or a holder nothing is stored, so a later call can still create one.
    if (!holder) return;
    companionObject = &holder->transform();
    // Read before LateUpdate first scales the holder, so it stays the unscaled base that the box's
    // scale is multiplied onto.
    holderScale = holder->transform().localScale();
}

// --- moving ------------------------------------------------------------------------------

namespace {

// Walls and placed furniture carry a footprint trigger on this layer; a box
// set down must stay out of them.
int BlockedAreaMask() { return engine::LayerMask::GetMask({"MoveStateBlockedArea"}); }
// A box touching a wall or a shelf is beside it, not in it.
constexpr float kTouchTolerance = 0.01f;
// Push-out steps per frame: a box wedged between a shelf and a wall needs two.
constexpr int kPushOutSteps = 4;
// Extra distance past the exact separation, so the next query reads clear.
constexpr float kPushOutMargin = 0.002f;

// Counts root itself as inside, then climbs the parents of t until it meets root or runs out.
bool IsInside(const engine::Transform& t, const engine::Transform& root) {
    for (const engine::Transform* p = &t; p; p = p->parent())
        if (p == &root) return true;
    return false;
}

// The footprints the box's placement box overlaps, other than its own.
std::vector<engine::Collider*> BlockingAreas(const engine::Transform& self, const engine::Transform& box) {
    // Half extents, shrunk by the tolerance on each side: a width of 0.5 gives 0.25 - 0.01 = 0.24.
    // A box thinner than 0.02 would go negative, so it is held at 0.
    const engine::Vector3 half =
        glm::max(box.lossyScale() * 0.5f - engine::Vector3(kTouchTolerance), engine::Vector3(0.0f));
    std::vector<engine::Collider*> hits = engine::Physics::OverlapBox(
        box.position(), half, box.rotation(), BlockedAreaMask(), engine::QueryTriggerInteraction::Collide);
    std::erase_if(hits, [&](const engine::Collider* c) { return IsInside(c->transform(), self); });
    return hits;
}

}  // namespace

bool CarriableBoxBase::KeepOutOfBlockedAreas() {
    const engine::Transform* box = placementBox.Get();
    if (!box) return false;
    engine::Transform& self = transform();
    const engine::Collider* own = physicsCollider.Get();
    // Each step resolves only the first overlap and then queries again, since one push can clear
    // several footprints or lead into another.
    for (int step = 0; step < kPushOutSteps; ++step) {
        const std::vector<engine::Collider*> hits = BlockingAreas(self, *box);
        if (hits.empty()) return true;
        // Without its own collider no separation can be computed, so the box stays where it is and
        // counts as blocked.
        if (!own) return false;
        const engine::Collider& hit = *hits.front();
        engine::Vector3 direction;
        float distance = 0.0f;
        if (!engine::Physics::ComputePenetration(*own, self.position(), self.rotation(), hit,
                                                 hit.transform().position(), hit.transform().rotation(), direction,
                                                 distance))
            return false;
        // Never through the floor: a box wedged low between two shelves
        // would otherwise find its shortest way out downwards.
        if (direction.y < -0.5f) return false;
        // A slight downward part is dropped: (0.9, -0.3, 0.3) becomes (0.9, 0, 0.3). The flattened
        // push may not clear the footprint fully, which the next query finds out.
        direction.y = std::max(direction.y, 0.0f);
        self.set_position(self.position() + direction * (distance + kPushOutMargin));
    }
    // The last push has not been tested inside the loop, so the result needs one more query.
    return BlockingAreas(self, *box).empty();
}

void CarriableBoxBase::ShowPlacementPreview() {
    engine::MeshFilter* mesh = ghostMesh.Get();
    // Falls back to the mesh beside the outline renderer. With neither, no ghost appears and
    // isShowingPreview stays false.
    if (!mesh)
        if (engine::MeshRenderer* renderer = outlineRenderer.Get())
            mesh = renderer->gameObject().GetComponent<engine::MeshFilter>();
    if (!mesh) return;
    ShopObjectManager::ShowPlacementGhost(&transform(), mesh, placementBox.Get(), false);
    ShopObjectManager::SetGhostValid(isPlacementValid);
    isShowingPreview = true;
}

void CarriableBoxBase::StartMoving() {
    BoxPlayerLink::StartMovingBox(physicsDimension);
    OnRaycastEnded();
    isMoving = true;
    // Starts as invalid, so the ghost is first shown as blocked until Update has tested the
    // position.
    isPlacementValid = false;
    // Must be read before the layer is replaced. EndMoving restores it, so each StartMoving needs
    // its EndMoving before the next one, or the temporary layer would be saved.
    savedLayer = gameObject().layer();
    gameObject().set_layer(engine::LayerMask::NameToLayer("Ignore Raycast"));
    if (engine::BoxCollider* main = mainCollider.Get()) main->set_enabled(false);
    // Kinematic, so gravity and contacts do not work against the positions Update writes.
    if (engine::Rigidbody* rb = body.Get()) rb->set_isKinematic(true);
    OnStartMoving();
    AudioLoader::PlaySfx("SFX_WhipSoft", 0.6f, 1.0f);
    // Level, facing where the player looks.
    const engine::Vector2 yawRoll = BoxPlayerLink::LookYawRoll();
    transform().set_rotation(engine::Euler(0.0f, yawRoll.x, yawRoll.y));
    ShowPlacementPreview();
}

void CarriableBoxBase::Update() {
    InteractableObject::Update();
    if (!isMoving) return;
    // The share of the remaining distance covered this frame: at 0.02 s it is 0.15. The clamp
    // makes frames longer than about 0.133 s land on the target instead of overshooting it.
    const float factor = std::clamp(engine::Time::deltaTime() * kMoveFollowRate, 0.0f, 1.0f);
    engine::Transform& self = transform();
    self.set_position(engine::Lerp(self.position(), moveTarget, factor));
    // Runs after the follow step, which may have pulled the box back into a footprint.
    const bool valid = KeepOutOfBlockedAreas();
    if (valid != isPlacementValid || !isShowingPreview) {
        isPlacementValid = valid;
        // The ghost is told only when validity changes; without a ghost the flag alone is kept up
        // to date.
        if (isShowingPreview) ShopObjectManager::SetGhostValid(valid);
    }
}

void CarriableBoxBase::EndMoving() {
    BoxPlayerLink::EndMovingObject();
    // Hidden only if this box showed it, as the ghost belongs to the shared manager.
    if (isShowingPreview) ShopObjectManager::HidePlacementGhost();
    isShowingPreview = false;
    isMoving = false;
    gameObject().set_layer(savedLayer);
    if (engine::BoxCollider* main = mainCollider.Get()) main->set_enabled(true);
    if (engine::Rigidbody* rb = body.Get()) rb->set_isKinematic(false);
}

void CarriableBoxBase::PlayPlaceSound() { AudioLoader::PlaySfx("SFX_Throw", 0.3f, 1.0f); }

void CarriableBoxBase::LateUpdate() {
    engine::Transform* companion = companionObject.Get();
    if (!companion) return;
    const engine::Transform& self = transform();
    // The holder takes the box's pose again only when the box or the holder
    // moved since it last did (or it is another holder, or another scale):
    // writing the same pose again would store the same values and only mark
    // the tags' trees as changed.
    if (companion == followedHolder_.Get() && self.worldStamp() == boxStamp_ &&
        companion->worldStamp() == holderStamp_ && holderScale == writtenHolderScale_)
        return;
    companion->SetPositionAndRotation(self.position(), self.rotation());
    // The box's x scale stands for all three axes: a holder scale of 1 on a box at 0.5 becomes
    // 0.5.
    companion->set_localScale(holderScale * self.lossyScale().x);
    followedHolder_ = engine::Ref<engine::Transform>(companion);
    boxStamp_ = self.settledWorldStamp();
    // Taken after the pose is written, so the holder's own update does not look like a new
    // movement next frame.
    holderStamp_ = companion->settledWorldStamp();
    writtenHolderScale_ = holderScale;
}
