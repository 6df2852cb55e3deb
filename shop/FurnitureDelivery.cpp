// The furniture-box side of the delivery manager: the box a placed object is
// packed into, the registry of furniture boxes, and their return to a
// delivery point when they leave the shop.
#include <string>

#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "shop/InteractableObject.h"
#include "shop/GameDataCatalog.h"
#include "shop/RestockDeliveryManager.h"
#include "shop/ShelfPackagingBox.h"

namespace {

// The shop volume and the locked warehouse for furniture boxes (metres).
constexpr float kMaxY = 8.0f;
constexpr float kMinY = -1.0f;
constexpr float kMinX = -4.35f;
constexpr float kMaxX = 17.5f;
constexpr float kMinZ = -6.7f;  // the back wall: nothing behind it can be reached
constexpr float kWarehouseMaxX = 3.5f;
constexpr float kWarehouseMinZ = -6.5f;
constexpr float kWarehouseMaxZ = 1.0f;

// Tests the box's origin, not its extents, and a point exactly on a limit still counts as inside.
// There is no limit towards +z, so a box at z = 40 is not lost on that account.
bool OutsideShop(const engine::Vector3& p) {
    return p.y > kMaxY || p.y < kMinY || p.x < kMinX || p.x > kMaxX || p.z < kMinZ;
}

// Has no lower x limit or height test of its own. For example x = 2, z = -3 is inside, while x =
// 4, z = -3 is not.
bool InsideLockedWarehouse(const engine::Vector3& p) {
    return p.x < kWarehouseMaxX && p.z > kWarehouseMinZ && p.z < kWarehouseMaxZ;
}

void SendToDeliveryPoint(ShelfPackagingBox& box) {
    engine::Transform* point = RestockDeliveryManager::GetRandomDeliveryPoint();
    // Without a delivery point the box stays where it is, and a later call of
    // ReturnLostFurnitureBoxes tries again.
    if (!point) return;
    box.transform().set_position(point->position());
    // A box that fell out of the shop would otherwise keep its speed after the move; a kinematic
    // body is left alone.
    if (engine::Rigidbody* rb = box.body.Get(); rb && !rb->isKinematic()) {
        rb->set_velocity(engine::Vector3Zero());
        rb->set_angularVelocity(engine::Vector3Zero());
    }
}

}  // namespace

ShelfPackagingBox* RestockDeliveryManager::CreateFurnitureBox(InteractableObject* obj, bool holdBox) {
    if (!obj) {
        engine::Log::Error("[RestockDeliveryManager] no object to pack into a furniture box");
        return nullptr;
    }
    RestockDeliveryManager* m = Instance();
    if (!m) return nullptr;
    const engine::Template fallback = ShelfPackagingBox::DefaultTemplate();
    // The reference may be bound to fallback, so fallback has to be a local that lives as long as
    // source is used.
    const engine::Template& source = m->furnitureBoxTemplate.valid() ? m->furnitureBoxTemplate : fallback;
    const engine::Transform& at = obj->transform();
    engine::GameObject* made = engine::Instantiate(source, at.position(), at.rotation(), m->spawnParent.Get());
    if (!made) return nullptr;
    made->SetActive(true);
    auto* box = made->GetComponent<ShelfPackagingBox>();
    if (!box) {
        engine::Log::Errorf("[RestockDeliveryManager] furniture box template '{}' has no furniture box", made->name());
        engine::Destroy(made);
        return nullptr;
    }
    // The name comes from the box's own type, not from the packed object's. The counter moves on
    // after the failure returns above, so a failed attempt uses up no number.
    made->set_name(std::string(ObjectTypeName(box->objectType)) + std::to_string(m->boxNameCounter));
    ++m->boxNameCounter;
    box->PackObject(obj, holdBox);
    return box;
}

void RestockDeliveryManager::RegisterFurnitureBox(ShelfPackagingBox* shelfPackagingBox) {
    if (!shelfPackagingBox || IsQuitting()) return;
    RestockDeliveryManager* m = Instance();
    if (!m) return;
    const engine::Ref<ShelfPackagingBox> ref(shelfPackagingBox);
    // Registering a box twice is harmless: the list holds it once, in the place of its first
    // registration.
    for (const engine::Ref<ShelfPackagingBox>& known : m->furnitureBoxes)
        if (known == ref) return;
    m->furnitureBoxes.push_back(ref);
}

void RestockDeliveryManager::UnregisterFurnitureBox(ShelfPackagingBox* shelfPackagingBox) {
    if (!shelfPackagingBox) return;
    RestockDeliveryManager* m = InstanceClone().Get();
    if (!m) return;
    // By slot: the box may already be on its way out, when its Ref reads null.
    const uint32_t slot = shelfPackagingBox->slotIndex();
    std::erase_if(m->furnitureBoxes, [slot](const engine::Ref<ShelfPackagingBox>& r) { return r.slotIndex() == slot; });
}

const std::vector<engine::Ref<ShelfPackagingBox>>& RestockDeliveryManager::GetFurnitureBoxes() {
    // The function returns a reference, so the empty list must outlive the call when there is no
    // manager.
    static const std::vector<engine::Ref<ShelfPackagingBox>> none;
    RestockDeliveryManager* m = Instance();
    return m ? m->furnitureBoxes : none;
}

void RestockDeliveryManager::DestroyAllFurnitureBoxes() {
    // Walks a copy, because UnregisterFurnitureBox erases from furnitureBoxes and would invalidate
    // the iterators if a box unregistered during the loop. The latest registered box goes first.
    const std::vector<engine::Ref<ShelfPackagingBox>> boxes = furnitureBoxes;
    for (auto it = boxes.rbegin(); it != boxes.rend(); ++it)
        if (ShelfPackagingBox* box = it->Get()) box->OnDestroyed();
}

void RestockDeliveryManager::ReturnLostFurnitureBoxes() {
    // A copy again, so that a change to the list during the loop cannot disturb it.
    const std::vector<engine::Ref<ShelfPackagingBox>> boxes = furnitureBoxes;
    for (const engine::Ref<ShelfPackagingBox>& ref : boxes) {
        ShelfPackagingBox* box = ref.Get();
        if (!box || box->isBusy) continue;  // in hand or in flight: held, not lost
        if (OutsideShop(box->transform().position())) SendToDeliveryPoint(*box);
        // The position is read afresh, so a box just moved by the test above is judged by its new
        // place.
        if (!GameState::WarehouseUnlocked && InsideLockedWarehouse(box->transform().position()))
            SendToDeliveryPoint(*box);
    }
}
