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
// is not saved.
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
#include "shop/ItemType.h"
#include "shop/PartInfo.h"
#include "shop/RestockData.h"

class GameLoadedEvent;

class RestockDeliveryManager : public NewSingleton<RestockDeliveryManager> {
    ENGINE_COMPONENT(RestockDeliveryManager)

    static constexpr int kBigBoxCapacity = 64;
    static constexpr int kSmallBoxCapacity = 32;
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
    // capacity (64 or 32); 0 for an item without a cell size.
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

private:
    // Where a box taken off the queue becomes a box at the delivery point.
    void DeliverBox(const DeliveryBox& box);
};
