// The delivery side of the restock delivery manager: boxes at the delivery
// points, the registry of item boxes, the return of boxes that left the shop,
// and the queue kept in the game-state store.
#include <string>

#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "scenes/CardGameScene.h"
#include "shop/GameDataCatalog.h"
#include "shop/ItemPackagingBox.h"
#include "shop/RestockDeliveryManager.h"
#include "shop/ShelfCompartment.h"
#include "shop/ShopTemplates.h"

namespace {

// The playable area and the locked warehouse, in shop coordinates (metres).
// Behind the back wall (minZ) nobody can reach a box: a box carried through
// that wall (carried boxes have no physics) counts as lost too.
struct ShopBounds {
    // Limits in the order an initializer must follow: top, bottom, left, right, back. There is no
    // front limit (maxZ), so OutsideShop accepts a box however far forward it lies.
    float maxY, minY, minX, maxX, minZ;
};
constexpr ShopBounds kItemBoxBounds{8.0f, -1.0f, -4.85f, 17.5f, -6.7f};

// The comparisons are strict, so a box exactly on a limit still counts as inside. With
// kItemBoxBounds a box at x = -5 is outside because -5 < -4.85, while one at x = -4.85 is not.
bool OutsideShop(const engine::Vector3& p, const ShopBounds& b) {
    return p.y > b.maxY || p.y < b.minY || p.x < b.minX || p.x > b.maxX || p.z < b.minZ;
}

// Height is not tested. The region lies within the shop's own limits, except that x has no lower
// limit here, so OutsideShop alone would not catch a box at x = 2, z = 0.
bool InsideLockedWarehouse(const engine::Vector3& p) { return p.x < 4.0f && p.z > -6.6f && p.z < 1.0f; }

// Fallback for a manager whose own box template is unset. SpawnDeliveryBox tests the result for
// null before using it.
const engine::Template* CatalogueBoxTemplate(bool isBigBox) {
    return ShopTemplates::Find(
        ShopTemplates::TemplateName(isBigBox ? ObjectType::PackageBoxBig : ObjectType::PackageBoxSmall));
}

}  // namespace

// --- spawning ------------------------------------------------------------------------

void RestockDeliveryManager::CollectSceneDeliveryPoints() {
    // Points of a scene that has gone are forgotten, so the next scene's count.
    std::erase_if(deliveryPoints, [](const engine::Ref<engine::Transform>& p) { return !p; });
    // Points that are already known and alive win: the scene is searched only when the list is
    // empty, so points assigned beforehand are never mixed with the scene's.
    if (!deliveryPoints.empty() || !engine::Runtime::Exists()) return;
    // The group may sit anywhere in the scene's hierarchy.
    std::vector<engine::Transform*> stack;
    for (engine::GameObject* g : engine::SceneManager::GetActiveScene().GetRootGameObjects())
        stack.push_back(&g->transform());
    // Depth-first walk with an explicit stack. The last root and the last child pushed are visited
    // first, and the first object with the matching name ends the search, so a second group of
    // that name would be ignored.
    while (!stack.empty()) {
        engine::Transform* t = stack.back();
        stack.pop_back();
        if (t->gameObject().name() == cardgame::kDeliveryPoints) {
            // Only direct children become points. If the group has none the list stays empty, and
            // the next call searches the scene again.
            for (engine::Transform* child : t->children()) deliveryPoints.push_back(child);
            return;
        }
        for (engine::Transform* child : t->children()) stack.push_back(child);
    }
}

engine::Transform* RestockDeliveryManager::GetRandomDeliveryPoint() {
    RestockDeliveryManager* m = Instance();
    if (!m) return nullptr;
    m->CollectSceneDeliveryPoints();
    std::vector<engine::Transform*> live;
    for (const engine::Ref<engine::Transform>& ref : m->deliveryPoints)
        if (engine::Transform* point = ref.Get()) live.push_back(point);
    if (live.empty()) return nullptr;
    // Range must exclude its upper bound for this index to be valid: with 3 live points it has to
    // yield 0, 1 or 2. The list was checked for empty above, so the range holds at least one
    // value.
    return live[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(live.size())))];
}

ItemPackagingBox* RestockDeliveryManager::SpawnDeliveryBox(ItemType itemType, int amount, bool isBigBox) {
    RestockDeliveryManager* m = Instance();
    if (!m) return nullptr;
    engine::Transform* point = GetRandomDeliveryPoint();
    engine::Vector3 position = engine::Vector3Zero();
    engine::Quaternion rotation = engine::QuaternionIdentity();
    if (point) {
        position = point->position();
        rotation = point->rotation();
    } else {
        // Only the position comes from the parent; the rotation stays identity. With no parent
        // either, the position stays at the origin set above.
        if (engine::Transform* parent = m->spawnParent.Get()) position = parent->position();
        engine::Log::Errorf(
            "[RestockDeliveryManager] no delivery point: the {} box of {} is placed at the spawn parent",
            isBigBox ? "big" : "small", ItemTypeName(itemType));
    }
    // The manager's own template takes precedence over the catalogue's. The reference points into
    // the manager, so source stays usable for the Instantiate call below.
    const engine::Template& own = isBigBox ? m->bigBoxTemplate : m->smallBoxTemplate;
    const engine::Template* source = own.valid() ? &own : CatalogueBoxTemplate(isBigBox);
    if (!source) {
        engine::Log::Errorf("[RestockDeliveryManager] no {} box template", isBigBox ? "big" : "small");
        return nullptr;
    }
    engine::GameObject* made = engine::Instantiate(*source, position, rotation, m->spawnParent.Get());
    if (!made) return nullptr;
    made->SetActive(true);
    auto* box = made->GetComponent<ItemPackagingBox>();
    if (!box) {
        engine::Log::Errorf("[RestockDeliveryManager] box template '{}' has no item box", made->name());
        // The copy is already in the scene at this point, so it has to be destroyed or it would
        // stay behind as an object that is not an item box.
        engine::Destroy(made);
        return nullptr;
    }
    box->FillBox(itemType, amount);
    made->set_name(std::string(ObjectTypeName(box->objectType)) + std::to_string(m->boxNameCounter));
    // Advanced only after a box has been made and filled, so a failed spawn leaves no gap in the
    // numbering.
    ++m->boxNameCounter;
    return box;
}

void RestockDeliveryManager::DeliverBox(const DeliveryBox& box) {
    SpawnDeliveryBox(box.itemType, box.amount, box.isBigBox);
}

// --- the box registry ---------------------------------------------------------------------

void RestockDeliveryManager::RegisterItemBox(ItemPackagingBox* itemPackagingBox) {
    if (!itemPackagingBox || IsQuitting()) return;
    RestockDeliveryManager* m = Instance();
    if (!m) return;
    const engine::Ref<ItemPackagingBox> ref(itemPackagingBox);
    // A second registration is ignored and the box keeps its first position, which preserves the
    // registration order that the two box queries follow.
    for (const engine::Ref<ItemPackagingBox>& known : m->itemBoxes)
        if (known == ref) return;
    m->itemBoxes.push_back(ref);
}

void RestockDeliveryManager::UnregisterItemBox(ItemPackagingBox* itemPackagingBox) {
    if (!itemPackagingBox) return;
    RestockDeliveryManager* m = InstanceClone().Get();
    if (!m) return;
    // By slot: the box may already be on its way out, when its Ref reads null.
    const uint32_t slot = itemPackagingBox->slotIndex();
    // Erasing shifts the later entries and invalidates iterators, which is why the loops that act
    // on boxes walk a copy of the registry.
    std::erase_if(m->itemBoxes, [slot](const engine::Ref<ItemPackagingBox>& r) { return r.slotIndex() == slot; });
}

const std::vector<engine::Ref<ItemPackagingBox>>& RestockDeliveryManager::GetItemBoxes() {
    // Gives the returned reference something to bind to when there is no manager. Otherwise the
    // caller sees the live registry, whose entries may be dead, so each one needs a null check.
    static const std::vector<engine::Ref<ItemPackagingBox>> none;
    RestockDeliveryManager* m = Instance();
    return m ? m->itemBoxes : none;
}

std::vector<ItemPackagingBox*> RestockDeliveryManager::GetBoxesWithItems(bool includeStoredItem) {
    std::vector<ItemPackagingBox*> found;
    for (const engine::Ref<ItemPackagingBox>& ref : GetItemBoxes()) {
        ItemPackagingBox* box = ref.Get();
        // Boxes on a warehouse shelf are left out unless the caller asks for them; a dead entry is
        // skipped either way.
        if (!box || (box->isStoredOnShelf && !includeStoredItem)) continue;
        if (box->IsUsable() && box->GetItemCount() > 0) found.push_back(box);
    }
    return found;
}

std::vector<ItemPackagingBox*> RestockDeliveryManager::GetBoxesToFillWith(ItemType itemType) {
    std::vector<ItemPackagingBox*> found;
    for (const engine::Ref<ItemPackagingBox>& ref : GetItemBoxes()) {
        ItemPackagingBox* box = ref.Get();
        if (!box || box->isStoredOnShelf || !box->IsUsable()) continue;
        // An emptied box may still carry its old type. Asked for type B, a box of type A with 0
        // items passes here, but with 3 items it does not.
        const bool takesType = box->itemType == ItemType::None || box->GetItemCount() <= 0 || box->itemType == itemType;
        if (!takesType) continue;
        // A typed box, even an emptied one, must also show a free slot in its compartment. An
        // untyped box skips this test.
        if (box->itemType != ItemType::None) {
            const ShelfCompartment* c = box->itemCompartment.Get();
            if (!c || !c->HasFreeSlot()) continue;
        }
        found.push_back(box);
    }
    return found;
}

void RestockDeliveryManager::DestroyAllBoxes() {
    RestockDeliveryManager* m = Instance();
    if (!m) return;
    m->boxNameCounter = 0;
    // Walks a copy so that a change to the registry during OnDestroyed cannot disturb the loop. A
    // box that dies meanwhile reads null and is skipped.
    const std::vector<engine::Ref<ItemPackagingBox>> boxes = m->itemBoxes;
    for (auto it = boxes.rbegin(); it != boxes.rend(); ++it)
        if (ItemPackagingBox* box = it->Get()) box->OnDestroyed();
    m->DestroyAllFurnitureBoxes();
}

// --- lost boxes ------------------------------------------------------------------------------

void RestockDeliveryManager::ReturnLostBoxes() {
    auto sendBack = [](ItemPackagingBox& box) {
        engine::Transform* point = GetRandomDeliveryPoint();
        // Without a delivery point the box stays where it is, and the next bounds check tries
        // again.
        if (!point) return;
        box.transform().set_position(point->position());
        // A box that fell out of the shop would otherwise keep its falling speed at the new place.
        // Kinematic bodies are left alone.
        if (engine::Rigidbody* rb = box.body.Get(); rb && !rb->isKinematic()) {
            rb->set_velocity(engine::Vector3Zero());
            rb->set_angularVelocity(engine::Vector3Zero());
        }
    };
    const std::vector<engine::Ref<ItemPackagingBox>> boxes = itemBoxes;
    for (const engine::Ref<ItemPackagingBox>& ref : boxes) {
        ItemPackagingBox* box = ref.Get();
        // A box in hand or in flight is where the carrier holds it, which may
        // poke through a wall; only a box lying somewhere can be lost.
        if (!box || box->isBusy) continue;
        if (OutsideShop(box->transform().position(), kItemBoxBounds)) sendBack(*box);
        // The position is read again because the line above may just have moved the box. A box at
        // x = -5 is sent back first, and its new position is what gets tested here.
        if (!GameState::WarehouseUnlocked && InsideLockedWarehouse(box->transform().position())) sendBack(*box);
    }
    ReturnLostFurnitureBoxes();
}

// --- the queue in the store -----------------------------------------------------------------

void RestockDeliveryManager::SyncPendingDeliveries() const {
    // The mirror is rebuilt from scratch, so it matches the queue whatever changed. Only item
    // type, box size and remaining count are kept; the loop stops at the shorter list.
    GameState::PendingDeliveries.clear();
    for (size_t i = 0; i < orderQueue.size() && i < orderBoxCounts.size(); ++i)
        GameState::PendingDeliveries.push_back({orderQueue[i].itemType, orderQueue[i].isBigBox, orderBoxCounts[i]});
}

void RestockDeliveryManager::RestorePendingDeliveries() {
    // The stored orders replace the queue, so loading a game while orders are waiting does not add
    // the two together.
    orderQueue.clear();
    orderBoxCounts.clear();
    for (const PendingDeliveryData& pending : GameState::PendingDeliveries) {
        if (!IsValidItemType(pending.itemType) || pending.boxCount <= 0) {
            engine::Log::Warningf("[RestockDeliveryManager] saved order of {} boxes of item type {} dropped",
                                  pending.boxCount, static_cast<int>(pending.itemType));
            continue;
        }
        // The remaining fields keep their defaults, which is enough because TakeNextDeliveryBox
        // reads only the item type and box size of an order.
        RestockData row;
        row.itemType = pending.itemType;
        row.isBigBox = pending.isBigBox;
        orderQueue.push_back(row);
        orderBoxCounts.push_back(pending.boxCount);
    }
    // Must wait until the loop is over, since it clears the very list the loop walks; calling
    // QueueDelivery inside the loop would do the same. It also removes the dropped entries from
    // the store.
    SyncPendingDeliveries();
}
