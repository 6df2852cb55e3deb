// The registry's per-frame thinning of the items on far shelves.
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "player/PlayerController.h"
#include "shop/ItemShelf.h"
#include "shop/ShelfCompartment.h"
#include "shop/ShopObjectManager.h"

namespace {

// Close to cos 45°, so the limit is passed when the two directions lie within roughly 45° of
// parallel or of opposite.
constexpr float kFacingLimit = 0.7f;   // |dot| of the two forward directions
constexpr float kNearDistance = 6.0f;  // metres from the player

// A player found by the scene search is stored in the shared instance reference, so later frames
// skip the search.
PlayerController* FindPlayer() {
    if (PlayerController* cached = PlayerController::InstanceClone().Get()) return cached;
    PlayerController* found = engine::FindObjectOfType<PlayerController>();
    if (found) PlayerController::InstanceClone() = found;
    return found;
}

}  // namespace

void ShopObjectManager::Update() { CullFarShelfItems(); }

void ShopObjectManager::CullFarShelfItems() {
    if (itemShelves.empty()) return;
    const engine::Camera* camera = engine::Camera::main();
    const PlayerController* player = camera ? FindPlayer() : nullptr;
    // Without a camera or player nothing is switched, and the compartments keep the state of the
    // last full pass.
    if (!player) return;
    const engine::Vector3 viewForward = camera->transform().forward();
    const engine::Vector3 body = player->transform().position();
    for (const engine::Ref<ItemShelf>& ref : itemShelves) {
        ItemShelf* shelf = ref.Get();
        if (!shelf) continue;
        const engine::Transform& t = shelf->transform();
        const float facing = engine::Dot(viewForward, t.forward());
        const float distance = engine::Distance(t.position(), body);
        // Both conditions must hold before items are thinned: a facing of -0.9 at 8 m gives false,
        // while the same facing at 5 m, or 0.3 at 8 m, gives true.
        const bool visible = !(std::fabs(facing) > kFacingLimit && distance > kNearDistance);
        for (const engine::Ref<ShelfCompartment>& c : shelf->GetCompartments())
            if (ShelfCompartment* compartment = c.Get()) compartment->SetItemCulling(visible);
    }
}
