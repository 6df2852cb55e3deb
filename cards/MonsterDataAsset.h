#pragma once
// MonsterDataAsset: the card-monster designer data: the monster ids of each
// expansion in album order, the monster records by id range, the special-face
// records, rarity colours and sprites, element and expansion sprites, and one
// card-face layout per expansion. Loaded by GameDataCatalog (monsters.json).
#include <string>
#include <vector>

#include "cards/CardData.h"
#include "cards/CardFaceLayout.h"
#include "cards/MonsterData.h"
#include "engine/render/Color.h"

struct MonsterDataAsset {
    // Every card index of an expansion must fit the card lists of the store,
    // which hold 2100 entries (GameState::kCardListSize: a new game makes
    // them so, and a loaded save, also an older one with 2000, is padded to
    // it): 12 variants per monster allow 175 monsters, the two Ghost
    // variants 1050. The loader refuses longer lists.
    static constexpr int kMinCardListSize = 2100;
    static constexpr int kMaxMonstersPerList = kMinCardListSize / 12;
    static constexpr int kMaxGhostMonsters = kMinCardListSize / 2;

    // Monster ids of each expansion in album order. The base list serves
    // Velloran, Destiny, Snackquest and every value without its own list.
    std::vector<MonsterType> baseMonsterIds;
    std::vector<MonsterType> ghostMonsterIds;
    std::vector<MonsterType> cogstrideMonsterIds;
    std::vector<MonsterType> mythwanderMonsterIds;
    std::vector<MonsterType> pawtradeMonsterIds;

    // Records by id range: main (ids up to 180), Cogstride (182 .. 1112),
    // Mythwander (1114 .. 2049), Pawtrade (2051 .. 3039).
    std::vector<MonsterData> mainMonsters;
    std::vector<MonsterData> cogstrideMonsters;
    std::vector<MonsterData> mythwanderMonsters;
    std::vector<MonsterData> pawtradeMonsters;
    // Special-face monsters (negative ids), looked up for monster icons.
    std::vector<MonsterData> iconMonsters;

    std::vector<engine::Color> rarityColors;  // index = rarity
    std::vector<std::string> raritySprites;   // index = rarity
    std::vector<std::string> elementSprites;  // index = element
    std::vector<std::string> elementSpritesSecondary;
    std::vector<std::string> expansionSprites;           // index = expansion; the icon on card faces
    std::vector<std::string> expansionSpritesSecondary;  // index = expansion; its logo on lists and tabs
    std::vector<CardFaceLayout> cardFaceLayouts;         // index = expansion

    // The monster-id list of an expansion (see above).
    const std::vector<MonsterType>& GetMonsterIdList(CardExpansion expansionType) const;
    // The record of a monster id: none for None; ids up to 180 (negative
    // ones too) are searched in the main list, 182 .. 1112 in the Cogstride
    // list, 1114 .. 2049 in the Mythwander list, 2051 .. 3039 in the Pawtrade
    // list; the remaining ids (the end markers 181, 1113, 2050 and ids from
    // 3040 up) take the main list's entry at position id, none when the list
    // is shorter.
    const MonsterData* FindMonster(MonsterType monsterType) const;
    // The card-face expansion icon; "" for an expansion without one.
    std::string GetExpansionSprite(CardExpansion expansion) const;
    // The expansion's logo (second expansion list); "" without one.
    std::string GetExpansionLogoSprite(CardExpansion expansion) const;
};
