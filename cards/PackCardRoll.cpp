/*
 * Rolls the cards of a pack into plain lists, taking its chances from engine::Random. RollPack
 * stores the pack type, lets RollCards fill rolledCards and may run it again for a bonus card that
 * takes the last place. RollCards has BuildPools sort the expansion's monsters into pools, then
 * for each card gets a pool from ChooseRarity and draws the monster and its finish. The pools are
 * scratch state, so a bonus roll replaces those of the main roll.
 */
#include "cards/PackCardRoll.h"

#include <algorithm>

#include "cards/MonsterDataAsset.h"
#include "core/CheckedList.h"
#include "core/GameState.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "shop/GameDataCatalog.h"

namespace {

constexpr int kDrawRange = 10000;
constexpr int kFoilBelow = 2500;
constexpr int kFirstPackLastTutorialStep = 9;
// Compared with a draw out of 100, not out of kDrawRange: 50 is an even chance.
constexpr int kGhostBlackBelow = 50;
constexpr int kBonusBelow = 100;
constexpr int kBonusLowestShopLevel = 2;

// The border steps: each is a fresh draw, taken when below its value.
struct BorderStep {
    int below;
    CardBorder border;
};
// The order sets the real odds, since a step is reached only when those before it failed: FullArt
// comes up in 1.25 % of rolls, EX in 1 % of the remaining 98.75 %, Gold in 4 % of what is left
// then, about 3.9 % overall.
constexpr BorderStep kBorderSteps[] = {
    {125, CardBorder::FullArt},       {100, CardBorder::EX}, {400, CardBorder::Gold}, {800, CardBorder::Silver},
    {2000, CardBorder::FirstEdition},
};

}  // namespace

PackRollStoreView PackRollStoreView::FromGameState() {
    PackRollStoreView view;
    view.tutorialStep = GameState::TutorialStep;
    view.shopLevel = GameState::ShopLevel;
    view.lifetimePacksOpened = GameState::LifetimeReport.packsOpened;
    view.cardMarketPrice = [](const CardData& card) { return GameState::GetCardMarketPrice(card); };
    return view;
}

// Values follow the field order: four quotas, then three limits, legendary first. The limits are
// cumulative, as one draw is tested against them in turn: once the default row's single common is
// taken, it gives 0.1 % legendary, 1.9 % epic, 8 % rare and 90 % common while no cap or empty pool
// interferes.
PackRollTable PackRollTable::For(CollectionPackType collectionPackType) {
    switch (collectionPackType) {
        case CollectionPackType::BasicCardPack:
        case CollectionPackType::DestinyBasicCardPack: return {0, 0, 0, 7, 10, 200, 1000};
        case CollectionPackType::RareCardPack:
        case CollectionPackType::DestinyRareCardPack: return {0, 0, 7, 0, 110, 400, 5500};
        case CollectionPackType::EpicCardPack:
        // Seven epics fill the pack; the single rare quota comes into play when the epic pool runs
        // dry.
        case CollectionPackType::DestinyEpicCardPack: return {0, 7, 1, 0, 310, 4700, 7500};
        case CollectionPackType::LegendaryCardPack:
        case CollectionPackType::DestinyLegendaryCardPack: return {7, 1, 0, 0, 3510, 5700, 7500};
        default: return {0, 0, 0, 1, 10, 200, 1000};
    }
}

PackCardRoll::PackCardRoll() {
    rolledCards.reserve(kCardsPerPack);
    rolledPrices.reserve(kCardsPerPack);
    bonusCards.reserve(kCardsPerPack);
}

// Rarities come from one pass over the record lists the ids live in (a
// search per id would cost far more than the whole roll).
void PackCardRoll::BuildPools(const std::vector<MonsterType>& ids, const MonsterDataAsset& catalog) {
    bool scanned[4] = {};
    const std::vector<MonsterData>* lists[4] = {&catalog.mainMonsters, &catalog.cogstrideMonsters,
                                                &catalog.mythwanderMonsters, &catalog.pawtradeMonsters};
    // An id without a record stays common; the fill also wipes what the roll before left.
    poolOfId_.fill(kCommon);
    for (MonsterType id : ids) {
        const int list = RecordListOf(id);
        if (list < 0 || scanned[list]) continue;
        scanned[list] = true;
        // Backwards, so that the first record of an id is the one that counts.
        const std::vector<MonsterData>& records = *lists[list];
        for (auto it = records.rbegin(); it != records.rend(); ++it) {
            const int value = static_cast<int>(it->monsterId);
            if (value > 0 && value < kMonsterIdLimit) poolOfId_[static_cast<size_t>(value)] = PoolOf(it->rarity);
        }
    }

    allPool_.clear();
    for (auto& pool : rarityPools_) pool.clear();
    for (MonsterType id : ids) {
        const int value = static_cast<int>(id);
        int pool = kCommon;
        // A list number of 0 or more means the id lies within 1 to 3039 and can index poolOfId_;
        // other ids, such as 181, go through FindMonster.
        if (RecordListOf(id) >= 0) {
            pool = poolOfId_[static_cast<size_t>(value)];
        } else if (const MonsterData* monster = catalog.FindMonster(id)) {
            pool = PoolOf(monster->rarity);
        }
        allPool_.push_back(id);
        rarityPools_[static_cast<size_t>(pool)].push_back(id);
    }
}

int PackCardRoll::RecordListOf(MonsterType id) {
    const int v = static_cast<int>(id);
    if (v >= 1 && v <= 180) return 0;
    if (v >= 182 && v <= 1112) return 1;
    if (v >= 1114 && v <= 2049) return 2;
    if (v >= 2051 && v <= 3039) return 3;
    return -1;  // no id of a record list: looked up one by one
}

uint8_t PackCardRoll::PoolOf(MonsterRarity rarity) {
    switch (rarity) {
        case MonsterRarity::Rare: return kRare;
        case MonsterRarity::Epic: return kEpic;
        case MonsterRarity::Legendary: return kLegendary;
        default: return kCommon;
    }
}

int PackCardRoll::ChooseRarity(const PackRollTable& table, const std::array<int, kRarityCount>& taken) const {
    const int quota[kRarityCount] = {table.legendaryQuota, table.epicQuota, table.rareQuota, table.commonQuota};
    for (int r = kLegendary; r < kRarityCount; ++r)
        if (taken[r] < quota[r] && !rarityPools_[r].empty()) return r;

    // Drawn only when no quota applies, so the number of draws per card varies. With the default
    // limits a draw of 150 misses legendary (10) and hits epic (200); with four epics already
    // taken it falls through to rare (1000).
    const int draw = engine::Random::Range(0, kDrawRange);
    const int below[kRare + 1] = {table.legendaryBelow, table.epicBelow, table.rareBelow};
    int chosen = kCommon;
    for (int r = kLegendary; r <= kRare && chosen == kCommon; ++r)
        if (taken[r] < kRarityCap && !rarityPools_[r].empty() && draw < below[r]) chosen = r;
    if (!rarityPools_[chosen].empty()) return chosen;
    // An expansion without commons: the next pool that holds monsters.
    for (int r : {kCommon, kRare, kEpic, kLegendary})
        if (!rarityPools_[r].empty()) return r;
    // Equal to kRarityCount and so no index into the rarity arrays; RollCards tests for it before
    // counting or choosing a pool.
    return kAllMonsters;
}

int PackCardRoll::RollBorder() {
    for (const BorderStep& step : kBorderSteps)
        if (engine::Random::Range(0, kDrawRange) < step.below) return static_cast<int>(step.border);
    return static_cast<int>(CardBorder::Base);
}

void PackCardRoll::RollCards(bool clearList, bool /*isPremiumPack*/, bool isSecondaryRolledData,
                             CollectionPackType overrideCollectionPackType, const MonsterDataAsset& catalog,
                             const PackRollStoreView& store) {
    if (clearList) {
        if (isSecondaryRolledData) {
            bonusCards.clear();
        } else {
            rolledCards.clear();
            rolledPrices.clear();
        }
    }
    const CardExpansion expansion =
        GameDataCatalog::GetPackExpansion(isSecondaryRolledData ? overrideCollectionPackType : packType);
    if (expansion == CardExpansion::None) {
        engine::Log::Errorf("PackOpeningManager: pack type {} belongs to no card expansion; no cards rolled",
                            static_cast<int>(isSecondaryRolledData ? overrideCollectionPackType : packType));
        return;
    }
    const CardFaceLayout layout = checked::Get(catalog.cardFaceLayouts, static_cast<int>(expansion), "cardFaceLayouts");
    BuildPools(catalog.GetMonsterIdList(expansion), catalog);
    // A bonus roll also uses the table of packType; the override type decides just the expansion.
    const PackRollTable table = PackRollTable::For(packType);

    std::vector<CardData>& out = isSecondaryRolledData ? bonusCards : rolledCards;
    auto& records = isSecondaryRolledData ? bonusPool : cardPool;
    const bool firstPackRule = store.tutorialStep <= kFirstPackLastTutorialStep && store.lifetimePacksOpened == 0;
    std::array<int, kRarityCount> taken{};
    bool anyFoil = false;
    for (int n = 0; n < kCardsPerPack; ++n) {
        if (allPool_.empty()) {
            engine::Log::Warningf("PackOpeningManager: the {} monsters ran out after {} of {} cards",
                                  CardExpansionName(expansion), n, kCardsPerPack);
            break;
        }
        const int rarity = ChooseRarity(table, taken);
        if (rarity != kAllMonsters) ++taken[rarity];
        std::vector<MonsterType>& pool =
            layout.rollByRarity && rarity != kAllMonsters ? rarityPools_[rarity] : allPool_;
        // The pool cannot be empty here: ChooseRarity returns a rarity only when its pool holds
        // monsters, and allPool_ was tested above.
        const int pick = engine::Random::Range(0, static_cast<int>(pool.size()));
        CardData card;
        card.monsterType = pool[static_cast<size_t>(pick)];
        if (!layout.allowDuplicates) pool.erase(pool.begin() + pick);

        card.isFoil = engine::Random::Range(0, kDrawRange) < kFoilBelow;
        // The foil draw above is made even when this rule overrides it, so the sequence of draws
        // stays the same.
        if (firstPackRule && n == kCardsPerPack - 1 && !anyFoil) card.isFoil = true;
        anyFoil = anyFoil || card.isFoil;
        card.borderType = expansion == CardExpansion::Ghost ? static_cast<int>(CardBorder::Base) : RollBorder();
        card.expansionType = expansion;
        card.isDestiny = expansion == CardExpansion::Destiny ||
                         (expansion == CardExpansion::Ghost && engine::Random::Range(0, 100) < kGhostBlackBelow);

        // Without clearList the roll appends, so the position can pass the ten records: with seven
        // cards already there, new ones fill records 7 to 9 and the other four exist in the list
        // alone.
        const size_t position = out.size();
        if (position < records.size()) records[position] = card;
        out.push_back(card);
        if (!isSecondaryRolledData) rolledPrices.push_back(store.cardMarketPrice ? store.cardMarketPrice(card) : 0.0f);
    }
    if (!isSecondaryRolledData)
        hasFoil = std::any_of(rolledCards.begin(), rolledCards.end(), [](const CardData& c) { return c.isFoil; });
}

bool PackCardRoll::RollPack(CollectionPackType collectionPackType, const MonsterDataAsset& catalog,
                            const PackRollStoreView& store) {
    // RollCards reads packType for both the expansion and the table, so it must be set first.
    packType = collectionPackType;
    const CardExpansion expansion = GameDataCatalog::GetPackExpansion(collectionPackType);
    if (expansion == CardExpansion::None) {
        rolledCards.clear();
        rolledPrices.clear();
        bonusCards.clear();
        hasFoil = false;
        engine::Log::Errorf("PackOpeningManager: pack type {} holds no collection cards; the pack is not rolled",
                            static_cast<int>(collectionPackType));
        return false;
    }
    RollCards(true, false, false, CollectionPackType::None, catalog, store);

    if (expansion == CardExpansion::Velloran || expansion == CardExpansion::Destiny) {
        // Drawn before the shop level is looked at, so a low level does not shift later draws.
        // Velloran's doubled range makes the chance 0.5 %, Destiny's is 1 %.
        const int draw = engine::Random::Range(0, expansion == CardExpansion::Velloran ? 2 * kDrawRange : kDrawRange);
        if (draw < kBonusBelow && store.shopLevel >= kBonusLowestShopLevel) {
            RollCards(true, false, true, CollectionPackType::GhostPack, catalog, store);
            if (!bonusCards.empty() && rolledCards.size() == kCardsPerPack) {
                const int pick = engine::Random::Range(0, static_cast<int>(bonusCards.size()));
                const CardData& bonus = bonusCards[static_cast<size_t>(pick)];
                // List, pool record and price change together, so position 6 means the same card
                // in all three.
                rolledCards.back() = bonus;
                cardPool[kCardsPerPack - 1] = bonus;
                rolledPrices.back() = store.cardMarketPrice ? store.cardMarketPrice(bonus) : 0.0f;
            }
        }
    }
    // The indicator follows the seven cards the pack finally holds.
    hasFoil = std::any_of(rolledCards.begin(), rolledCards.end(), [](const CardData& c) { return c.isFoil; });
    return rolledCards.size() == kCardsPerPack;
}
