#pragma once
// PackCardRoll: which seven cards a pack holds. A pure core: it reads the
// pack type, the monster data of the catalogue, a view of the store and
// engine::Random, and writes its own output lists; the pack opener presents
// the result.
//
// The roll of a collection pack type T (expansion E = the pack's, or Ghost
// for the bonus roll; quotas and thresholds always those of T):
// - Pools, in the monster-id list's order: all monsters, and by rarity rare,
//   epic, legendary and common (every other rarity, SuperLegend included).
// - For each of the seven cards, while the all-monsters pool holds monsters:
//   1. Rarity: the first of legendary, epic, rare, common whose quota is not
//      used up and whose pool is not empty. When no quota applies, one draw
//      D in [0, 10000): legendary when fewer than 4 were taken, its pool is
//      not empty and D is below its threshold; else epic and then rare the
//      same way; else common. Should the chosen pool be empty (only common
//      can be), the first non-empty one of common, rare, epic, legendary is
//      taken, else the all-monsters pool.
//   2. Monster: a uniform draw from the chosen pool (from the all-monsters
//      pool when the layout's rollByRarity is off); unless allowDuplicates it
//      leaves the pool it came from.
//   3. Foil: a draw in [0, 10000) below 2500. The very first pack of a game
//      (tutorial step at most 9, no pack opened yet) makes its seventh card
//      foil when none of the six before is.
//   4. Border (not for Ghost, which stores Base): successive draws in
//      [0, 10000) below 125 FullArt, 100 EX, 400 Gold, 800 Silver, 2000
//      FirstEdition; else Base.
//   5. Destiny cards are isDestiny; a Ghost card is (black) on a draw in
//      [0, 100) below 50.
//   The card is written into the pool record of its position and appended
//   with its market price (bonus-roll cards to bonusCards only).
// - The roll stops early, with one warning naming the expansion, when the
//   all-monsters pool is empty (no monsters, or fewer than seven without
//   duplicates and without rarity pools).
//
// RollPack adds the Ghost bonus to Velloran and Destiny packs: a draw in
// [0, 20000) (Velloran) or [0, 10000) (Destiny) below 100 at shop level 2 or
// more rolls a Ghost bonus, one of whose cards (a uniform draw) replaces the
// seventh card and its price. hasFoil then tells whether a foil is among the
// seven cards the pack finally holds.
//
// Draws, in order, per card: [D], monster index, foil, border steps (up to
// five), [Ghost variant]; after the main roll: the bonus draw, then the
// bonus roll and the pick. Nothing allocates per card: the output lists and
// the pools keep their room between rolls.
#include <array>
#include <cstdint>
#include <vector>

#include "cards/CardData.h"

struct MonsterDataAsset;

// What the roll reads of the game-state store.
struct PackRollStoreView {
    int tutorialStep = 0;
    int shopLevel = 0;
    int lifetimePacksOpened = 0;
    float (*cardMarketPrice)(const CardData&) = nullptr;  // null: every price 0

    // The values of the running game.
    static PackRollStoreView FromGameState();
};

// Quotas and "below" thresholds (out of 10000) of a collection pack type.
struct PackRollTable {
    int legendaryQuota = 0, epicQuota = 0, rareQuota = 0, commonQuota = 1;
    int legendaryBelow = 10, epicBelow = 200, rareBelow = 1000;

    static PackRollTable For(CollectionPackType collectionPackType);
};

class PackCardRoll {
public:
    static constexpr int kCardsPerPack = 7;
    static constexpr int kPoolRecords = 10;
    static constexpr int kRarityCap = 4;

    PackCardRoll();

    // One roll of up to seven cards for the stored pack type (packType).
    // clearList empties the output lists first (bonusCards for a bonus roll,
    // else rolledCards and rolledPrices); isSecondaryRolledData makes it a
    // bonus roll whose expansion comes from overrideCollectionPackType and
    // whose cards go to bonusCards; isPremiumPack has no effect.
    void RollCards(bool clearList, bool isPremiumPack, bool isSecondaryRolledData,
                   CollectionPackType overrideCollectionPackType, const MonsterDataAsset& catalog,
                   const PackRollStoreView& store);
    // The pack's roll: RollCards for T, then the Ghost bonus. A pack type
    // without an expansion (None, the Snackquest packs) is refused with one
    // error line and leaves the outputs empty. True when the pack holds seven
    // cards.
    bool RollPack(CollectionPackType collectionPackType, const MonsterDataAsset& catalog,
                  const PackRollStoreView& store);

    CollectionPackType packType = CollectionPackType::None;
    // Card n of a roll is written into record n of its pool; every roll
    // overwrites them, so holders copy what they keep.
    std::array<CardData, kPoolRecords> cardPool{};
    std::array<CardData, kPoolRecords> bonusPool{};
    std::vector<CardData> rolledCards;
    std::vector<float> rolledPrices;
    std::vector<CardData> bonusCards;
    bool hasFoil = false;

private:
    enum Rarity { kLegendary, kEpic, kRare, kCommon, kRarityCount, kAllMonsters = kRarityCount };

    void BuildPools(const std::vector<MonsterType>& ids, const MonsterDataAsset& catalog);
    // Which record list (main, Cogstride, Mythwander, Pawtrade) holds an id; -1 for none.
    static int RecordListOf(MonsterType id);
    static uint8_t PoolOf(MonsterRarity rarity);
    int ChooseRarity(const PackRollTable& table, const std::array<int, kRarityCount>& taken) const;
    static int RollBorder();

    static constexpr int kMonsterIdLimit = 3040;
    std::array<uint8_t, kMonsterIdLimit> poolOfId_{};
    std::vector<MonsterType> allPool_;
    std::array<std::vector<MonsterType>, kRarityCount> rarityPools_;
};
