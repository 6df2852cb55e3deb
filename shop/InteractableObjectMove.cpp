// The move mode of the interactable base: starting and ending a move, the
// per-frame follow of the move target with snapping and the placement test,
// turning, placing and boxing up.
#include <vector>

#include "core/AudioLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "player/PlayerController.h"
#include "shop/InteractableObject.h"
#include "shop/PlacementRules.h"
#include "shop/RestockDeliveryManager.h"
#include "shop/ShelfPackagingBox.h"
#include "shop/ShopObjectManager.h"

namespace {

// The child of a placement box that others snap to.
constexpr const char* kSnapTargetName = "MoveStateValidArea";
// Where a companion waits while its object is boxed.
const engine::Vector3 kCompanionParking{-10.0f, -10.0f, -10.0f};

void SetCollidersEnabled(InteractableObject& obj, bool enabled) {
    if (engine::BoxCollider* main = obj.mainCollider.Get()) main->set_enabled(enabled);
    for (const engine::Ref<engine::BoxCollider>& ref : obj.extraColliders)
        if (engine::BoxCollider* extra = ref.Get()) extra->set_enabled(enabled);
}

// A carried object cuts no navigation mesh (the registry's move blocker
// stands in for it on its old spot).
void SetObstacleEnabled(InteractableObject& obj, bool enabled) {
    if (engine::NavMeshObstacle* obstacle = obj.GetComponent<engine::NavMeshObstacle>()) obstacle->set_enabled(enabled);
}

void SetPlacementBoxActive(InteractableObject& obj, bool active) {
    if (engine::Transform* box = obj.placementBox.Get()) box->gameObject().SetActive(active);
}

// Placement areas are triggers, so every placement query includes them.
bool Overlaps(const engine::Transform& box, float inflation, int layerMask) {
    return engine::Physics::CheckBox(box.position(), box.lossyScale() * 0.5f * inflation, box.rotation(), layerMask,
                                     engine::QueryTriggerInteraction::Collide);
}

std::vector<engine::Vector3> WorldPoints(const PlacementArea& area) {
    std::vector<engine::Vector3> points;
    for (const engine::Ref<engine::Transform>& ref : area.snapPoints)
        if (const engine::Transform* point = ref.Get()) points.push_back(point->position());
    return points;
}

// The first footprint hit that belongs to a neighbour this object may snap to.
PlacementArea* FindSnapNeighbour(const engine::Transform& ownBox, const engine::Vector3& moveTarget) {
    const std::vector<engine::Collider*> hits = engine::Physics::OverlapBox(
        ownBox.position(), ownBox.lossyScale() * 0.5f * placement::kSnapSearchInflation, ownBox.rotation(),
        engine::LayerMask::GetMask({"MoveStateBlockedArea"}), engine::QueryTriggerInteraction::Collide);
    for (engine::Collider* hit : hits) {
        const engine::GameObject& g = hit->gameObject();
        if (g.name() != kSnapTargetName) continue;
        engine::Transform* parent = g.transform().parent();
        if (!parent || parent == &ownBox) continue;
        if (engine::Distance(g.transform().position(), moveTarget) > placement::kSnapCandidateRange) continue;
        PlacementArea* area = parent->gameObject().GetComponent<PlacementArea>();
        if (area && area->enabled()) return area;
    }
    return nullptr;
}

}  // namespace

// --- starting and ending ----------------------------------------------------------------

void InteractableObject::StartMoving() {
    if (!isMovable) return;
    if (PlayerController* player = PlayerController::Existing()) player->EnterMovingObjectState();
    OnRaycastEnded();
    isMoving = true;
    ResumeUpdates();
    isPlacementValid = false;
    moveStartPosition = transform().position();
    moveStartRotation = transform().rotation();
    // The follow starts from where the object is: a target left over from an
    // earlier move (or from where it was made) would pull it away for the
    // frames before the player steers it.
    moveTarget = transform().position();
    // An object coming out of its box stood nowhere: there is no footprint to
    // wall off, and a blocker at the opening point would sit in the player's
    // hands.
    const ShelfPackagingBox* openingBox = packagingBox.Get();
    const bool leavesBox = openingBox && openingBox->isUnpacking;
    savedLayer = gameObject().layer();
    gameObject().set_layer(engine::LayerMask::NameToLayer("Ignore Raycast"));
    SetCollidersEnabled(*this, false);
    SetPlacementBoxActive(*this, false);
    SetObstacleEnabled(*this, false);
    ShopObjectManager::ShowPlacementGhost(&transform(), ghostMesh.Get(), placementBox.Get());
    ShopObjectManager::SetGhostValid(false);
    if (mainCollider && !leavesBox)
        if (const engine::Transform* box = placementBox.Get())
            ShopObjectManager::PlaceMoveBlocker(transform().position(), transform().rotation(),
                                                box->lossyScale() + engine::Vector3(placement::kBlockerScalePad));
    OnStartMoving();
    AudioLoader::PlaySfx("SFX_WhipSoft", 0.6f, 1.0f);
}

void InteractableObject::PlayPlaceSound() { AudioLoader::PlaySfx("SFX_PlaceShelf", 0.5f, 1.0f); }

void InteractableObject::TryPlace() {
    if (!isPlacementValid) return;
    isBoxed = false;
    EndMoving();
    PlayPlaceSound();
}

void InteractableObject::EndMoving() {
    // Only the object being moved lets go of the player, the ghost and the
    // blocker: boxing up an object at rest must not end another one's move.
    const bool wasMoving = isMoving;
    isSnapped = false;
    if (wasMoving)
        if (PlayerController* player = PlayerController::Existing()) player->EndMovingObject();
    isMoving = false;
    gameObject().set_layer(savedLayer);
    SetCollidersEnabled(*this, true);
    engine::Transform& self = transform();
    engine::Vector3 position = self.position();
    position.y = 0.0f;
    self.set_position(position);
    SetPlacementBoxActive(*this, true);
    SetObstacleEnabled(*this, true);
    if (wasMoving) {
        ShopObjectManager::HidePlacementGhost();
        if (mainCollider) ShopObjectManager::HideMoveBlocker();
    }
    if (!isBoxed)
        if (ShelfPackagingBox* box = packagingBox.Get()) {
            // Unpacked and now placed: the box it came in goes.
            if (engine::Transform* companion = companionObject.Get()) companion->set_position(self.position());
            box->ForgetPackedObject();
            box->OnDestroyed();
            packagingBox.Reset();
        }
    if (!isBoxed)
        if (engine::Transform* companion = companionObject.Get())
            companion->SetPositionAndRotation(self.position(), self.rotation());
    if (engine::GameObject* refresh = refreshObject.Get()) {
        refresh->SetActive(false);
        refresh->SetActive(true);
    }
}

void InteractableObject::BoxUp(bool holdBox) {
    EndMoving();
    isBoxed = true;
    if (ShelfPackagingBox* box = packagingBox.Get()) {
        box->PackObject(this, holdBox);
    } else {
        ShelfPackagingBox* made = RestockDeliveryManager::CreateFurnitureBox(this, holdBox);
        if (!made) {
            // Without a box the object stays where it stands, in use.
            engine::Log::Errorf("{}: no furniture box could be made; it stays placed", gameObject().name());
            isBoxed = false;
            return;
        }
        packagingBox = made;
    }
    if (engine::Transform* companion = companionObject.Get()) companion->set_position(kCompanionParking);
    if (holdBox) AudioLoader::PlaySfx("SFX_BoxClose", 0.5f, 1.0f);
}

// --- steering -------------------------------------------------------------------------------

void InteractableObject::SetMoveTarget(const engine::Vector3& pos) { moveTarget = placement::RaiseToFloor(pos); }

void InteractableObject::SetMoveTargetInFront(float forwardDistnace) {
    const PlayerController* player = PlayerController::Existing();
    const engine::Camera* camera = player ? player->playerCamera.Get() : nullptr;
    if (!camera) return;
    const engine::Transform& cam = camera->transform();
    moveTarget =
        placement::RaiseToFloor(cam.position() + cam.forward() * forwardDistnace - cam.up() * placement::kFrontDrop);
}

void InteractableObject::RotateY(float rotY, float snapAmount) {
    engine::Transform& self = transform();
    self.Rotate(engine::Vector3(0.0f, rotY, 0.0f), false);
    if (snapAmount > 0.0f) {
        engine::Vector3 euler = self.eulerAngles();
        euler.y = placement::SnapYaw(euler.y, snapAmount);
        self.set_eulerAngles(euler);
    }
}

// --- the move step -------------------------------------------------------------------------

void InteractableObject::MoveStep(float deltaTime) {
    if (!isSnapped) {
        engine::Transform& self = transform();
        const float factor = engine::Clamp(deltaTime * placement::kFollowRate, 0.0f, 1.0f);
        self.set_position(self.position() + (moveTarget - self.position()) * factor);
    }
    SnapStep();
    const bool valid = TestPlacement();
    if (valid != isPlacementValid) {
        isPlacementValid = valid;
        ShopObjectManager::SetGhostValid(valid);
    }
}

bool InteractableObject::SnapStep() {
    engine::Transform& self = transform();
    if (isSnapped) {
        if (!placement::ShouldUnsnap(moveTarget, snappedPosition)) {
            self.set_position(snappedPosition);
            return true;
        }
        isSnapped = false;
        moveTarget = placement::RaiseToFloor(moveTarget);
        self.set_position(moveTarget);
    }
    const engine::Transform* box = placementBox.Get();
    const PlacementArea* area = snapArea.Get();
    if (!box || !area || !area->enabled()) return false;
    const PlacementArea* neighbour = FindSnapNeighbour(*box, moveTarget);
    if (!neighbour) return false;
    const std::vector<engine::Vector3> own = WorldPoints(*area);
    const std::vector<engine::Vector3> theirs = WorldPoints(*neighbour);
    const std::optional<placement::SnapPair> pair = placement::FindSnapPair(own, theirs);
    if (!pair) return false;
    const engine::Vector3 position = placement::SnappedPosition(box->position(), own[pair->own],
                                                                area->transform().position(), theirs[pair->neighbour]);
    self.set_position(position);
    snappedPosition = position;
    isSnapped = true;
    return true;
}

bool InteractableObject::TestPlacement() const {
    const engine::Transform* box = placementBox.Get();
    if (!box) return false;
    placement::PlacementProbe probe;
    probe.blocked = Overlaps(*box, 1.0f, engine::LayerMask::GetMask({"MoveStateBlockedArea", "Customer"}));
    probe.needsShopArea = needsShopArea;
    probe.needsWarehouseArea = needsWarehouseArea;
    if (needsShopArea)
        probe.onShopArea = Overlaps(*box, 1.0f, engine::LayerMask::GetMask({"MoveStateValidArea"}));
    else if (needsWarehouseArea)
        probe.onWarehouseArea = Overlaps(*box, 1.0f, engine::LayerMask::GetMask({"MoveStateValidWarehouseArea"}));
    probe.height = transform().position().y;
    return placement::IsPlacementValid(probe);
}
