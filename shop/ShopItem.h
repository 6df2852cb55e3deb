#pragma once
// ShopItem: one physical product. The same object serves every item type:
// SetupItem gives it the type's meshes and materials and sizes its collider
// from the item data. Items are never destroyed; they come from the item
// pool and go back to it (ShopItemPool).
//
// Moving onto a target transform (sampled every frame):
// - MoveIntoSlot flies once along a small arc (arcHeight at its peak, the arc
//   phase 0..2 advancing arcSpeed per second; slow start for the first 0.2 of
//   the phase, then t grows by moveSpeed x (1 + time in the fast phase) per
//   second) and ends exactly on the target once t >= 1 and the arc is done;
//   with ignoreUpForce there is no arc. HideOnArrival deactivates the item
//   when that flight ends.
// - FollowTarget keeps easing toward a moving target (a hand slot) until
//   another move or ReturnToPool.
// A target destroyed during a move stops the move where the item is.
// ReturnToPool stops every move and forgets a pending hide on arrival.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "shop/ItemType.h"

namespace engine {
class BoxCollider;
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class Rigidbody;
class Transform;
}  // namespace engine

class ScannableCounterItem;

class ShopItem : public engine::Component {
    ENGINE_COMPONENT(ShopItem)

    // --- designer references ---------------------------------------------------
    engine::Ref<engine::MeshFilter> meshFilter;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::MeshFilter> secondaryMeshFilter;  // on its own child object
    engine::Ref<engine::MeshRenderer> secondaryRenderer;
    engine::Ref<engine::MeshFilter> mirrorMeshFilter;  // always gets the main mesh
    engine::Ref<engine::BoxCollider> boxCollider;
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<ScannableCounterItem> scanTag;

    // --- state ---------------------------------------------------------------------
    bool isFlyingToTarget = false;
    bool isFollowingTarget = false;
    bool hideOnArrival = false;
    bool ignoreUpForce = false;
    float sizeClass = 0.0f;
    float moveProgress = 0.0f;
    float arcTimer = 0.0f;
    float moveSpeed = 3.0f;
    float accelerationTime = 0.0f;
    float arcSpeed = 5.0f;
    float arcHeight = 0.1f;
    float price = 0.0f;
    float contentFill = 1.0f;
    engine::Vector3 moveStartPosition{0.0f, 0.0f, 0.0f};
    engine::Quaternion moveStartRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vector3 moveStartScale{1.0f, 1.0f, 1.0f};
    engine::Ref<engine::Transform> flyTarget;
    ItemType itemType = ItemType::None;

    void SetupItem(std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material, ItemType type,
                   std::shared_ptr<engine::Mesh> meshSecondary, std::shared_ptr<engine::Material> materialSecondary);
    void MoveIntoSlot(engine::Transform* targetTransform, engine::Transform* targetParent, bool ignoreUpForce);
    void FollowTarget(engine::Transform* targetTransform, engine::Transform* targetParent, bool ignoreUpForce);
    void HideOnArrival() { hideOnArrival = true; }
    void ReturnToPool();

    // contentFill -= amount, not below 0.
    void UseContent(float amount);
    float GetContentFill() const { return contentFill; }
    void SetContentFill(float itemContentFill) { contentFill = itemContentFill; }
    void SetPrice(float value) { price = value; }
    float GetPrice() const { return price; }
    float GetSizeClass() const { return sizeClass; }
    ItemType GetItemType() const { return itemType; }

    void Update() override;

private:
    void StartMove(engine::Transform* targetTransform, engine::Transform* targetParent, bool noArc);
    void FlyStep(float deltaTime, engine::Transform& target);
    void FollowStep(float deltaTime, engine::Transform& target);
    void StopMoves();
};
