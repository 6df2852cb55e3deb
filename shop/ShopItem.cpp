/*
 * Dresses a shop item with the mesh, materials and collider of its type, and moves it frame by
 * frame toward a target transform. MoveIntoSlot starts a flight that ends exactly on the target,
 * FollowTarget a chase that goes on until it is stopped or replaced. Both begin in StartMove and
 * clear each other's flag, so at most one is active. Update picks the step from these flags and
 * pauses itself when neither is set, which is why both starters resume updates.
 */
#include "shop/ShopItem.h"

#include <algorithm>

#include "checkout/ScannableCounterItem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "shop/GameDataCatalog.h"
#include "shop/ShopItemPool.h"

namespace {

// Normalised linear interpolation along the shorter arc, t clamped to 0..1.
engine::Quaternion NormalizedLerp(const engine::Quaternion& a, const engine::Quaternion& b, float t) {
    t = engine::Clamp01(t);
    // A quaternion and its negative describe the same rotation; flipping the sign when the dot
    // product is negative keeps the blend on the shorter way round.
    engine::Quaternion to = glm::dot(a, b) < 0.0f ? -b : b;
    engine::Quaternion mixed = a * (1.0f - t) + to * t;
    const float length = glm::length(mixed);
    // Dividing by a length near zero would give a useless rotation, so the end rotation is
    // returned instead.
    return length > 1e-6f ? mixed / length : to;
}

// 0 at phase 0, 1 at phase 1, 0 again at phase 2.
float ArcShape(float phase) { return engine::PingPong(engine::Clamp(phase, 0.0f, 2.0f), 1.0f); }

}  // namespace

void ShopItem::SetupItem(std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material, ItemType type,
                         std::shared_ptr<engine::Mesh> meshSecondary,
                         std::shared_ptr<engine::Material> materialSecondary) {
    itemType = type;
    if (engine::MeshFilter* filter = meshFilter.Get()) filter->set_sharedMesh(mesh);
    if (engine::MeshRenderer* renderer = meshRenderer.Get()) {
        // A second material without a second mesh draws the main mesh's second submesh.
        if (!meshSecondary && materialSecondary)
            renderer->set_sharedMaterials({material, materialSecondary});
        else
            renderer->set_sharedMaterials({material});
    }
    engine::MeshRenderer* second = secondaryRenderer.Get();
    engine::GameObject* secondObject =
        second ? &second->gameObject() : (secondaryMeshFilter ? &secondaryMeshFilter->gameObject() : nullptr);
    // Switched off first and on again only with a second mesh, so an item set up anew does not
    // keep showing the second part of its former type.
    if (secondObject) secondObject->SetActive(false);
    if (meshSecondary) {
        if (engine::MeshFilter* filter = secondaryMeshFilter.Get()) filter->set_sharedMesh(meshSecondary);
        if (second) second->set_sharedMaterials({materialSecondary});
        if (secondObject) secondObject->SetActive(true);
    }
    if (engine::MeshFilter* mirror = mirrorMeshFilter.Get()) mirror->set_sharedMesh(mesh);
    const PartInfo info = GameDataCatalog::GetItemData(type);
    if (engine::BoxCollider* collider = boxCollider.Get()) {
        collider->set_size(info.colliderSize);
        collider->set_center(info.colliderCenter);
    }
    sizeClass = info.GetVolume();
    if (ScannableCounterItem* tag = scanTag.Get()) tag->set_enabled(false);
    // Together with the disabled scan tag above, this clears what an earlier use of the item may
    // have left behind.
    contentFill = 1.0f;
}

void ShopItem::StartMove(engine::Transform* targetTransform, engine::Transform* targetParent, bool noArc) {
    moveProgress = 0.0f;
    arcTimer = 0.0f;
    accelerationTime = 0.0f;
    engine::Transform& self = transform();
    // The parent changes before the start pose is read. The world pose is kept, but the local
    // scale is relative to the new parent, so reading it earlier would start the scale blend from
    // a wrong value.
    self.SetParent(targetParent, true);
    moveStartPosition = self.position();
    moveStartRotation = self.rotation();
    moveStartScale = self.localScale();
    flyTarget = targetTransform;
    ignoreUpForce = noArc;
    // Shelf culling may have hidden this item's renderer; a moving item has to be seen.
    if (engine::MeshRenderer* renderer = meshRenderer.Get()) renderer->set_enabled(true);
}

// Without a target the call changes nothing, and a move already under way goes on. hideOnArrival
// is not touched either, so it may be set before or after this call.
void ShopItem::MoveIntoSlot(engine::Transform* targetTransform, engine::Transform* targetParent, bool noArc) {
    if (!targetTransform) {
        engine::Log::Warningf("{}: flight without a target ignored", gameObject().name());
        return;
    }
    StartMove(targetTransform, targetParent, noArc);
    isFlyingToTarget = true;
    isFollowingTarget = false;
    ResumeUpdates();
}

void ShopItem::FollowTarget(engine::Transform* targetTransform, engine::Transform* targetParent, bool noArc) {
    if (!targetTransform) {
        engine::Log::Warningf("{}: follow without a target ignored", gameObject().name());
        return;
    }
    StartMove(targetTransform, targetParent, noArc);
    isFollowingTarget = true;
    isFlyingToTarget = false;
    ResumeUpdates();
}

// Leaves the item where it is. hideOnArrival is cleared too, or a cancelled flight's request would
// hide the item at the end of its next one.
void ShopItem::StopMoves() {
    isFlyingToTarget = false;
    isFollowingTarget = false;
    hideOnArrival = false;
    moveProgress = 0.0f;
    arcTimer = 0.0f;
    accelerationTime = 0.0f;
}

void ShopItem::ReturnToPool() {
    // The target and both moves are dropped before the pool gets the item, so it carries no motion
    // into its next use.
    flyTarget.Reset();
    StopMoves();
    ShopItemPool::ReturnItem(this);
}

// Using more than is left empties the item: 0.3 minus 0.5 gives 0, not -0.2.
void ShopItem::UseContent(float amount) { contentFill = std::max(0.0f, contentFill - amount); }

void ShopItem::Update() {
    // An item at rest has nothing to do each frame until it is sent flying
    // or following again.
    if (!isFlyingToTarget && !isFollowingTarget) {
        PauseUpdates();
        return;
    }
    engine::Transform* target = flyTarget.Get();
    // The target may disappear during a move. The item then stops in place, and the next Update
    // pauses it.
    if (!target) {
        StopMoves();
        return;
    }
    const float dt = engine::Time::deltaTime();
    if (isFlyingToTarget)
        FlyStep(dt, *target);
    else
        FollowStep(dt, *target);
}

void ShopItem::FlyStep(float dt, engine::Transform& target) {
    // Up to phase 0.2 the item creeps at a tenth of moveSpeed. After that its speed grows with
    // time: half a second later the factor is 1.5.
    arcTimer += dt * arcSpeed;
    if (arcTimer > 0.2f) {
        moveProgress += dt * moveSpeed * (accelerationTime + 1.0f);
        accelerationTime += dt;
    } else {
        moveProgress += dt * moveSpeed * 0.1f;
    }
    engine::Vector3 offset(0.0f);
    // Setting the phase to 2 drops the arc, meets the arc half of the arrival test, and gives full
    // speed from the next step on.
    if (ignoreUpForce)
        arcTimer = 2.0f;
    else
        offset = engine::Vector3Up() * (arcHeight * ArcShape(arcTimer));
    const float t = engine::Clamp01(moveProgress);
    engine::Transform& self = transform();
    const engine::Vector3 targetPosition = target.position();
    // Both conditions are needed. An item whose progress is complete while the arc still runs
    // stays over the target, with t held at 1, and comes down as the lift fades to 0 at phase 2.
    const bool arrived = moveProgress >= 1.0f && arcTimer >= 2.0f;
    if (arrived) {
        // The arc is flat again here: land exactly on the target.
        self.SetPositionRotationAndLocalScale(targetPosition, target.rotation(), target.localScale());
    } else {
        self.SetPositionRotationAndLocalScale(
            moveStartPosition + offset + (targetPosition + offset - moveStartPosition) * t,
            NormalizedLerp(moveStartRotation, target.rotation(), t),
            moveStartScale + (target.localScale() - moveStartScale) * t);
        return;
    }
    moveProgress = 0.0f;
    arcTimer = 0.0f;
    accelerationTime = 0.0f;
    // Cleared before the item may be switched off, so it does not resume this flight when it is
    // activated again.
    isFlyingToTarget = false;
    if (hideOnArrival) {
        hideOnArrival = false;
        gameObject().SetActive(false);
    }
}

// Unlike a flight, this eases from the current pose, not the recorded start, and has no arrival:
// moveProgress grows but does not steer the pose.
void ShopItem::FollowStep(float dt, engine::Transform& target) {
    arcTimer += dt * arcSpeed * 0.75f;
    const engine::Vector3 lift = engine::Vector3Up() * (arcHeight * ArcShape(arcTimer));
    engine::Transform& self = transform();
    const engine::Vector3 position = self.position();
    const engine::Vector3 targetPosition = target.position();
    if (arcTimer > 0.2f) {
        moveProgress += dt * moveSpeed * (accelerationTime + 1.0f);
        accelerationTime += dt;
        // The share of the remaining distance covered in this step: at 0.02 seconds it is 0.2,
        // against 0.04 in the slow opening phase below. The clamp keeps a long frame from
        // overshooting the target.
        const float ease = engine::Clamp01(10.0f * dt);
        self.SetPositionRotationAndLocalScale(position + (lift + targetPosition - position) * ease,
                                              NormalizedLerp(self.rotation(), target.rotation(), ease),
                                              engine::Lerp(self.localScale(), target.localScale(), ease));
    } else {
        moveProgress += dt * moveSpeed * 0.1f;
        const float ease = engine::Clamp01(2.0f * dt);
        self.SetPositionRotationAndLocalScale(lift + position + (lift + targetPosition - position) * ease,
                                              NormalizedLerp(self.rotation(), target.rotation(), ease),
                                              engine::Lerp(self.localScale(), target.localScale(), ease));
    }
    // From the next step on the phase lies beyond 2, where the lift is 0 and the faster ease
    // applies.
    if (ignoreUpForce) arcTimer = 2.0f;
}
