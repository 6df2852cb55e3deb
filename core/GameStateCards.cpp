// The card collection, card prices and card market records, the card index
// that addresses every card list, the value score and the display name.
#include <algorithm>
#include <iterator>
#include <optional>

#include "core/CheckedList.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "core/MoneyMath.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Log.h"
#include "shop/GameDataCatalog.h"

namespace {

// The four lists of one card family and their names for the checked access.
struct CardFamily {
    // The members are references to the static lists of the store: copying a CardFamily copies no
    // card data, and a write through any copy changes the store itself.
    std::vector<int>& counts;
    std::vector<bool>& collected;
    std::vector<float>& prices;
    std::vector<CardPriceRecord>& market;
    const char* countsName;
    const char* collectedName;
    const char* pricesName;
    const char* marketName;
};

// The suffix is pasted into the four field names and also turned into their text, so a list and
// its logged name cannot drift apart. A new family needs four static fields with exactly these
// prefixes.
#define CARD_FAMILY(Suffix)                                                                                     \
    CardFamily {                                                                                                \
        GameState::CardCounts##Suffix, GameState::CardCollected##Suffix, GameState::CardPrices##Suffix,         \
            GameState::CardMarket##Suffix, "CardCounts" #Suffix, "CardCollected" #Suffix, "CardPrices" #Suffix, \
            "CardMarket" #Suffix                                                                                \
    }

std::optional<CardFamily> FamilyOf(CardExpansion expansion, bool isDestiny) {
    switch (expansion) {
        case CardExpansion::Velloran: return CARD_FAMILY(Velloran);
        case CardExpansion::Destiny: return CARD_FAMILY(Destiny);
        // Ghost is the one expansion that looks at isDestiny. For the others the flag is ignored,
        // so a Velloran card reaches the same lists with either value.
        case CardExpansion::Ghost:
            if (isDestiny) return CARD_FAMILY(GhostDimension);
            return CARD_FAMILY(Ghost);
        case CardExpansion::Cogstride: return CARD_FAMILY(Cogstride);
        case CardExpansion::Mythwander: return CARD_FAMILY(Mythwander);
        case CardExpansion::Pawtrade: return CARD_FAMILY(Pawtrade);
        default: return std::nullopt;
    }
}

#undef CARD_FAMILY

// Every family, in the order of the daily history record.
constexpr std::pair<CardExpansion, bool> kFamilyOrder[] = {
    {CardExpansion::Velloran, false}, {CardExpansion::Destiny, false},   {CardExpansion::Ghost, true},
    {CardExpansion::Ghost, false},    {CardExpansion::Cogstride, false}, {CardExpansion::Mythwander, false},
    {CardExpansion::Pawtrade, false},
};

std::vector<CardFamily> AllFamilies() {
    std::vector<CardFamily> all;
    all.reserve(std::size(kFamilyOrder));
    // The optional is dereferenced without a test, which relies on each expansion in kFamilyOrder
    // having its own case in FamilyOf. An entry added there without a case would dereference an
    // empty optional.
    for (const auto& [expansion, isDestiny] : kFamilyOrder) all.push_back(*FamilyOf(expansion, isDestiny));
    return all;
}

bool IsGhost(CardExpansion expansion) { return expansion == CardExpansion::Ghost; }
// Index entries taken by one monster: 6 borders x 2 foil states, or 1 border x 2 for Ghost. The
// monster at position 3 of a non-Ghost list owns the indexes 36 to 47.
int Stride(CardExpansion expansion) { return IsGhost(expansion) ? 2 : 12; }
// The foil entries fill the second half of a monster's block, so this has to stay half of Stride.
// At position 3 the plain cards are 36 to 41 and the foil cards 42 to 47.
int FoilOffset(CardExpansion expansion) { return IsGhost(expansion) ? 1 : 6; }

// Position of the card's monster in its expansion's list; -1 when missing.
int MonsterPosition(const CardData& card) {
    const std::vector<MonsterType>& ids = GameDataCatalog::GetMonsterIdList(card.expansionType);
    // The position in this list is what card indexes are built from, so reordering the list or
    // inserting in its middle would make stored counts and prices belong to other monsters.
    auto it = std::find(ids.begin(), ids.end(), card.monsterType);
    return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
}

// Where a card operation acts: the card's family and index. Nothing for a
// card without a family (silently: such cards simply have no lists) and for a
// card whose monster is not in its expansion's list (logged: its index would
// alias the first monster's cards).
struct CardSlot {
    CardFamily family;
    int index;
};

std::optional<CardSlot> Locate(const CardData& card, const char* operation) {
    std::optional<CardFamily> family = FamilyOf(card.expansionType, card.isDestiny);
    if (!family) return std::nullopt;
    // This test has to come before GetCardIndex, whose result for a missing monster looks like a
    // valid index.
    if (MonsterPosition(card) < 0) {
        engine::Log::Warningf("[GameState] {}: monster '{}' ({}) is not in the {} monster list; card ignored",
                              operation, MonsterTypeName(card.monsterType), static_cast<int>(card.monsterType),
                              CardExpansionName(card.expansionType));
        return std::nullopt;
    }
    // The index is not compared with the list sizes here; the callers leave that to the checked
    // accessors.
    return CardSlot{*family, GameState::GetCardIndex(card)};
}

// The counterpart of Locate for callers that already hold an index. There is no monster to look
// up, so an index outside the lists passes through and is caught at the checked access.
std::optional<CardSlot> LocateIndex(int index, CardExpansion expansion, bool isDestiny) {
    std::optional<CardFamily> family = FamilyOf(expansion, isDestiny);
    if (!family) return std::nullopt;
    return CardSlot{*family, index};
}

float ClampPercent(float percent) {
    if (percent < GameState::kMarketPercentMin) percent = GameState::kMarketPercentMin;
    if (percent > GameState::kMarketPercentMax) percent = GameState::kMarketPercentMax;
    return percent;
}

void ReduceCount(const CardSlot& slot, int reduceAmount) {
    int* count = checked::At(slot.family.counts, slot.index, slot.family.countsName);
    // Null means the index is outside the count list; there is nothing to reduce then.
    if (!count) return;
    *count -= reduceAmount;
    // The negative count is stored before it is logged and is not corrected: 1 copy reduced by 3
    // leaves -2.
    if (*count < 0)
        engine::Log::Warningf("[GameState] owned copies of card {} in {} went below zero ({})", slot.index,
                              slot.family.countsName, *count);
}

float MarketPriceAt(const CardSlot& slot) {
    const CardPriceRecord* record = checked::At(slot.family.market, slot.index, slot.family.marketName);
    return record ? record->GetMarketPrice() : 0.0f;
}

}  // namespace

// --- identity -------------------------------------------------------------------------------

int GameState::GetCardVariantCount(CardExpansion expansionType, bool includeFoilCount) {
    const int borders = IsGhost(expansionType) ? 1 : 6;
    return includeFoilCount ? borders * 2 : borders;
}

CardBorder GameState::GetCardBorderAtIndex(int borderTypeIndex, CardExpansion expansionType) {
    if (IsGhost(expansionType)) return CardBorder::FullArt;
    // The remainder takes the sign of the left operand in C++, so -1 % 6 is -1; adding 6 turns it
    // into 5 and keeps the cast within 0 to 5.
    int b = borderTypeIndex % 6;
    if (b < 0) b += 6;
    return static_cast<CardBorder>(b);
}

MonsterType GameState::GetCardMonsterType(int index, CardExpansion expansionType) {
    // Negative indexes must be turned away before the division, which truncates toward zero: -1 /
    // 12 is 0 and would name the first monster.
    if (index < 0) return MonsterType::None;
    return checked::Get(GameDataCatalog::GetMonsterIdList(expansionType), index / Stride(expansionType),
                        "monster id list", MonsterType::None);
}

// For example, a foil card with borderType 1 whose monster is at position 3 gets 1 + 12 x 3 + 6 =
// 43. For Ghost the borderType has to be 0, as MakeCardData sets it, because 1 would land on the
// foil entry.
int GameState::GetCardIndex(const CardData& cardData) {
    const int position = MonsterPosition(cardData);
    const int foil = cardData.isFoil ? FoilOffset(cardData.expansionType) : 0;
    if (position < 0) return foil;
    return cardData.borderType + Stride(cardData.expansionType) * position + foil;
}

CardData GameState::MakeCardData(int cardIndex, CardExpansion expansionType, bool isDestiny) {
    CardData card;
    card.expansionType = expansionType;
    card.monsterType = GetCardMonsterType(cardIndex, expansionType);
    // A Ghost index holds only the monster and the foil state: 7 is position 3 (7 / 2) and foil (7
    // % 2 = 1).
    if (IsGhost(expansionType)) {
        card.borderType = 0;
        card.isFoil = cardIndex % 2 >= 1;
    } else {
        // Index 43 gives border 43 % 6 = 1, and 43 % 12 = 7 marks it as foil; with position 43 /
        // 12 = 3 this restores the card that GetCardIndex turned into 43.
        card.borderType = cardIndex % 6;
        card.isFoil = cardIndex % 12 >= 6;
    }
    // The index cannot tell the two Ghost families apart, since both use the same numbering, so
    // the caller's flag is carried over as given.
    card.isDestiny = isDestiny;
    return card;
}

// --- album --------------------------------------------------------------------------------------

int GameState::GetCardAlbumCount(const CardData& cardData) {
    std::optional<CardSlot> slot = Locate(cardData, "GetCardAlbumCount");
    return slot ? checked::Get(slot->family.counts, slot->index, slot->family.countsName) : 0;
}

int GameState::GetCardAlbumCountAt(int index, CardExpansion expansionType, bool isDimensionCard) {
    std::optional<CardSlot> slot = LocateIndex(index, expansionType, isDimensionCard);
    return slot ? checked::Get(slot->family.counts, slot->index, slot->family.countsName) : 0;
}

void GameState::AddCardToAlbum(const CardData& cardData, int addAmount) {
    std::optional<CardSlot> slot = Locate(cardData, "AddCardToAlbum");
    if (!slot) return;
    int* count = checked::At(slot->family.counts, slot->index, slot->family.countsName);
    // Leaving here keeps the two lists in step: a card without a count entry is not marked as
    // collected either.
    if (!count) return;
    *count += addAmount;
    // The flag is set whatever addAmount is, and the removal methods leave it set, so a card stays
    // collected after its last copy is gone.
    checked::Set(slot->family.collected, slot->index, true, slot->family.collectedName);
}

void GameState::RemoveCardFromAlbum(const CardData& cardData, int reduceAmount) {
    if (std::optional<CardSlot> slot = Locate(cardData, "RemoveCardFromAlbum")) ReduceCount(*slot, reduceAmount);
}

void GameState::RemoveCardFromAlbumAt(int index, CardExpansion expansionType, bool isDestiny, int reduceAmount) {
    if (std::optional<CardSlot> slot = LocateIndex(index, expansionType, isDestiny)) ReduceCount(*slot, reduceAmount);
}

int GameState::CountCollectedCards(CardExpansion expansionType, bool isDimensionCard) {
    std::optional<CardFamily> family = FamilyOf(expansionType, isDimensionCard);
    if (!family) return 0;
    // Counts different cards, not copies: owned counts of 3, 0 and 1 give 2.
    return static_cast<int>(std::count_if(family->counts.begin(), family->counts.end(), [](int c) { return c > 0; }));
}

int GameState::CountAllCollectedCards() {
    int total = 0;
    // Family by family, without a list of them (the pack reveal asks once a pack).
    for (const auto& [expansion, isDestiny] : kFamilyOrder) {
        // The temporary CardFamily is gone after this statement, but counts is a reference member
        // bound to a static list, so the reference stays valid. It would dangle if CardFamily held
        // its lists by value.
        const std::vector<int>& counts = FamilyOf(expansion, isDestiny)->counts;
        total += static_cast<int>(std::count_if(counts.begin(), counts.end(), [](int c) { return c > 0; }));
    }
    return total;
}

float GameState::GetAlbumValue(CardExpansion expansionType, bool isDimensionCard) {
    std::optional<CardFamily> family = FamilyOf(expansionType, isDimensionCard);
    if (!family) return 0.0f;
    float value = 0.0f;
    // The count and market lists are separate and may differ in length; entries beyond the shorter
    // one add nothing to the value.
    const size_t n = std::min(family->counts.size(), family->market.size());
    for (size_t i = 0; i < n; ++i)
        if (family->counts[i] != 0) value += family->market[i].GetMarketPrice() * static_cast<float>(family->counts[i]);
    return value;
}

// --- selling prices and market records ---------------------------------------------------------

float GameState::GetCardPrice(const CardData& cardData) {
    std::optional<CardSlot> slot = Locate(cardData, "GetCardPrice");
    return slot ? checked::Get(slot->family.prices, slot->index, slot->family.pricesName) : 0.0f;
}

void GameState::SetCardPrice(const CardData& cardData, float priceSet) {
    if (std::optional<CardSlot> slot = Locate(cardData, "SetCardPrice"))
        checked::Set(slot->family.prices, slot->index, priceSet, slot->family.pricesName);
    // Raised after the store, so a listener that reads the price back through GetCardPrice finds
    // the new one.
    EventBus::Raise<CardPriceSetEvent>(cardData, priceSet);
}

void GameState::SetCardMarketBasePrice(int cardIndex, CardExpansion expansionType, bool isDestiny, float price) {
    std::optional<CardSlot> slot = LocateIndex(cardIndex, expansionType, isDestiny);
    if (!slot) return;
    // Only the base price changes; the record's percent and its history stay as they are.
    if (CardPriceRecord* record = checked::At(slot->family.market, slot->index, slot->family.marketName))
        record->basePrice = price;
}

void GameState::AddCardMarketPercent(int cardIndex, CardExpansion expansionType, bool isDestiny, float percentChange) {
    std::optional<CardSlot> slot = LocateIndex(cardIndex, expansionType, isDestiny);
    if (!slot) return;
    // The sum is clamped, not the change, so the part beyond a limit is lost: at 190 a change of
    // +25 stores 200, and a later -25 gives 175, not 190.
    if (CardPriceRecord* record = checked::At(slot->family.market, slot->index, slot->family.marketName))
        record->percentChange = ClampPercent(record->percentChange + percentChange);
}

float GameState::GetCardMarketPercent(int cardIndex, CardExpansion expansionType, bool isDestiny) {
    std::optional<CardSlot> slot = LocateIndex(cardIndex, expansionType, isDestiny);
    if (!slot) return 0.0f;
    const CardPriceRecord* record = checked::At(slot->family.market, slot->index, slot->family.marketName);
    // 0 is also an ordinary percent, so a caller cannot tell a missing record from a card whose
    // market has not moved.
    return record ? record->percentChange : 0.0f;
}

const std::vector<float>* GameState::GetCardPriceHistory(int cardIndex, CardExpansion expansionType, bool isDestiny) {
    std::optional<CardSlot> slot = LocateIndex(cardIndex, expansionType, isDestiny);
    if (!slot) return nullptr;
    const CardPriceRecord* record = checked::At(slot->family.market, slot->index, slot->family.marketName);
    // This points at the live list in the store, not at a copy. It shows entries added later, and
    // it can dangle once the market list is rebuilt or resized, so it should not be held. A list
    // that exists but is empty gives a non-null pointer.
    return record && record->percentHistory ? &*record->percentHistory : nullptr;
}

float GameState::GetCardMarketPrice(const CardData& cardData) {
    std::optional<CardSlot> slot = Locate(cardData, "GetCardMarketPrice");
    return slot ? MarketPriceAt(*slot) : 0.0f;
}

float GameState::GetCardMarketPrice(int index, CardExpansion expansionType, bool isDestiny) {
    std::optional<CardSlot> slot = LocateIndex(index, expansionType, isDestiny);
    return slot ? MarketPriceAt(*slot) : 0.0f;
}

float GameState::GetCardMarketPriceAtPercent(int index, CardExpansion expansionType, bool isDestiny, float percent) {
    std::optional<CardSlot> slot = LocateIndex(index, expansionType, isDestiny);
    if (!slot) return 0.0f;
    // The given percent is used for this one answer; the record is only read and keeps its own
    // percent.
    const CardPriceRecord* record = checked::At(slot->family.market, slot->index, slot->family.marketName);
    return record ? record->GetPriceAtPercent(percent) : 0.0f;
}

void GameState::RecordDailyCardPriceHistory() {
    // No date is checked here: each call adds one entry to every record, so it has to run once per
    // game day for an entry to stand for a day.
    for (const CardFamily& family : AllFamilies()) {
        // The records are writable although family is const, because constness does not reach
        // through a reference member.
        for (CardPriceRecord& record : family.market) {
            // A record without a history gets an empty one on its first call. Both branches yield
            // a reference to the stored list, so the append below changes the record and not a
            // copy.
            std::vector<float>& history =
                record.percentHistory ? *record.percentHistory : record.percentHistory.emplace();
            // The percent is kept rather than the price. Trimming follows the append, so today's
            // entry is already in the list when its length is cut.
            history.push_back(record.percentChange);
            TrimPriceHistory(history);
        }
    }
}

// --- value score and names ----------------------------------------------------------------------

int GameState::GetCardBaseValue(const CardData& cardData) {
    // The border is used as an unchecked index into the six scores below, so GetBorder must answer
    // 0 to 5.
    const int border = static_cast<int>(cardData.GetBorder());
    static constexpr int kBorderScore[6] = {1, 5, 10, 20, 50, 200};
    int s = kBorderScore[border];
    // A monster without catalog data adds no rarity bonus; the card is then scored by its border
    // alone.
    if (const MonsterData* monster = GameDataCatalog::GetMonsterData(cardData.monsterType)) {
        switch (monster->rarity) {
            case MonsterRarity::Legendary: s += 40; break;
            case MonsterRarity::Epic: s += 15; break;
            case MonsterRarity::Rare: s += 5; break;
            default: break;  // Common and SuperLegend add nothing
        }
    }
    const float fs = static_cast<float>(s);
    // The scaled score is rounded before the fixed amount is added. A Destiny card with border 2
    // and an Epic monster has 10 + 15 = 25, then 31.25 rounded to 31, plus 9 = 40. Expansions
    // without a case, Velloran among them, keep the plain sum.
    switch (cardData.expansionType) {
        case CardExpansion::Destiny: s = money::RoundToInt(fs * 1.25f) + 9; break;
        case CardExpansion::Ghost: s = money::RoundToInt(fs * 2.0f) + 18; break;
        case CardExpansion::Cogstride: s = money::RoundToInt(fs * 1.4f) + 13; break;
        case CardExpansion::Mythwander: s = money::RoundToInt(fs * 1.1f) + 13; break;
        case CardExpansion::Pawtrade: s = money::RoundToInt(fs * 1.02f) + 1; break;
        default: break;
    }
    // The border counts a second time here, as a factor from 1.0 for border 0 to 2.25 for border
    // 5. The 40 of the Destiny example becomes 1.5 x 40 = 60.
    const int v = money::RoundToInt((static_cast<float>(border) * 0.25f + 1.0f) * static_cast<float>(s));
    if (!cardData.isFoil) return v;
    // A foil Velloran card with border 2 and a Legendary monster has s = 50 and v = 75; inner is
    // 75 + 2 + 3 x 15 = 122, and the result is 122 x 2.5 = 305.
    const int inner = v + border + (border + 1) * (border * 5 + 5);
    return money::RoundToInt(static_cast<float>(inner) * 2.5f);
}

std::string GameState::GetBorderName(CardBorder cardBorder) {
    switch (cardBorder) {
        case CardBorder::FirstEdition: return engine::Localization::Get("First Edition");
        case CardBorder::Silver: return engine::Localization::Get("Silver Edition");
        case CardBorder::Gold: return engine::Localization::Get("Gold Edition");
        case CardBorder::EX: return "PGR";
        case CardBorder::FullArt: return engine::Localization::Get("Full Art");
        // Takes the base border and also any value that has no case above, so the name is never
        // empty for lack of a match.
        default: return engine::Localization::Get("Basic");
    }
}

std::string GameState::GetCardDisplayName(const CardData& cardData, bool ignoreRarity) {
    std::string name = GetBorderName(cardData.GetBorder());
    if (!ignoreRarity) {
        // Without catalog data the rarity is left out, just as with ignoreRarity. Each part brings
        // its own leading space, so a skipped part leaves no double or trailing blank.
        if (const MonsterData* monster = GameDataCatalog::GetMonsterData(cardData.monsterType))
            name += " " + monster->GetRarityName();
    }
    if (cardData.isFoil) name += " " + engine::Localization::Get("Foil");
    return name;
}
