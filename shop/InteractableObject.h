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
// Move mode: see the block at the end of the class.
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
    float outlineWidth = 5.0f;                                        // "_Outline" while aimed at
    bool saveAsObject = false;                                        // registered and saved as a generic object
    bool isMovable = false;
    bool canBoxUp = false;
    bool isCounterUsable = false;  // answers aiming while the player works the counter
    bool needsShopArea = true;
    bool needsWarehouseArea = false;
    engine::Ref<engine::MeshFilter> ghostMesh;    // copied into the placement ghost
    engine::Ref<engine::Transform> placementBox;  // footprint of every placement test
    engine::Ref<PlacementArea> snapArea;
    engine::Ref<engine::BoxCollider> mainCollider;                 // off while moving
    std::vector<engine::Ref<engine::BoxCollider>> extraColliders;  // off while moving
    std::vector<GameAction> hintActions;                           // buttons shown while aimed at

    // --- run-time state ---------------------------------------------------------
    bool isHighlighted = false;
    bool isLerping = false;
    bool deactivateAfterLerp = false;
    bool isMoving = false;
    bool isBusy = false;   // a subclass blocks use (a carried box, a box in flight)
    bool isBoxed = false;  // packed into its furniture box
    bool isInitialised = false;
    bool isSnapped = false;
    bool isInteractionBlocked = false;  // while set, aiming at the object does nothing
    int savedLayer = 0;                 // layer to restore after moving
    engine::Vector3 homeScale{1.0f, 1.0f, 1.0f};
    engine::Vector3 snappedPosition{0.0f, 0.0f, 0.0f};
    engine::Ref<engine::Transform> homeParent;
    std::shared_ptr<engine::Material> outlineMaterial;  // the renderer's own instance
    engine::Ref<engine::Transform> companionObject;     // the price-tag holder of shelves and boxes
    engine::Ref<ShelfPackagingBox> packagingBox;
    std::vector<engine::Ref<ShelfCompartment>> compartments;
    bool isPlacementValid = false;
    float lerpProgress = 0.0f;
    float lerpSpeed = 3.0f;  // lerp parameter gained per second
    engine::Vector3 lerpStartPosition{0.0f, 0.0f, 0.0f};
    engine::Vector3 lerpStartScale{1.0f, 1.0f, 1.0f};
    engine::Vector3 moveTarget{0.0f, 0.0f, 0.0f};
    // Pose when the current move began: where the object stood, or where the
    // box it came out of was opened (see StartMoving).
    engine::Vector3 moveStartPosition{0.0f, 0.0f, 0.0f};
    engine::Quaternion moveStartRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Quaternion lerpStartRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Ref<engine::Transform> lerpTarget;

    // --- virtual operations, in slot order ----------------------------------------
    // Creation hook (Awake) and start hook (Start, which calls Init) are the
    // engine's; subclasses override them.
    void Start() override;
    virtual void Init();
    // Lerp step, else the move step; at rest, a class that RestsWhenStill
    // leaves the frame passes until the next lerp or move.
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
    // True for a class whose frame hooks have nothing to do while the object
    // neither flies to a target nor is moved: such an object leaves the frame
    // passes at rest (PauseUpdates) and is back in them, in the same frame,
    // when LerpToTarget or StartMoving gives it work again.
    virtual bool RestsWhenStill() const { return false; }

private:
    void LerpStep(float deltaTime);
    void SetOutline(float width);

    bool destroyHandled_ = false;

    // =====================================================================
    // Move mode (InteractableObjectMove.cpp)
    //
    // StartMoving (movable objects only): the player moves the object
    // (MovingObjectState), the pose it starts from is kept (moveStartPosition,
    // moveStartRotation) and the move target starts there, aim hints off,
    // layer "Ignore Raycast", colliders and the placement box off, the
    // registry's ghost on the object in the invalid colour with every
    // placement outline, the registry's move blocker on the old footprint
    // (objects with a main collider that stood somewhere: none for an object
    // coming out of its box), OnStartMoving, "SFX_WhipSoft".
    // Each frame while moved (and no lerp runs): the object approaches the
    // move target (unless snapped), snaps to a neighbour's snap points, and
    // tests its footprint on the physics world (triggers included, only real
    // penetration counts): blocked by "MoveStateBlockedArea" or "Customer",
    // on "MoveStateValidArea" (needsShopArea) or else
    // "MoveStateValidWarehouseArea" (needsWarehouseArea), at most 0.1 up.
    // The ghost shows each change of the verdict.
    // EndMoving: the object settles on the floor with its layer, colliders
    // and placement box back; the player, the ghost, the outlines and the
    // blocker are let go only when this object was the one being moved (a
    // box-up of an object at rest leaves another move alone); a box it was
    // unpacked from goes away; its companion comes back beside it.
    // BoxUp: EndMoving, boxed, packed into its furniture box (the one it came
    // from, else a new one), companion parked; with holdBox the player
    // carries the box and "SFX_BoxClose" plays.
    // =====================================================================
public:
    // Places the object when the last placement test passed.
    void TryPlace();
    // moveTarget = pos, raised to the floor.
    void SetMoveTarget(const engine::Vector3& pos);
    // moveTarget = forwardDistnace in front of the player's camera, 0.1 down,
    // raised to the floor; nothing without a player camera.
    void SetMoveTargetInFront(float forwardDistnace);
    // Turns about the object's own up axis; with snapAmount > 0 the yaw is
    // then rounded to a multiple of it (halves to even).
    void RotateY(float rotY, float snapAmount);

protected:
    // One frame of the move: approach, snap step, placement test.
    void MoveStep(float deltaTime);

private:
    // True while the object is held at its snapped position.
    bool SnapStep();
    bool TestPlacement() const;
};
