// Item stock, purchase costs, selling prices and market percents.
#include <algorithm>
#include <cmath>

#include "core/CheckedList.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "shop/RestockDeliveryManager.h"

namespace {

// The enum value is itself the position in each per-item list, so reordering ItemType would attach
// stock, costs and prices to other items.
int Index(ItemType itemType) { return static_cast<int>(itemType); }

float ClampPercent(float percent) {
    if (percent < GameState::kMarketPercentMin) percent = GameState::kMarketPercentMin;
    if (percent > GameState::kMarketPercentMax) percent = GameState::kMarketPercentMax;
    return percent;
}

// An average that can stand: not negative, not above five times today's
// market price, a finite number.
bool AverageHolds(float average, float market) {
    // The finite test also catches the 0/0 that AddItemStockWithCost can produce. With a market
    // price of 2.00 an average of 10.00 still holds and 10.01 does not.
    return std::isfinite(average) && average >= 0.0f && !(average > 5.0f * market);
}

}  // namespace

// Reading also repairs: a negative stored count is written back as 0. None and a position outside
// the list both count as no stock.
int GameState::GetItemCount(ItemType itemType) {
    if (itemType == ItemType::None) return 0;
    int* count = checked::At(ItemStockCounts, Index(itemType), "ItemStockCounts");
    if (!count) return 0;
    if (*count < 0) *count = 0;
    return *count;
}

void GameState::AddItemCount(ItemType itemType, int amount) {
    int* count = checked::At(ItemStockCounts, Index(itemType), "ItemStockCounts");
    if (!count) return;
    *count += amount;
    if (*count < 0) *count = 0;
}

// The new average weighs the old stock and the delivery by their counts: 10 items at 2.00 plus 30
// at 3.00 give 110 / 40 = 2.75. Adding nothing to an empty stock gives 0/0, which AverageHolds
// rejects, so the unit cost is stored instead.
void GameState::AddItemStockWithCost(ItemType itemType, int addItemCount, float unitCost) {
    if (itemType == ItemType::None) return;
    const int n = GetItemCount(itemType);
    const float a = GetItemAverageCost(itemType);
    const float k = static_cast<float>(addItemCount);
    float average = (k * unitCost + a * static_cast<float>(n)) / static_cast<float>(addItemCount + n);
    if (!AverageHolds(average, GetItemMarketPrice(itemType))) average = GetItemUnitCost(itemType);
    checked::Set(ItemAverageCosts, Index(itemType), average, "ItemAverageCosts");
    // Must come last, since the average above needs the count from before the delivery.
    AddItemCount(itemType, addItemCount);
}

// A stored average that does not hold is replaced only in the result; the list keeps its value.
float GameState::GetItemAverageCost(ItemType itemType) {
    if (itemType == ItemType::None) return 0.0f;
    const float x = checked::Get(ItemAverageCosts, Index(itemType), "ItemAverageCosts");
    return AverageHolds(x, GetItemMarketPrice(itemType)) ? x : GetItemUnitCost(itemType);
}

// With preventZero an unset price falls back to the average cost and then to the market price.
// Without it the stored value is returned as it is, so a caller can tell that no price has been
// set.
float GameState::GetItemPrice(ItemType itemType, bool preventZero) {
    if (itemType == ItemType::None) return 0.0f;
    float p = checked::Get(ItemPrices, Index(itemType), "ItemPrices");
    if (p <= 0.0f && preventZero) {
        p = GetItemAverageCost(itemType);
        if (p <= 0.0f) return GetItemMarketPrice(itemType);
    }
    return p;
}

void GameState::SetItemPrice(ItemType itemType, float price) {
    checked::Set(ItemPrices, Index(itemType), price, "ItemPrices");
    // Raised after the store is written, so a listener that reads the price back gets the new one.
    EventBus::Raise<ItemPriceChangedEvent>(itemType, price);
}

float GameState::GetItemMarketPrice(ItemType itemType) {
    return itemType == ItemType::None ? 0.0f : RestockDeliveryManager::GetMarketPrice(itemType);
}

float GameState::GetItemUnitCost(ItemType itemType) {
    return itemType == ItemType::None ? 0.0f : RestockDeliveryManager::GetUnitCost(itemType);
}

float GameState::GetItemMarketPriceAtPercent(ItemType itemType, float percent) {
    return itemType == ItemType::None ? 0.0f : RestockDeliveryManager::GetMarketPriceAtPercent(itemType, percent);
}

void GameState::AddItemMarketPercent(ItemType itemType, float percentChange) {
    float* percent = checked::At(ItemMarketPercents, Index(itemType), "ItemMarketPercents");
    // Change beyond a limit is lost, not carried over: a later move the other way starts from the
    // limit.
    if (percent) *percent = ClampPercent(*percent + percentChange);
}

void GameState::RecordDailyItemPriceHistory() {
    for (size_t i = 0; i < ItemMarketPercents.size(); ++i) {
        PriceHistory* entry = checked::At(ItemPriceHistories, static_cast<long long>(i), "ItemPriceHistories");
        if (!entry) continue;
        // The history is optional, so an entry that has none gets an empty one before the first
        // value is added.
        std::vector<float>& history = entry->history ? *entry->history : entry->history.emplace();
        history.push_back(ItemMarketPercents[i]);
        TrimPriceHistory(history);
    }
}
