// The draws of a trade: swap or sale, the customer's card, its ask price,
// the card a swapping customer wants, and how likely an offer is accepted.
#include <algorithm>
#include <cmath>
#include <vector>

#include "cards/PokerTrade.h"
#include "core/GameState.h"
#include "core/MoneyMath.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "shop/GameDataCatalog.h"

namespace {

// A uniform integer a..b, both ends included.
int RandInt(int a, int b) { return engine::Random::Range(a, b + 1); }

int Reached(int shopLevel, ItemType pack) { return shopLevel >= GameDataCatalog::GetRequiredLevelOfItem(pack) ? 1 : 0; }

// Cards of the expansion: its monsters times the variants with foil.
int CardCount(CardExpansion expansion) {
    return static_cast<int>(GameDataCatalog::GetMonsterIdList(expansion).size()) *
           GameState::GetCardVariantCount(expansion, true);
}

// Today's market price of every card of the expansion with that flag, by
// index (one lookup each instead of one per roll).
void FillPrices(std::vector<float>& prices, int n, CardExpansion expansion, bool isDestiny) {
    prices.resize(static_cast<size_t>(n));
    for (int j = 0; j < n; ++j) prices[size_t(j)] = GameState::GetCardMarketPriceAt(j, expansion, isDestiny);
}

}  // namespace

bool PokerTrade::RollIsSwap(int shopLevel) { return RandInt(0, 99) < std::min(shopLevel, 40); }

PokerTrade::CardTiers PokerTrade::TiersAt(int L) {
    const int rare = Reached(L, ItemType::RareCardPack);
    const int epic = Reached(L, ItemType::EpicCardPack);
    const int legend = Reached(L, ItemType::LegendaryCardPack);
    const int dBasic = Reached(L, ItemType::DestinyBasicCardPack);
    const int dRare = Reached(L, ItemType::DestinyRareCardPack);
    const int dEpic = Reached(L, ItemType::DestinyEpicCardPack);
    const int dLegend = Reached(L, ItemType::DestinyLegendaryCardPack);
    CardTiers tiers;
    tiers.T = 1 + rare + epic + 2 * legend + dBasic + dRare + dEpic + 2 * dLegend;
    tiers.F = legend + dBasic + dRare + dEpic + dLegend;
    tiers.D = 15 * dBasic + 10 * dRare + 10 * dEpic + 15 * dLegend;
    return tiers;
}

std::optional<CardData> PokerTrade::RollCustomerCard(int shopLevel) {
    const CardTiers tiers = TiersAt(shopLevel);
    CardExpansion expansion = CardExpansion::Velloran;
    if (RandInt(0, 249) < tiers.T)
        expansion = CardExpansion::Ghost;
    else if (RandInt(0, 99) < tiers.D)
        expansion = CardExpansion::Destiny;
    const int n = CardCount(expansion);
    if (n <= 0) {
        engine::Log::Warning("PokerTrade: the expansion " + GameDataCatalog::GetExpansionName(expansion) +
                             " has no monsters; the customer has no card to trade");
        return std::nullopt;
    }
    const int index = RandInt(0, n - 1);
    const bool isGhost = expansion == CardExpansion::Ghost;
    const bool isDestiny = isGhost && RandInt(0, 99) < 50;
    CardData card = GameState::MakeCardData(index, expansion, isDestiny);
    if (isGhost) card.isFoil = RandInt(0, 99) < tiers.F;
    return card;
}

float PokerTrade::RollAskFactor(float m) {
    struct Step {
        float above, low, high;
    };
    static constexpr Step kSteps[] = {{10.0f, 0.0f, 0.03f},    {20.0f, 0.0f, 0.04f},    {100.0f, 0.01f, 0.05f},
                                      {300.0f, 0.01f, 0.06f},  {500.0f, 0.01f, 0.08f},  {1000.0f, 0.01f, 0.10f},
                                      {2000.0f, 0.02f, 0.11f}, {5000.0f, 0.03f, 0.12f}, {8000.0f, 0.03f, 0.12f}};
    float factor = std::clamp(engine::Random::Range(0.6f, 1.3f), 0.7f, 1.2f);
    for (const Step& step : kSteps)
        if (m > step.above) factor += engine::Random::Range(step.low, step.high);
    return factor;
}

std::optional<CardData> PokerTrade::FindWantedCard(const CardData& offer) {
    const CardExpansion e = offer.expansionType;
    const bool isGhost = e == CardExpansion::Ghost;
    const float u = GameState::GetCardMarketPrice(offer);
    const int i = GameState::GetCardIndex(offer);
    bool d = offer.isDestiny;
    if (isGhost && RandInt(0, 99) < 50) d = true;
    const int n = CardCount(e);
    if (n <= 0) {
        engine::Log::Warning("PokerTrade: the expansion " + GameDataCatalog::GetExpansionName(e) +
                             " has no monsters; the customer wants no card");
        return std::nullopt;
    }

    static thread_local std::vector<float> prices;
    FillPrices(prices, n, e, d);
    int taken = -1;
    for (int pass = 0; pass < 2 && taken < 0; ++pass) {
        const int takeBelow = pass == 0 ? 24 : 14;
        for (int j = 0; j < n; ++j) {
            const float p = prices[size_t(j)];
            if (!(0.75f * u <= p && p < 1.5f * u) || j == i) continue;
            if (pass == 0 && GameState::GetCardAlbumCountAt(j, e, d) < 1) continue;
            if (RandInt(0, 99) <= takeBelow) {
                taken = j;
                break;
            }
        }
    }
    if (taken >= 0) {
        const CardData card = GameState::MakeCardData(taken, e, d);
        if (!IsSameCard(card, offer)) return card;
    }

    // Random rolls, bounded: the dearest card of an expansion has no card
    // of 0.35..2 x its price and still ends.
    const bool rollFlag = isGhost ? !d : d;
    if (rollFlag != d) FillPrices(prices, n, e, rollFlag);
    int k = 0;
    for (int roll = 0; roll < kMaxWantedRolls; ++roll) {
        k = RandInt(0, n - 1);
        const float p = prices[size_t(k)];
        if (0.35f * u <= p && p < 2.0f * u && k != i) break;
    }
    return GameState::MakeCardData(k, e, rollFlag);
}

int PokerTrade::AcceptChance(float c, float a, float m, int n, float lastOffer) {
    // An ask of 0.01 or less: every offer reaches it (and the ratio below
    // would divide by zero).
    if (a <= 0.01f) return 100;
    const float r = (c - a) / a;
    // A huge offer against a tiny ask is held to a bound, so the additions
    // below cannot overflow (any chance from 100 up accepts alike).
    int chance = std::clamp(money::RoundToInt((r + 1.0f) * 100.0f), -100000, 100000);
    if (r < -0.5f)
        chance -= RandInt(45, 74);
    else if (r < -0.4f)
        chance -= RandInt(35, 64);
    else if (r < -0.3f)
        chance -= RandInt(25, 54);
    else if (r < -0.2f)
        chance -= RandInt(15, 34);
    else if (r < -0.1f)
        chance -= RandInt(5, 14);
    if (c > m) chance += RandInt(5, 14);
    if (c < m) chance -= RandInt(5, 14);
    if (n > 0) chance -= RandInt(5 * n, 15 * n - 1);
    if (n >= 1 && c <= lastOffer) chance -= RandInt(10 * n, 25 * n - 1);
    if (c >= a - 0.01f) chance = 100;
    return chance;
}

bool PokerTrade::IsSameCard(const CardData& a, const CardData& b) {
    return a.expansionType == b.expansionType && a.monsterType == b.monsterType && a.GetBorder() == b.GetBorder() &&
           a.isFoil == b.isFoil && a.isDestiny == b.isDestiny;
}
