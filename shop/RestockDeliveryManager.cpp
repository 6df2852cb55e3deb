/*
 * Queues paid restock orders, hands them out box by box, and creates the base prices that item and
 * card prices are computed from. Each frame Update takes at most one box off the queue and passes
 * it to DeliverBox, and at longer intervals it starts the search for lost boxes. Prices and the
 * pending queue live in GameState, so the getters only combine stored base values with a percent.
 * A GameLoadedEvent fills in missing prices and then rebuilds the queue, so GameState must already
 * hold the loaded game when that event is raised.
 */
#include "shop/RestockDeliveryManager.h"

#include <algorithm>
#include <cmath>

#include "core/CheckedList.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "core/MoneyMath.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "shop/GameDataCatalog.h"

namespace {

float R(float lo, float hi) { return engine::Random::Range(lo, hi); }

// Generation state of one item during GeneratePriceTables.
enum class Priced : char { NotYet, Busy, Done };

// Prices item i and, through recursion, the item it links to. The state table is shared by the
// whole pass, so an item reached early through a link is not priced again when the outer loop gets
// to it.
void GenerateItemPrices(int i, const std::vector<PartInfo>& items, std::vector<Priced>& state) {
    if (state[size_t(i)] != Priced::NotYet) return;
    // Marked before the recursive call so that items linking to each other in a circle cannot
    // recurse forever: the inner call finds Busy and returns.
    state[size_t(i)] = Priced::Busy;
    // Only entries still at exactly 0 are generated; a list restored shorter
    // than the item table has no entry to fill.
    if (!checked::InRange(GameState::ItemBaseCosts, i) || !checked::InRange(GameState::ItemBaseMarketPrices, i) ||
        GameState::ItemBaseCosts[size_t(i)] != 0.0f) {
        state[size_t(i)] = Priced::Done;
        return;
    }
    const PartInfo& info = items[size_t(i)];
    const ItemType linked = info.linkedItemType;
    // The link is used to index both items and state, so it has to lie within the table as well as
    // be a valid type.
    const bool hasLink = IsValidItemType(linked) && static_cast<size_t>(linked) < items.size();
    // The item a box links to is priced first, wherever it stands in the table.
    if (hasLink) GenerateItemPrices(static_cast<int>(linked), items, state);

    // The draw starts below the clamp's lower limit, which makes exactly 1.0 a frequent result: a
    // draw of 0.95 becomes 1.0, while 1.2 stays. The generated cost is therefore never under
    // info.baseCost for a positive base cost.
    float baseCost = info.baseCost * std::clamp(R(0.9f, 1.3f), 1.0f, 1.3f);
    GameState::ItemBaseCosts[size_t(i)] = baseCost;
    if (hasLink) {
        // Replaces the cost stored just above with one based on eight linked items. With a linked
        // unit cost of 2.00 and a draw of 1.1 the box costs 2.00 * 8 * 1.1 = 17.60; a draw of 1.18
        // is cut to 1.15.
        baseCost = GameState::GetItemUnitCost(linked) * 8.0f * std::clamp(R(0.9f, 1.2f), 1.0f, 1.15f);
        GameState::ItemBaseCosts[size_t(i)] = baseCost;
    }
    const float reference = hasLink ? GameState::GetItemMarketPrice(linked) * 8.0f : baseCost;
    const float lo = info.marketMultiplierMin;
    const float hi = info.marketMultiplierMax;
    // A minimum of 0 means that no range is given, and the maximum is then ignored too. A cost of
    // 10 with a draw of 2.0 gives a market price of 20.
    const float factor = lo == 0.0f ? R(1.5f, 3.0f) : R(lo, hi);
    GameState::ItemBaseMarketPrices[size_t(i)] = reference * factor;
    state[size_t(i)] = Priced::Done;
}

// Rarity bonus g of the card price draw.
float RarityBonus(MonsterRarity rarity) {
    switch (rarity) {
        case MonsterRarity::Rare: return 0.1f;
        case MonsterRarity::Epic: return 0.2f;
        case MonsterRarity::Legendary: return 0.5f;
        default: return 0.0f;  // Common and SuperLegend
    }
}

// The price starts as a draw from g + low to g + high, times factor, with g from RarityBonus. A
// Rare non-foil Base card draws 0.2 to 1.3 and is scaled by 0.2, giving 0.04 to 0.26.
struct PriceRow {
    float low, high, factor;
};
// By border Base .. FullArt: non-foil, foil.
constexpr PriceRow kCardPriceRows[6][2] = {
    {{0.1f, 1.2f, 0.2f}, {0.2f, 1.2f, 5.0f}},    {{0.2f, 1.2f, 1.0f}, {0.3f, 1.2f, 10.0f}},
    {{0.3f, 1.2f, 2.5f}, {0.4f, 1.2f, 30.0f}},   {{0.4f, 1.2f, 5.0f}, {0.5f, 1.2f, 100.0f}},
    {{0.5f, 1.3f, 15.0f}, {0.6f, 1.3f, 500.0f}}, {{0.6f, 1.4f, 50.0f}, {0.65f, 1.4f, 1500.0f}},
};

}  // namespace

// --- orders -----------------------------------------------------------------------------

void RestockDeliveryManager::QueueDelivery(const RestockData& restockData, int count) {
    if (count <= 0) {
        engine::Log::Warningf("[RestockDeliveryManager] order of {} boxes of '{}' refused", count,
                              ItemTypeName(restockData.itemType));
        return;
    }
    RestockDeliveryManager* manager = Instance();
    if (!manager) return;
    // Both lists grow together, since an order and its box count are matched by index alone.
    manager->orderQueue.push_back(restockData);
    manager->orderBoxCounts.push_back(count);
    manager->SyncPendingDeliveries();
}

std::optional<RestockDeliveryManager::DeliveryBox> RestockDeliveryManager::TakeNextDeliveryBox(float deltaTime) {
    if (orderQueue.empty()) return std::nullopt;
    // The timer stands still while the queue is empty, as the return above comes first. At 0.016 s
    // per frame the first frame gives 0.016, too little, and the second 0.032, which releases a
    // box.
    deliveryTimer += deltaTime;
    if (deliveryTimer < deliveryInterval) return std::nullopt;
    const RestockData& order = orderQueue.front();
    // Copied out before the erase below, because order refers to the front element and would
    // dangle once that is removed.
    DeliveryBox box{order.itemType, GetItemsPerBox(order.itemType, order.isBigBox), order.isBigBox};
    if (--orderBoxCounts.front() <= 0) {
        orderQueue.erase(orderQueue.begin());
        orderBoxCounts.erase(orderBoxCounts.begin());
    }
    // Time beyond the interval is dropped, not carried over, so a long frame does not cause a
    // burst of boxes afterwards.
    deliveryTimer = 0.0f;
    SyncPendingDeliveries();
    return box;
}

void RestockDeliveryManager::Update() {
    const float dt = engine::Time::deltaTime();
    if (std::optional<DeliveryBox> box = TakeNextDeliveryBox(dt)) DeliverBox(*box);
    boundsCheckTimer += dt;
    // Runs whether or not orders are waiting, because boxes already delivered can get lost at any
    // time.
    if (boundsCheckTimer > kBoundsCheckInterval) {
        boundsCheckTimer = 0.0f;
        ReturnLostBoxes();
    }
}

// --- price getters ------------------------------------------------------------------------

int RestockDeliveryManager::CountItemsPerBox(const PartInfo& info, bool isBigBox) {
    const float x = info.cellSize.x, y = info.cellSize.y, z = info.cellSize.z;
    // Written as a negated test so that NaN is refused along with zero and negative sizes; the
    // isfinite tests then catch infinity. The divisions below rely on this.
    if (!(x > 0.0f && y > 0.0f && z > 0.0f) || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return 0;
    const float h = isBigBox ? 2.0f : 1.0f;
    // Each factor is rounded on its own, so one oversized dimension empties the box: a cell 8 wide
    // gives 4 / 8 = 0.5, which rounds to 0. A 1 x 1 x 0.5 cell in a small box gives 4 * 8 * 2 =
    // 64, or 32 if double height.
    const long long columns = money::RoundToInt(4.0f / x);
    const long long rows = money::RoundToInt(8.0f / y);
    const long long layers = info.isDoubleHeight ? money::RoundToInt(h / (2.0f * z)) : money::RoundToInt(h / z);
    const long long n = columns * rows * layers;
    // Limited before the cast so that the count fits an int.
    return n > 1'000'000'000LL ? 1'000'000'000 : static_cast<int>(n);
}

int RestockDeliveryManager::GetItemsPerBox(ItemType itemType, bool isBigBox) {
    const int n = CountItemsPerBox(GameDataCatalog::GetItemData(itemType), isBigBox);
    // With the shipped capacity of 32, a small box whose cell size allows 64 items holds 32.
    return std::min(n, isBigBox ? GameDataCatalog::BigBoxCapacity() : GameDataCatalog::SmallBoxCapacity());
}

float RestockDeliveryManager::GetUnitCost(ItemType itemType) {
    const float c = checked::Get(GameState::ItemBaseCosts, static_cast<int>(itemType), "ItemBaseCosts");
    const float p = checked::Get(GameState::ItemMarketPercents, static_cast<int>(itemType), "ItemMarketPercents");
    // A base cost of 10.00 at 5 percent gives 10.50; a negative percent lowers it. Rounding comes
    // last, so the stored base cost keeps its fractions of a cent.
    return money::RoundCents(c + c * (p / 100.0f));
}

float RestockDeliveryManager::GetMarketPrice(ItemType itemType) {
    const float m = checked::Get(GameState::ItemBaseMarketPrices, static_cast<int>(itemType), "ItemBaseMarketPrices");
    const float p = checked::Get(GameState::ItemMarketPercents, static_cast<int>(itemType), "ItemMarketPercents");
    return money::RoundCents(m + m * (p / 100.0f));
}

float RestockDeliveryManager::GetMarketPriceAtPercent(ItemType itemType, float percent) {
    const float m = checked::Get(GameState::ItemBaseMarketPrices, static_cast<int>(itemType), "ItemBaseMarketPrices");
    // Same arithmetic as GetMarketPrice with the percent supplied by the caller; 0 gives the base
    // price rounded to cents.
    return money::RoundCents(m + (percent / 100.0f) * m);
}

// --- price tables ----------------------------------------------------------------------------

void RestockDeliveryManager::GeneratePriceTables() {
    const GameDataCatalog* catalog = GameDataCatalog::Instance();
    if (!catalog) return;
    const std::vector<PartInfo>& items = catalog->stockItemData.itemDataList;
    std::vector<Priced> state(items.size(), Priced::NotYet);
    for (size_t i = 0; i < items.size(); ++i) GenerateItemPrices(static_cast<int>(i), items, state);

    // Has to follow the item loop so that the first history record contains the new prices. The
    // flag keeps later loads from recording again.
    if (!GameState::ItemPriceHistoryStarted) {
        GameState::RecordDailyItemPriceHistory();
        GameState::ItemPriceHistoryStarted = true;
    }

    for (CardExpansion expansion : {CardExpansion::Velloran, CardExpansion::Destiny, CardExpansion::Ghost,
                                    CardExpansion::Mythwander, CardExpansion::Cogstride, CardExpansion::Pawtrade})
        GenerateCardBasePrices(expansion);

    if (!GameState::CardPriceHistoryStarted) {
        GameState::RecordDailyCardPriceHistory();
        GameState::CardPriceHistoryStarted = true;
    }
}

void RestockDeliveryManager::GenerateCardBasePrices(CardExpansion expansion) {
    const int n = static_cast<int>(GameDataCatalog::GetMonsterIdList(expansion).size());
    const int V = GameState::GetCardVariantCount(expansion, true);
    const int B = GameState::GetCardVariantCount(expansion, false);
    const bool ghost = expansion == CardExpansion::Ghost;
    // Ghost has two runs of n * V cards: the first not Destiny, the second Destiny, each indexed
    // from 0. With n * V = 120, i = 125 is Destiny card 5.
    const int count = n * V * (ghost ? 2 : 1);
    for (int i = 0; i < count; ++i) {
        const bool isDestiny = ghost && i >= n * V;
        const int index = isDestiny ? i - n * V : i;
        // A card priced before keeps its base price for the life of the save.
        // The test reads the price at percent 0, so a cheap card whose market
        // price rounds to 0 on a bad market day is not priced anew.
        if (GameState::GetCardMarketPriceAtPercent(index, expansion, isDestiny, 0.0f) != 0.0f) continue;

        const MonsterType monster = GameState::GetCardMonsterType(index, expansion);
        const MonsterData* data = GameDataCatalog::GetMonsterData(monster);
        const MonsterRarity rarity = data ? data->rarity : MonsterRarity::Common;
        CardData card;
        card.expansionType = expansion;
        card.monsterType = monster;
        card.borderType = i % B;
        // Within a monster's V variants the first B are non-foil and the rest foil. With B = 6 and
        // V = 12, i = 20 is variant 8, so foil, with border 20 % 6 = 2.
        card.isFoil = (i % V) >= B;
        card.isDestiny = isDestiny;

        // Indexes kCardPriceRows, so it must stay within 0 to 5.
        const int b = static_cast<int>(card.GetBorder());
        const float g = RarityBonus(rarity);
        const PriceRow& row = kCardPriceRows[b][card.isFoil ? 1 : 0];
        float price = R(g + row.low, g + row.high) * row.factor;
        // From the fourth border up, rarity also multiplies the price, on top of the bonus already
        // in the draw.
        if (b >= 3) {
            if (rarity == MonsterRarity::Rare)
                price *= R(1.0f, 1.25f);
            else if (rarity == MonsterRarity::Epic)
                price *= R(1.25f, 1.5f);
            else if (rarity == MonsterRarity::Legendary)
                price *= R(1.5f, 2.0f);
        }
        if (expansion == CardExpansion::Destiny)
            price *= R(1.2f, 1.5f);
        else if (ghost)
            price *= R(2.8f, 3.2f);
        // Added after all multipliers, so the expansion factor does not enlarge it. A Legendary
        // card at b = 5 gains 6 * 0.5 = 3.0, varied to between 2.7 and 3.3.
        const float steps = static_cast<float>(b + 1);
        if (rarity == MonsterRarity::Rare)
            price += steps * 0.1f * R(0.5f, 1.5f);
        else if (rarity == MonsterRarity::Epic)
            price += steps * 0.3f * R(0.7f, 1.3f);
        else if (rarity == MonsterRarity::Legendary)
            price += steps * 0.5f * R(0.9f, 1.1f);
        // Stored under the same index, expansion and Destiny flag that the test at the top of the
        // loop reads, which is how a later load recognises the card as priced.
        GameState::SetCardMarketBasePrice(index, expansion, isDestiny, price);
    }
}

// --- lifecycle ------------------------------------------------------------------------------------

void RestockDeliveryManager::OnEnable() {
    EventBus::AddListener(EventDelegate<GameLoadedEvent>(this, &RestockDeliveryManager::OnGameLoadedEvent));
}

void RestockDeliveryManager::OnDisable() {
    // Built from the same object and method as in OnEnable, so that it denotes the listener added
    // there.
    EventBus::RemoveListener(EventDelegate<GameLoadedEvent>(this, &RestockDeliveryManager::OnGameLoadedEvent));
}

void RestockDeliveryManager::OnGameLoadedEvent(const GameLoadedEvent&) {
    GeneratePriceTables();
    RestorePendingDeliveries();
}
