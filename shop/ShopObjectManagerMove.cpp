// The registry's move mode: the placement ghost, the move blocker and the
// placement outlines a moving object shows, and furniture spawned packed in
// its box.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "shop/DashLineOutline.h"
#include "shop/InteractableObject.h"
#include "shop/PlacementRules.h"
#include "shop/ShelfPackagingBox.h"
#include "shop/ShopObjectManager.h"

namespace {

// Sub-meshes a furniture mesh may have; each draws with the ghost material.
constexpr size_t kGhostMaterialSlots = 5;

}  // namespace

// Builds whatever move tools are absent and leaves the rest alone, so ShowPlacementGhost,
// SetGhostValid and PlaceMoveBlocker can each call it first without caring about order. Ghost,
// ghost material and blocker are tested separately, so losing one does not rebuild the others.
void ShopObjectManager::EnsureMoveTools() {
    engine::Transform& self = transform();
    // Mesh filter and renderer sit on the same object, so if either reference is gone a new ghost
    // is made and both are replaced together.
    if (!ghostMeshFilter || !ghostRenderer) {
        engine::GameObject* ghost = engine::GameObject::Create("PlacementGhost", &self);
        // Kept inactive so that nothing is drawn until ShowPlacementGhost has given it a mesh and
        // a pose.
        ghost->SetActive(false);
        ghostMeshFilter = ghost->AddComponent<engine::MeshFilter>();
        auto* renderer = ghost->AddComponent<engine::MeshRenderer>();
        auto material = std::make_shared<engine::Material>("Standard");
        material->set_name("PlacementGhost");
        material->set_renderQueue(engine::Material::kTransparentQueue);
        renderer->set_sharedMaterial(material);
        renderer->set_shadowCastingMode(engine::ShadowCastingMode::Off);
        ghostRenderer = renderer;
        // Drops the material held for an earlier renderer. Without this the next block would be
        // skipped and the new renderer would keep its plain material.
        ghostMaterial.reset();
    }
    if (!ghostMaterial)
        if (engine::MeshRenderer* renderer = ghostRenderer.Get()) {
            // The registry keeps this one material and puts it in all five slots, so a single
            // SetColor in SetGhostValid recolours the whole mesh. It starts in the invalid colour
            // until a caller reports the position as valid.
            ghostMaterial = renderer->material();
            if (ghostMaterial) {
                ghostMaterial->SetColor("_Color", invalidColor);
                renderer->set_sharedMaterials(
                    std::vector<std::shared_ptr<engine::Material>>(kGhostMaterialSlots, ghostMaterial));
            }
        }
    if (!moveBlocker) {
        engine::GameObject* blocker = engine::GameObject::Create("MoveBlocker", &self);
        blocker->SetActive(false);
        blocker->set_layer(0);  // "Default": walls it off without touching the placement layers
        auto* box = blocker->AddComponent<engine::BoxCollider>();
        box->set_enabled(false);
        // It also keeps the moved object's cut in the navigation mesh.
        blocker->AddComponent<engine::NavMeshObstacle>()->set_enabled(false);
        // The object stays active from here on with both components disabled; PlaceMoveBlocker and
        // HideMoveBlocker switch the components, not the object.
        blocker->SetActive(true);
        moveBlocker = box;
    }
}

// Copies the mesh and world pose of targetMesh to the ghost, then hangs the ghost on targetParent
// so that it follows the moving object. With a null targetMesh the ghost is left as it was, but
// the outlines are still shown if asked for.
void ShopObjectManager::ShowPlacementGhost(engine::Transform* targetParent, engine::MeshFilter* targetMesh,
                                           engine::Transform* moveStateValidArea, bool showOutlines) {
    (void)moveStateValidArea;
    ShopObjectManager* r = Registry();
    if (!r) return;
    r->EnsureMoveTools();
    r->ghostSource = targetMesh;
    engine::MeshFilter* ghost = r->ghostMeshFilter.Get();
    if (ghost && targetMesh) {
        engine::Transform& g = ghost->transform();
        const engine::Transform& source = targetMesh->transform();
        // Posed and sized under the registry, then handed to the object with
        // its world pose and size kept.
        g.SetParent(&r->transform(), false);
        g.SetPositionAndRotation(source.position(), source.rotation());
        // The pad is added, not multiplied, so each axis changes by the same amount whatever the
        // object's size. The sum is built from a world scale but set as a local one, which relies
        // on the registry's own transform being unscaled.
        g.set_localScale(source.lossyScale() + engine::Vector3(placement::kGhostScalePad));
        g.SetParent(targetParent, true);
        ghost->set_sharedMesh(targetMesh->sharedMesh());
        ghost->gameObject().SetActive(true);
    }
    if (showOutlines) SetPlacementOutlinesVisible(true);
}

// Undoes ShowPlacementGhost: the ghost is switched off, taken back from the moved object and reset
// to the registry's origin, so it no longer depends on that object's transform. The outlines are
// hidden even if they were not shown with the ghost.
void ShopObjectManager::HidePlacementGhost() {
    ShopObjectManager* r = Registry();
    if (!r) return;
    r->ghostSource.Reset();
    if (engine::MeshFilter* ghost = r->ghostMeshFilter.Get()) {
        ghost->gameObject().SetActive(false);
        engine::Transform& g = ghost->transform();
        g.SetParent(&r->transform(), false);
        g.SetLocalPositionAndRotation(engine::Vector3Zero(), engine::QuaternionIdentity());
    }
    SetPlacementOutlinesVisible(false);
}

void ShopObjectManager::SetGhostValid(bool isValid) {
    ShopObjectManager* r = Registry();
    if (!r) return;
    r->EnsureMoveTools();
    if (r->ghostMaterial) r->ghostMaterial->SetColor("_Color", isValid ? r->validColor : r->invalidColor);
}

void ShopObjectManager::SetPlacementOutlinesVisible(bool isVisible) {
    ShopObjectManager* r = Registry();
    if (!r) return;
    std::vector<engine::Ref<DashLineOutline>>& list = r->placementOutlines;
    // Walks backward because dead entries are erased on the way, and an erase shifts only entries
    // already visited. With four entries and number 2 dead, number 3 moves into its place and the
    // walk goes on at 1. The test before the decrement also ends the unsigned index correctly at 0
    // and for an empty list.
    for (size_t i = list.size(); i-- > 0;) {
        DashLineOutline* outline = list[i].Get();
        if (!outline) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        outline->gameObject().SetActive(isVisible);
    }
}

void ShopObjectManager::AddPlacementOutline(DashLineOutline* dashline) {
    ShopObjectManager* r = Registry();
    if (!r || !dashline) return;
    const engine::Ref<DashLineOutline> ref(dashline);
    // A second registration of the same outline is ignored, so each is switched once per call.
    if (std::find(r->placementOutlines.begin(), r->placementOutlines.end(), ref) == r->placementOutlines.end())
        r->placementOutlines.push_back(ref);
}

// Poses and sizes the blocker before enabling it, so neither the collider nor the navigation
// obstacle takes effect at the place of the previous move. The collider's own size is left as
// created, so scale alone sets its extent.
void ShopObjectManager::PlaceMoveBlocker(const engine::Vector3& position, const engine::Quaternion& rotation,
                                         const engine::Vector3& scale) {
    ShopObjectManager* r = Registry();
    if (!r) return;
    r->EnsureMoveTools();
    engine::BoxCollider* blocker = r->moveBlocker.Get();
    if (!blocker) return;
    blocker->transform().SetPositionAndRotation(position, rotation);
    blocker->transform().set_localScale(scale);
    blocker->set_enabled(true);
    if (auto* obstacle = blocker->GetComponent<engine::NavMeshObstacle>()) obstacle->set_enabled(true);
}

// Leaves out EnsureMoveTools: if no blocker has been built there is nothing to hide. The pose is
// kept, since PlaceMoveBlocker sets it afresh.
void ShopObjectManager::HideMoveBlocker() {
    ShopObjectManager* r = Existing();
    if (!r) return;
    if (engine::BoxCollider* blocker = r->moveBlocker.Get()) {
        blocker->set_enabled(false);
        if (auto* obstacle = blocker->GetComponent<engine::NavMeshObstacle>()) obstacle->set_enabled(false);
    }
}

InteractableObject* ShopObjectManager::SpawnObjectBoxed(ObjectType objType, const engine::Vector3& spawnPos,
                                                        const engine::Quaternion& spawnRot) {
    InteractableObject* obj = SpawnObject(objType);
    if (!obj) return nullptr;
    // The object is initialised first and boxed up second; its packaging box is asked for only
    // after BoxUp.
    obj->Init();
    obj->BoxUp(false);
    // The requested pose goes to the box, not to the furniture. Without a box the pose is not
    // applied, yet the object is still returned.
    if (ShelfPackagingBox* box = obj->GetPackagingBox().Get())
        box->transform().SetPositionAndRotation(spawnPos, spawnRot);
    return obj;
}
