#pragma once
// InteractableObject: the base of every world object the player can aim at,
// use, carry, move or box up. The player controller drives it through the
// virtual operations below; customers and workers reach objects through the
// registry's pick queries and IsUsable.
//
// What the base does:
// - Init (once, from Start or earlier from the layout restore): takes the
//   outline renderer's own material and clears its "_Outline" (else hides the
//   highlight object), remembers the layer and position, and registers a
//   saved object (saveAsObject with a type other than None) with the
//   shop-object registry.
// - Aiming: OnRaycasted writes "_Outline" = outlineWidth, shows the
//   highlight object and the hints (once: nothing while already
//   highlighted); OnRaycastEnded clears them and always hides the hints.
//   While isInteractionBlocked is set, OnRaycasted does nothing.
// - Flying onto a target: LerpToTarget re-parents under the target's parent
//   (world pose kept) and then, every frame, samples the target's world pose:
//   position and local scale by a linear lerp, rotation by a normalised
//   quaternion lerp, t growing by lerpSpeed per second (3: a third of a
//   second). At t >= 1 the lerp stops, OnLerpFinished runs and the object is
//   deactivated when SetDeactivateAfterLerp was asked for. A target that is
//   destroyed in flight stops the lerp where the object is.
// - OnDestroyed: the items of every compartment go back to the item pool, a
//   saved object leaves the registry, then the companion object and the
//   object itself are destroyed. It runs once: later calls do nothing
//   (overrides test IsDestroyHandled first).
// - IsUsable: not moving, not boxed, not busy.
//
// Move mode: StartMoving / EndMoving / BoxUp keep the flags, layer, colliders,
// placement box, companion and refresh object of the move; the registry's
// ghost, the move blocker, the player's moving state, the furniture box and
// the move sounds join them with the moving code.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "player/GameAction.h"
#include "shop/ObjectType.h"

namespace engine {
class BoxCollider;
class Material;
class MeshFilter;
class MeshRenderer;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

class ShelfCompartment;
class ShelfPackagingBox;

// Snap points of a placeable object (its placement box carries it); the
// component's enabled flag says whether others may snap to it.
class PlacementArea : public engine::Component {
    ENGINE_COMPONENT(PlacementArea)

    std::vector<engine::Ref<engine::Transform>> snapPoints;
};

class InteractableObject : public engine::Component {
    ENGINE_COMPONENT(InteractableObject)

    // --- designer values ------------------------------------------------------
    ObjectType objectType = ObjectType::None;
    engine::Ref<engine::GameObject> highlightObject;  // shown while aimed at
    engine::Ref<engine::GameObject> refreshObject;    // switched off and on when a move ends
    engine::Ref<engine::MeshRenderer> outlineRenderer;
    engine::Ref<engine::SkinnedMeshRenderer> outlineSkinnedRenderer;  // when there is no outlineRenderer
    float outlineWidth = 5.0f;                        // "_Outline" while aimed at
    bool saveAsObject = false;                        // registered and saved as a generic object
    bool isMovable = false;
    bool canBoxUp = false;
    bool isCounterUsable = false;                     // answers aiming while the player works the counter
    bool needsShopArea = true;
    bool needsWarehouseArea = false;
    engine::Ref<engine::MeshFilter> ghostMesh;        // copied into the placement ghost
    engine::Ref<engine::Transform> placementBox;      // footprint of every placement test
    engine::Ref<PlacementArea> snapArea;
    engine::Ref<engine::BoxCollider> mainCollider;    // off while moving
    std::vector<engine::Ref<engine::BoxCollider>> extraColliders;  // off while moving
    std::vector<GameAction> hintActions;              // buttons shown while aimed at

    // --- run-time state ---------------------------------------------------------
    bool isHighlighted = false;
    bool isLerping = false;
    bool deactivateAfterLerp = false;
    bool isMoving = false;
    bool isBusy = false;                  // a subclass blocks use (a carried box, a box in flight)
    bool isBoxed = false;                 // packed into its furniture box
    bool isInitialised = false;
    bool isSnapped = false;
    bool isInteractionBlocked = false;    // while set, aiming at the object does nothing
    int savedLayer = 0;                   // layer to restore after moving
    engine::Vector3 homeScale{1.0f, 1.0f, 1.0f};
    engine::Vector3 snappedPosition{0.0f, 0.0f, 0.0f};
    engine::Ref<engine::Transform> homeParent;
    std::shared_ptr<engine::Material> outlineMaterial;  // the renderer's own instance
    engine::Ref<engine::Transform> companionObject;     // the price-tag holder of shelves and boxes
    engine::Ref<ShelfPackagingBox> packagingBox;
    std::vector<engine::Ref<ShelfCompartment>> compartments;
    bool isPlacementValid = false;
    float lerpProgress = 0.0f;
    float lerpSpeed = 3.0f;               // lerp parameter gained per second
    engine::Vector3 lerpStartPosition{0.0f, 0.0f, 0.0f};
    engine::Vector3 lerpStartScale{1.0f, 1.0f, 1.0f};
    engine::Vector3 moveTarget{0.0f, 0.0f, 0.0f};
    engine::Quaternion lerpStartRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Ref<engine::Transform> lerpTarget;

    // --- virtual operations, in slot order ----------------------------------------
    // Creation hook (Awake) and start hook (Start, which calls Init) are the
    // engine's; subclasses override them.
    void Start() override;
    virtual void Init();
    // Lerp step, else the move step.
    void Update() override;
    virtual void StartMoving();
    virtual void OnStartMoving() {}
    virtual void PlayPlaceSound();
    virtual void EndMoving();
    virtual void BoxUp(bool holdBox);
    virtual void OnRaycasted();
    virtual void ShowHints();
    virtual void OnRaycastEnded();
    virtual void OnDestroyed();
    virtual void OnMouseButtonUp() {}
    virtual void OnRightMouseButtonUp() {}
    virtual void OnPressEsc() {}
    virtual void OnPressSpaceBar() {}
    virtual void OnLerpFinished() {}
    virtual bool IsUsable() const;

    // The same operations under the names the agents and checkout use.
    void ShowInputHints() { ShowHints(); }
    bool IsAvailable() const { return IsUsable(); }

    // --- lerp -------------------------------------------------------------------------
    void LerpToTarget(engine::Transform* targetTransform, engine::Transform* targetParent);
    void StopLerp();
    void SetDeactivateAfterLerp() { deactivateAfterLerp = true; }
    bool IsLerpFinished() const { return !isLerping; }

    bool IsBoxed() const { return isBoxed; }
    bool IsMoving() const { return isMoving; }
    const engine::Ref<ShelfPackagingBox>& GetPackagingBox() const { return packagingBox; }

    // True once OnDestroyed has run.
    bool IsDestroyHandled() const { return destroyHandled_; }

protected:
    // Hides the hint of every action in hintActions.
    void HideHints();

private:
    void LerpStep(float deltaTime);
    void SetOutline(float width);

    bool destroyHandled_ = false;
};
