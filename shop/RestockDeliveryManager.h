#pragma once
// RestockDeliveryManager: the singleton that turns paid restock orders into
// item boxes at the delivery point, and the keeper of the item and card base
// price tables.
//
// Orders: QueueDelivery appends an order (a restock row and a box count).
// While the queue is not empty, one box of the FIRST order is handed out
// every deliveryInterval (at most one per frame): orders are served strictly
// first in, first out. A box holds GetItemsPerBox items (never more than its
// box capacity, so what the restock app charges is what arrives). The queue
// is kept in the game-state store (see the delivery side below).
//
// Prices: on every GameLoadedEvent (while the manager is enabled)
// GeneratePriceTables fills every item base cost and base market price that
// is still 0, and every card base price that is still 0. Linked items (a box
// of eight packs) are priced after the item they link to, wherever it stands
// in the table. Base prices, once set, stay for the life of the save; only
// the daily percents move the prices.
//
// The static getters give today's unit cost and market price of an item type
// (whole cents, halves to even, products in single precision).
#include <optional>
#include <vector>

#include "cards/CardData.h"
#include "core/NewSingleton.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "shop/ItemType.h"
#include "shop/PartInfo.h"
#include "shop/RestockData.h"

namespace engine {
class Transform;
}

class GameLoadedEvent;
class ItemPackagingBox;
class InteractableObject;  // furniture boxes
class ShelfPackagingBox;   // furniture boxes

class RestockDeliveryManager : public NewSingleton<RestockDeliveryManager> {
    ENGINE_COMPONENT(RestockDeliveryManager)

    // Seconds between two delivered boxes.
    static constexpr float deliveryInterval = 0.02f;

    // --- order queue (parallel lists) ----------------------------------------------
    std::vector<RestockData> orderQueue;
    std::vector<int> orderBoxCounts;  // boxes still to deliver per queued order
    float deliveryTimer = 0.0f;
    float boundsCheckTimer = 0.0f;
    int boxNameCounter = 0;  // running number in the names of spawned boxes

    // One box taken off the queue.
    struct DeliveryBox {
        ItemType itemType = ItemType::None;
        int amount = 0;
        bool isBigBox = false;
    };

    // Appends the order and its box count to the end of the queue. An order
    // of no boxes (count <= 0) is refused with a warning: it would still
    // deliver a box nobody paid for.
    static void QueueDelivery(const RestockData& restockData, int count);

    // Adds deltaTime to the delivery timer; once it reaches deliveryInterval
    // takes one box of the first order (removing the order after its last
    // box) and restarts the timer. Nothing while the queue is empty.
    std::optional<DeliveryBox> TakeNextDeliveryBox(float deltaTime);

    // --- prices -----------------------------------------------------------------------
    // round(4 / x) * round(8 / y) * round(h / z) with (x, y, z) the item's
    // cell size and h = 2 (big) or 1 (small); for a double-height item the
    // last factor is round(h / (2 z)). Halves round to even. At most the box
    // capacity (restock.json's, 64 and 32 as shipped); 0 for an item without
    // a cell size.
    static int GetItemsPerBox(ItemType itemType, bool isBigBox);
    // The same rule without the capacity limit (the data check uses it).
    static int CountItemsPerBox(const PartInfo& info, bool isBigBox);

    // round2(c + c * (p / 100)): c the base cost, p today's percent.
    static float GetUnitCost(ItemType itemType);
    // round2(m + m * (p / 100)): m the base market price.
    static float GetMarketPrice(ItemType itemType);
    // round2(m + (percent / 100) * m).
    static float GetMarketPriceAtPercent(ItemType itemType, float percent);

    // Fills the missing item and card base prices and starts the histories
    // (see above). Runs on every GameLoadedEvent.
    static void GeneratePriceTables();
    // The card base prices of one expansion that are still 0.
    static void GenerateCardBasePrices(CardExpansion expansion);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnGameLoadedEvent(const GameLoadedEvent& evt);

    // =====================================================================
    // Delivery side (RestockDelivery.cpp): boxes at the delivery points, the
    // item-box registry and the return of boxes that left the shop.
    // =====================================================================
    // A box taken off the queue appears at a delivery point chosen uniformly
    // at random, as a copy of bigBoxTemplate or smallBoxTemplate (the item
    // box templates of the furniture catalogue when unset) under spawnParent,
    // filled by ItemPackagingBox::FillBox and named after its object type
    // plus boxNameCounter ("PackageBoxSmall3"). When deliveryPoints is empty
    // the children of the scene's "DeliveryPoints" object stand in; without
    // any point a paid box still appears, at the spawn parent (the world
    // origin without one), with an error line.
    //
    // The queue is mirrored into GameState::PendingDeliveries after every
    // change, so a save keeps the paid orders that have not arrived yet; on
    // every GameLoadedEvent the queue is taken back from there.
    //
    // Every 5 s every registered item box is checked: one that is above
    // y = 8, below y = -1, left of x = -4.85 or right of x = 17.5, and, while
    // the warehouse is locked, one inside it (x < 4 and -6.6 < z < 1), is put
    // back at a random delivery point (its rotation kept, its speed zeroed),
    // each check with its own point.
    static constexpr float kBoundsCheckInterval = 5.0f;

    engine::Template bigBoxTemplate;
    engine::Template smallBoxTemplate;
    std::vector<engine::Ref<engine::Transform>> deliveryPoints;
    engine::Ref<engine::Transform> spawnParent;            // parent of every new box (scene root when unset)
    std::vector<engine::Ref<ItemPackagingBox>> itemBoxes;  // registration order

    // One filled item box at a random delivery point; null (with an error
    // line) when there is no box template.
    static ItemPackagingBox* SpawnDeliveryBox(ItemType itemType, int amount, bool isBigBox);
    static void RegisterItemBox(ItemPackagingBox* itemPackagingBox);
    static void UnregisterItemBox(ItemPackagingBox* itemPackagingBox);
    static const std::vector<engine::Ref<ItemPackagingBox>>& GetItemBoxes();
    // In registry order: boxes not stored in a warehouse compartment (any box
    // with includeStoredItem), usable, holding at least one item.
    static std::vector<ItemPackagingBox*> GetBoxesWithItems(bool includeStoredItem = false);
    // In registry order: boxes not stored, usable, whose item type is None,
    // or that are empty, or of that item type; a typed box must also have a
    // free slot.
    static std::vector<ItemPackagingBox*> GetBoxesToFillWith(ItemType itemType);
    // A uniformly chosen delivery point; null when there is none.
    static engine::Transform* GetRandomDeliveryPoint();
    // boxNameCounter back to 0, then OnDestroyed of every registered item box,
    // last to first.
    static void DestroyAllBoxes();
    // Every registered box outside the shop (or in the locked warehouse) back
    // to a delivery point.
    void ReturnLostBoxes();

    // =====================================================================
    // Furniture boxes (FurnitureDelivery.cpp): the box a placed object is
    // packed into, the registry of those boxes, and their return when lost.
    //
    // CreateFurnitureBox: a copy of furnitureBoxTemplate (the shop's own
    // furniture box, ShelfPackagingBox::DefaultTemplate, when unset) at the
    // object's pose under spawnParent, active, packing the object (carried
    // at once with holdBox), named "PackageBoxShelf" plus boxNameCounter
    // like a delivered box. Null (with an error line) without an object or
    // when the template makes no furniture box.
    //
    // DestroyAllBoxes destroys the furniture boxes after the item boxes (each
    // list last to first), the packed objects with them. The bounds check
    // runs over the furniture boxes after the item boxes, with their own
    // bounds: above y = 8, below y = -1, left of x = -4.35 or right of
    // x = 17.5, and, while the warehouse is locked, inside it (x < 3.5 and
    // -6.5 < z < 1).
    // =====================================================================
    engine::Template furnitureBoxTemplate;
    std::vector<engine::Ref<ShelfPackagingBox>> furnitureBoxes;  // registration order

    static ShelfPackagingBox* CreateFurnitureBox(InteractableObject* obj, bool holdBox);
    static void RegisterFurnitureBox(ShelfPackagingBox* shelfPackagingBox);
    static void UnregisterFurnitureBox(ShelfPackagingBox* shelfPackagingBox);
    static const std::vector<engine::Ref<ShelfPackagingBox>>& GetFurnitureBoxes();
    // The furniture-box parts of DestroyAllBoxes and ReturnLostBoxes.
    void DestroyAllFurnitureBoxes();
    void ReturnLostFurnitureBoxes();
    // =====================================================================

private:
    // Where a box taken off the queue becomes a box at the delivery point.
    void DeliverBox(const DeliveryBox& box);
    void CollectSceneDeliveryPoints();
    void SyncPendingDeliveries() const;
    void RestorePendingDeliveries();
};
