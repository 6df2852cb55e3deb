// Monster records (texts and art names) and the monster data asset's
// lookups by id range and by expansion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/MonsterData.h"
#include "cards/MonsterDataAsset.h"
#include "engine/platform/Localization.h"
#include "engine/testing/EngineTest.h"

using engine::Localization;

namespace {

// Loads a four-line table of English terms before each test, so the text getters of a monster
// record can be checked against known strings. Tests on single records fill in just the fields
// they need and read back texts or art names. The tests of the data asset further down use no
// fixture: they build the record lists by hand and look ids up in them, first by id range, then by
// position.
class MonsterDataTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The terms cover the name, an effect with placeholders, the fallback for a record without
        // an effect, and two rarity names. A rarity is looked up by its enumerator name, so
        // SuperLegend reads as "Super Legend" with the space.
        ASSERT_TRUE(Localization::LoadFromString(R"({"language": "English", "terms": {
            "Monster_Pyro": "Pyro the Bold",
            "Effect_Drain": "Deals XXX damage and heals YYY. XXX again with ZZZ allies.",
            "No effect": "No effect",
            "Legendary": "Legendary", "SuperLegend": "Super Legend"}})"));
    }
    // Everything but the id keeps its default, so a getter that needs another field shows its
    // fallback until the test sets that field.
    static MonsterData Record(MonsterType id) {
        MonsterData m;
        m.monsterId = id;
        return m;
    }
};

}  // namespace

TEST_F(MonsterDataTest, TextsComeFromTheLocalisedTerms) {
    MonsterData m = Record(MonsterType::Pyro);
    m.nameKey = "Monster_Pyro";
    m.artistName = "Mira Holt";
    m.rarity = MonsterRarity::SuperLegend;
    EXPECT_EQ(m.GetName(), "Pyro the Bold");
    EXPECT_EQ(m.GetArtistLine(), "Illus. Mira Holt");
    EXPECT_EQ(m.GetRarityName(), "Super Legend");
    // The effect key is still empty here, which gives the "No effect" term instead of an empty
    // text.
    EXPECT_EQ(m.GetEffectText(), "No effect");

    m.effectKey = "Effect_Drain";
    // The values fill XXX, YYY and ZZZ in that order, and a placeholder that occurs twice is
    // replaced both times. Whole numbers lose their decimals: 6.0 prints as 6, while 12.5 stays
    // 12.5.
    m.effectValues = {12.5f, 6.0f, 2.0f};
    EXPECT_EQ(m.GetEffectText(), "Deals 12.5 damage and heals 6. 12.5 again with 2 allies.");
}

TEST_F(MonsterDataTest, ArtNamesFollowTheExpansion) {
    MonsterData m = Record(MonsterType::EvilEye);
    m.ghostArt = "GhostArt_EvilEye";
    m.ghostBlackArt = "GhostBlackArt_EvilEye";
    struct Case {
        CardExpansion expansion;
        const char* art;
        const char* blackArt;
    };
    // Ghost takes the two names stored in the record. The other expansions build theirs from a
    // prefix and the enumerator name, with "Special" standing in for None, and give the same name
    // for the black art.
    const Case plain[] = {
        {CardExpansion::Velloran, "Velloran_EvilEye", "Velloran_EvilEye"},
        {CardExpansion::Destiny, "Destiny_EvilEye", "Destiny_EvilEye"},
        {CardExpansion::Ghost, "GhostArt_EvilEye", "GhostBlackArt_EvilEye"},
        {CardExpansion::None, "Special_EvilEye", "Special_EvilEye"},
    };
    for (const Case& c : plain) {
        EXPECT_EQ(m.GetArtSpriteName(c.expansion), c.art) << int(c.expansion);
        EXPECT_EQ(m.GetGhostBlackArtSpriteName(c.expansion), c.blackArt) << int(c.expansion);
    }
    // A fixed art serves every expansion but Ghost.
    m.fixedArt = "Art_EvilEye_Promo";
    EXPECT_EQ(m.GetArtSpriteName(CardExpansion::Pawtrade), "Art_EvilEye_Promo");
    EXPECT_EQ(m.GetArtSpriteName(CardExpansion::None), "Art_EvilEye_Promo");
    EXPECT_EQ(m.GetArtSpriteName(CardExpansion::Ghost), "GhostArt_EvilEye");
    // The fixed art is still set at this point, but GetArtName passes over it and builds the
    // expansion's own name.
    EXPECT_EQ(m.GetArtName(CardExpansion::Cogstride), "Cogstride_EvilEye");
    EXPECT_EQ(Record(MonsterType::hadowmouse).GetArtName(CardExpansion::Velloran), "Velloran_hadowmouse");
    // A damaged saved value has no art name (so no download): the placeholder.
    EXPECT_EQ(Record(MonsterType(777)).GetArtName(CardExpansion::Velloran), "");
    // An expansion outside the enumeration empties the name just as an unknown monster does; no
    // half-built name such as "_EvilEye" comes out.
    EXPECT_EQ(Record(MonsterType::EvilEye).GetArtName(CardExpansion(42)), "");
}

TEST(MonsterDataAsset, RecordsAreFoundInTheListOfTheirIdRange) {
    MonsterDataAsset a;
    a.mainMonsters.resize(2);
    a.mainMonsters[0].monsterId = MonsterType::EvilEye;
    a.mainMonsters[1].monsterId = MonsterType::Malificus;
    a.cogstrideMonsters.resize(2);
    a.cogstrideMonsters[0].monsterId = MonsterType::Alpha;
    a.cogstrideMonsters[1].monsterId = MonsterType::WingBooster;
    a.mythwanderMonsters.resize(1);
    a.mythwanderMonsters[0].monsterId = MonsterType::WolfFantasy;
    a.pawtradeMonsters.resize(1);
    a.pawtradeMonsters[0].monsterId = MonsterType::EX0Pirate;
    // A record filed in the wrong list is not found by its id.
    a.mainMonsters.push_back({});
    // Archer's id belongs to another range, so the search goes to that range's list and misses
    // this record, although it sits in the main list.
    a.mainMonsters[2].monsterId = MonsterType::Archer;

    struct Case {
        MonsterType id;
        // Points at the vector, not at a record, so the expected address is taken after the lists
        // have been filled and cannot dangle from a reallocation.
        const std::vector<MonsterData>* list;  // null: none
        size_t at;
    };
    // EarlyPlayer has no record in any list. MAX is taken as position 181, and the main list has
    // three entries here, so it finds nothing either.
    const Case cases[] = {
        {MonsterType::None, nullptr, 0},
        {MonsterType::EvilEye, &a.mainMonsters, 0},
        {MonsterType::Malificus, &a.mainMonsters, 1},
        {MonsterType::Alpha, &a.cogstrideMonsters, 0},
        {MonsterType::WingBooster, &a.cogstrideMonsters, 1},
        {MonsterType::WolfFantasy, &a.mythwanderMonsters, 0},
        {MonsterType::EX0Pirate, &a.pawtradeMonsters, 0},
        {MonsterType::Archer, nullptr, 0},
        {MonsterType::EarlyPlayer, nullptr, 0},
        {MonsterType::MAX, nullptr, 0},
        {MonsterType::MAX_PAWTRADE, nullptr, 0},
    };
    for (const Case& c : cases) {
        const MonsterData* found = a.FindMonster(c.id);
        // Compares addresses, so FindMonster has to return the record inside the asset and not a
        // copy.
        EXPECT_EQ(found, c.list ? &(*c.list)[c.at] : nullptr) << int(c.id);
    }
}

TEST(MonsterDataAsset, EndMarkersAndIdsPastTheRangesTakeTheMainListEntryAtThatPosition) {
    MonsterDataAsset a;
    // The size puts MAX_COGSTRIDE, 1113, on the last entry, while ids such as 182 would also fit
    // as positions.
    a.mainMonsters.resize(1114);
    // No id is set, so a hit can only come from the position, and the name tells which position it
    // was.
    for (size_t i = 0; i < a.mainMonsters.size(); ++i) a.mainMonsters[i].nameKey = "slot " + std::to_string(i);
    EXPECT_EQ(a.FindMonster(MonsterType::MAX)->nameKey, "slot 181");
    EXPECT_EQ(a.FindMonster(MonsterType::MAX_COGSTRIDE)->nameKey, "slot 1113");
    EXPECT_EQ(a.FindMonster(MonsterType::MAX_MYTHWANDER), nullptr) << "position 2050 lies past the list";
    EXPECT_EQ(a.FindMonster(MonsterType(5000)), nullptr);
    // 182 and 1114 are searched in their own (empty) lists.
    EXPECT_EQ(a.FindMonster(MonsterType(182)), nullptr);
    // The main list has a slot 182, so null for that id proves that an id inside a range does not
    // fall back to the main list when its own list is empty.
    EXPECT_EQ(a.FindMonster(MonsterType(1114)), nullptr);
}

TEST(MonsterDataAsset, NamesOfTheEnumerationsReadBack) {
    EXPECT_EQ(MonsterTypeFromName("hadowmouse"), MonsterType::hadowmouse);
    // Names are matched with their case: "Max" and "MAX" are two different enumerators.
    EXPECT_EQ(MonsterTypeFromName("Max"), MonsterType::Max);
    EXPECT_EQ(MonsterTypeFromName("MAX"), MonsterType::MAX);
    EXPECT_EQ(MonsterTypeFromName("EarlyPlayer"), MonsterType::EarlyPlayer);
    EXPECT_EQ(MonsterTypeFromName("Shadowmouse"), std::nullopt);
    EXPECT_EQ(MonsterRarityFromName("SuperLegend"), MonsterRarity::SuperLegend);
    EXPECT_EQ(MonsterRarityFromName("Mythic"), std::nullopt);
    EXPECT_EQ(CardElementFromName("SnackquestJP"), CardElement::SnackquestJP);
    EXPECT_EQ(MonsterRoleFromName("Disruptor"), MonsterRole::Disruptor);
    EXPECT_EQ(MonsterRoleFromName("None"), std::nullopt) << "roles have no None";
    EXPECT_EQ(CardExpansionFromName("Snackquest"), CardExpansion::Snackquest);
    EXPECT_EQ(CardElementName(CardElement::GhostBlack), "GhostBlack");
    // The other direction has no optional result: a value outside the enumeration gives an empty
    // name.
    EXPECT_EQ(MonsterRarityName(MonsterRarity(9)), "");
}
