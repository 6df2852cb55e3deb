/*
 * Moves the market percents of items and cards once per new day and sets up and serves the
 * play-event fees. A new day runs trends, then reversion, then history, so reversion works on
 * percents the trends have already moved and history records the final ones. Items are walked by
 * index and cards through ForEachCard, whose running index also encodes border and foil. The
 * percents and fees live in GameState; the manager itself holds only the bounds of the random
 * draws.
 */
#include "checkout/MarketPriceManager.h"

#include <cmath>

#include "cards/MonsterData.h"
#include "core/CheckedList.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "core/MoneyMath.h"
#include "engine/platform/Random.h"
#include "shop/GameDataCatalog.h"

namespace {

// The enum value is the position in the three fee lists and in the catalog's format rows, so
// reordering the formats would mix up their fees.
int FormatIndex(EventFormat format) { return static_cast<int>(format); }

bool HasPriceRecords(CardExpansion expansion) {
    // A new expansion is left alone until it is added here; to revert daily it must also join the
    // list in ApplyDailyChange.
    switch (expansion) {
        case CardExpansion::Velloran:
        case CardExpansion::Destiny:
        case CardExpansion::Ghost:
        case CardExpansion::Cogstride:
        case CardExpansion::Mythwander:
        case CardExpansion::Pawtrade: return true;
        default: return false;
    }
}

// One member of a list, by a uniform draw.
PriceChangeType Pick(std::initializer_list<PriceChangeType> members) {
    // The integer draw excludes its upper bound, so the index runs from 0 to n - 1. The list must
    // not be empty.
    const int n = static_cast<int>(members.size());
    return members.begin()[engine::Random::Range(0, n)];
}

// Calls f(cardIndex, isDestiny, i) for every card of the expansion in the
// order of the daily move: i = 0 .. m x v - 1 (Ghost: twice that, the second
// half being the dimension cards).
template <class F>
void ForEachCard(CardExpansion expansion, F&& f) {
    const int m = static_cast<int>(GameDataCatalog::GetMonsterIdList(expansion).size());
    const int v = GameState::GetCardVariantCount(expansion, true);
    const int half = m * v;
    const int total = expansion == CardExpansion::Ghost ? 2 * half : half;
    // With 3 monsters and 4 variants, half is 12. Ghost then runs i from 0 to 23, and i = 15
    // becomes card 3 with isDestiny set. For other expansions i stays below half, so isDestiny is
    // false, even for the Destiny expansion.
    for (int i = 0; i < total; ++i) {
        const bool isDestiny = i >= half;
        f(isDestiny ? i - half : i, isDestiny, i);
    }
}

bool RarityMatches(PriceChangeType type, MonsterRarity rarity) {
    // The random categories match nothing here, which is why they must be resolved before the
    // trends are applied.
    switch (type) {
        case PriceChangeType::CommonPackCard: return rarity == MonsterRarity::Common;
        case PriceChangeType::RarePackCard: return rarity == MonsterRarity::Rare;
        case PriceChangeType::EpicPackCard: return rarity == MonsterRarity::Epic;
        case PriceChangeType::LegendPackCard: return rarity == MonsterRarity::Legendary;
        default: return false;
    }
}

bool BorderMatches(PriceChangeType type, int border) {
    // Border 0 belongs to no border category; such cards move with a trend only through foil,
    // rarity or element.
    switch (type) {
        case PriceChangeType::FirstEdition: return border == 1;
        case PriceChangeType::SilverBorder: return border == 2;
        case PriceChangeType::GoldBorder: return border == 3;
        case PriceChangeType::ExBorder: return border == 4;
        case PriceChangeType::FullArtBorder: return border == 5;
        default: return false;
    }
}

// The element categories pick monsters of Fire, Earth, Water and Grass.
bool ElementMatches(PriceChangeType type, CardElement element) {
    switch (type) {
        case PriceChangeType::FireElement: return element == CardElement::Fire;
        case PriceChangeType::EarthElement: return element == CardElement::Earth;
        case PriceChangeType::WaterElement: return element == CardElement::Water;
        case PriceChangeType::WindElement: return element == CardElement::Grass;
        default: return false;
    }
}

// A swing of s / 2.5 in a random direction, 40 times in 100.
float Swing(float s) {
    // Of the 40 draws below 40, 20 are even and 20 odd, so each direction has a chance of 20 in
    // 100. With s = 5 the swing is +2 or -2.
    const int d = engine::Random::Range(0, 100);
    if (d >= 40) return 0.0f;
    return d % 2 == 0 ? s / 2.5f : -s / 2.5f;
}

}  // namespace

// --- fees --------------------------------------------------------------------------------

float MarketPriceManager::GetMarketEventFee(EventFormat gameEventFormat) {
    if (gameEventFormat == EventFormat::None) return 0.0f;
    const int i = FormatIndex(gameEventFormat);
    const float base = checked::Get(GameState::EventBaseFees, i, "EventBaseFees");
    const float markup = checked::Get(GameState::EventFeeMarkups, i, "EventFeeMarkups");
    // A base of 10 with a markup of 25 gives 12.5, which rounds to 12.
    return money::RoundWhole(base + base * markup / 100.0f);
}

float MarketPriceManager::GetEventFee(EventFormat gameEventFormat, bool /*preventZero*/) {
    if (gameEventFormat == EventFormat::None) return 0.0f;
    return checked::Get(GameState::EventFees, FormatIndex(gameEventFormat), "EventFees");
}

void MarketPriceManager::SetEventFee(EventFormat gameEventFormat, float price) {
    // Only the player's own fee changes; the base and markup behind the market fee stay.
    checked::Set(GameState::EventFees, FormatIndex(gameEventFormat), price, "EventFees");
}

void MarketPriceManager::InitEventFees() {
    // A stored base fee of format 0 means the fees were set up before (the
    // loader refuses a Standard row whose base fee is 0 for that reason).
    if (checked::Get(GameState::EventBaseFees, 0, "EventBaseFees") != 0.0f) return;
    const GameDataCatalog* catalog = GameDataCatalog::Instance();
    // Without a catalog the base fee stays 0, so the next GameLoadedEvent tries the set-up again.
    if (!catalog) return;
    const auto& formats = catalog->stockItemData.eventFormats;
    for (size_t i = 0; i < formats.size(); ++i) {
        const int index = static_cast<int>(i);
        checked::Set(GameState::EventBaseFees, index, formats[i].baseFee, "EventBaseFees");
        checked::Set(GameState::EventFeeMarkups, index, 0.0f, "EventFeeMarkups");
        // Base and markup must be stored first, because GetMarketEventFee reads them back from the
        // lists.
        checked::Set(GameState::EventFees, index, GetMarketEventFee(static_cast<EventFormat>(index)), "EventFees");
    }
}

// --- the day's move ----------------------------------------------------------------------

PriceChangeType MarketPriceManager::ResolvePriceChangeType(PriceChangeType priceChangeType) {
    using P = PriceChangeType;
    switch (priceChangeType) {
        case P::RandomRarityPackCard:
            return Pick({P::CommonPackCard, P::RarePackCard, P::EpicPackCard, P::LegendPackCard});
        case P::NoneCommonPackCard: return Pick({P::RarePackCard, P::EpicPackCard, P::LegendPackCard});
        case P::RandomElement: return Pick({P::FireElement, P::EarthElement, P::WaterElement, P::WindElement});
        case P::RandomBorder:
            return Pick({P::FirstEdition, P::SilverBorder, P::GoldBorder, P::ExBorder, P::FullArtBorder});
        case P::RandomEffect:
            // The second call ends the recursion, as each group holds only concrete categories.
            // Groups are equally likely but members are not: fire comes up 1 time in 12, gold
            // border 1 in 15.
            return ResolvePriceChangeType(Pick({P::RandomRarityPackCard, P::RandomElement, P::RandomBorder}));
        default: return priceChangeType;
    }
}

void MarketPriceManager::ApplyDailyChange() {
    ApplyDailyTrends();
    ApplyMeanReversion();
    for (CardExpansion e : {CardExpansion::Velloran, CardExpansion::Destiny, CardExpansion::Ghost,
                            CardExpansion::Mythwander, CardExpansion::Cogstride, CardExpansion::Pawtrade})
        ApplyCardMeanReversion(e);
    GameState::RecordDailyItemPriceHistory();
    GameState::RecordDailyCardPriceHistory();
}

void MarketPriceManager::ApplyDailyTrends() {
    const GameEventFormatData row = GameDataCatalog::GetGameEventFormat(GameState::CurrentEventFormat);
    const PriceChangeType rising = ResolvePriceChangeType(row.priceUpType);
    const PriceChangeType falling = ResolvePriceChangeType(row.priceDownType);
    // This comes after the random categories are resolved, so two different random groups can
    // still meet on the same member and end the step here.
    if (rising == falling) return;

    if (const GameDataCatalog* catalog = GameDataCatalog::Instance()) {
        const auto& items = catalog->stockItemData.itemDataList;
        for (size_t i = 0; i < items.size(); ++i) {
            // The list position serves as the item type, so the catalog rows must be in ItemType
            // order.
            const ItemType type = static_cast<ItemType>(i);
            const float r = engine::Random::Range(minChange, maxChange);
            const auto& types = items[i].priceChangeTypes;
            auto has = [&types](PriceChangeType t) {
                for (PriceChangeType x : types)
                    if (x == t) return true;
                return false;
            };
            // An item in both categories moves up.
            if (has(rising))
                GameState::AddItemMarketPercent(type, r);
            else if (has(falling))
                GameState::AddItemMarketPercent(type, -r);
            // Items in neither category can swing too. An item rising by r = 5 ends up 3, 5 or 7
            // points higher, before clamping.
            if (const float swing = Swing(r); swing != 0.0f) GameState::AddItemMarketPercent(type, swing);
        }
    }

    const CardExpansion expansion = GameState::CurrentEventExpansion;
    ApplyCardTrend(expansion, rising, true);
    ApplyCardTrend(expansion, falling, false);
    // Destiny and Ghost follow a Velloran event with the same resolved categories, but each card
    // gets its own draws.
    if (expansion == CardExpansion::Velloran) {
        ApplyCardTrend(CardExpansion::Destiny, rising, true);
        ApplyCardTrend(CardExpansion::Destiny, falling, false);
        ApplyCardTrend(CardExpansion::Ghost, rising, true);
        ApplyCardTrend(CardExpansion::Ghost, falling, false);
    }
}

void MarketPriceManager::ApplyCardTrend(CardExpansion expansionType, PriceChangeType priceChangeType, bool isIncrease) {
    if (!HasPriceRecords(expansionType)) return;
    const int v = GameState::GetCardVariantCount(expansionType, true);
    const int w = GameState::GetCardVariantCount(expansionType, false);
    ForEachCard(expansionType, [&](int cardIndex, bool isDestiny, int i) {
        const MonsterData* monster =
            GameDataCatalog::GetMonsterData(GameState::GetCardMonsterType(cardIndex, expansionType));
        // Variants run through all borders without foil, then all borders with foil. With w = 6
        // and v = 12, i = 20 gives border 2 and, as 20 % 12 = 8 is at least 6, foil.
        const int border = i % w;
        const bool foil = i % v >= w;
        bool direct = BorderMatches(priceChangeType, border) || (priceChangeType == PriceChangeType::Foil && foil) ||
                      (priceChangeType == PriceChangeType::NonFoil && !foil);
        if (monster && RarityMatches(priceChangeType, monster->rarity)) direct = true;
        const float r = engine::Random::Range(minChange, maxChange);
        float e = r;
        // Several matches still move the card once per call. Unlike an item, a card that fits both
        // the rising and the falling category takes both moves, since each has its own call.
        if (direct || (monster && ElementMatches(priceChangeType, monster->element))) {
            e = isIncrease ? r : -r;
            GameState::AddCardMarketPercent(cardIndex, expansionType, isDestiny, e);
        }
        // Cards outside the category swing as well, and the rising and falling calls each roll, so
        // a card can swing twice in a day.
        if (const float swing = Swing(e); swing != 0.0f)
            GameState::AddCardMarketPercent(cardIndex, expansionType, isDestiny, swing);
    });
}

float MarketPriceManager::ReversionStep(float p) const {
    // Percents from -25 to 25 return 0 without using a random draw.
    if (p > 25.0f) {
        const int n = engine::Random::Range(0, 100);
        // The percent is also the chance: p = 60 passes for n = 0 to 59, 60 times in 100, and the
        // step lies between 5 and about -28.6. From 100 up it always passes.
        if (std::fabs(p) > static_cast<float>(n)) return engine::Random::Range(minReversion, -p / 2.1f);
    } else if (p < -25.0f) {
        const int n = engine::Random::Range(0, 100);
        // For p = -42 the chance is 42 in 100 and the step lies between 5 and 20.
        if (std::fabs(p) > static_cast<float>(n)) return engine::Random::Range(minReversion, std::fabs(p) / 2.1f);
    }
    return 0.0f;
}

void MarketPriceManager::ApplyMeanReversion() {
    for (size_t i = 0; i < GameState::ItemMarketPercents.size(); ++i) {
        const float step = ReversionStep(GameState::ItemMarketPercents[i]);
        if (step != 0.0f) GameState::AddItemMarketPercent(static_cast<ItemType>(i), step);
    }
}

void MarketPriceManager::ApplyCardMeanReversion(CardExpansion expansionType) {
    if (!HasPriceRecords(expansionType)) return;
    ForEachCard(expansionType, [&](int cardIndex, bool isDestiny, int) {
        // The percent is read just before its own step, so it includes the day's trends and
        // swings.
        const float step = ReversionStep(GameState::GetCardMarketPercent(cardIndex, expansionType, isDestiny));
        if (step != 0.0f) GameState::AddCardMarketPercent(cardIndex, expansionType, isDestiny, step);
    });
}

// --- events ------------------------------------------------------------------------------

void MarketPriceManager::OnEnable() {
    EventBus::AddListener(EventDelegate<GameLoadedEvent>(this, &MarketPriceManager::OnGameLoaded));
    EventBus::AddListener(EventDelegate<NewDayStartedEvent>(this, &MarketPriceManager::OnNewDayStarted));
}

void MarketPriceManager::OnDisable() {
    // These must name the same object and methods as OnEnable; a listener added there needs its
    // removal here.
    EventBus::RemoveListener(EventDelegate<GameLoadedEvent>(this, &MarketPriceManager::OnGameLoaded));
    EventBus::RemoveListener(EventDelegate<NewDayStartedEvent>(this, &MarketPriceManager::OnNewDayStarted));
}

void MarketPriceManager::OnGameLoaded(const GameLoadedEvent&) { InitEventFees(); }

// Each event moves the market once, with no check of the day, so it must be sent once per day.
void MarketPriceManager::OnNewDayStarted(const NewDayStartedEvent&) { ApplyDailyChange(); }
