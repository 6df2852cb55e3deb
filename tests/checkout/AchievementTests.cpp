// Achievement checks: which identifiers a check with a value unlocks, the
// level-up and loading-finished listeners, and the manager's one instance
// across scene changes.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "checkout/AchievementManager.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

// The checks are static calls that leave their result in GameState::AchievementUnlocked, a flag
// list matched to the manager's ids by position. The fixture turns set flags back into names, so
// the tests compare ids and do not depend on their order.
class AchievementTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameState::NewGameReset(false);
        manager = GameObject::Create("Achievements")->AddComponent<AchievementManager>();
    }

    // Stops at the shorter of the two lists, so a flag past the last id, such as 57 below, never
    // shows up in the result and a short flag list is not read beyond its end.
    std::set<std::string> Unlocked() const {
        std::set<std::string> ids;
        for (size_t i = 0; i < manager->achievementIds.size() && i < GameState::AchievementUnlocked.size(); ++i)
            if (GameState::AchievementUnlocked[i]) ids.insert(manager->achievementIds[i]);
        return ids;
    }
    // Fills in place: the list keeps its length, and the level and the manager stay as they are.
    void ClearFlags() {
        std::fill(GameState::AchievementUnlocked.begin(), GameState::AchievementUnlocked.end(), false);
    }

    // Not owned here; the component belongs to the game object made in SetUp.
    AchievementManager* manager = nullptr;
};

// The whole set is compared, so a row fails on an id too many as well as on one too few. Reaching
// a high tier has to bring the lower tiers with it.
TEST_F(AchievementTest, EachCheckUnlocksTheIdentifiersItsValueReaches) {
    using A = AchievementManager;
    // The checks take ints, floats, bools, item types and strings, so each row wraps its call in a
    // function without arguments that one loop can run.
    struct Case {
        const char* what;
        std::function<void()> check;
        std::set<std::string> unlocked;
    };
    // Levels are passed counting from zero: 4 is shown level 5, and 98 stays one short of the
    // fourth tier. The damaged-save row passes the largest int, where adding 1 in int arithmetic
    // would overflow; it still has to give all four tiers. Pairs such as 199.99 and 200 sit on
    // both sides of a threshold.
    const std::vector<Case> cases = {
        {"shown level 5", [] { A::CheckShopLevel(4); }, {"ACH_ShopLevel1"}},
        {"shown level 99", [] { A::CheckShopLevel(98); }, {"ACH_ShopLevel1", "ACH_ShopLevel2", "ACH_ShopLevel3"}},
        {"shown level 100",
         [] { A::CheckShopLevel(99); },
         {"ACH_ShopLevel1", "ACH_ShopLevel2", "ACH_ShopLevel3", "ACH_ShopLevel4"}},
        {"a level from a damaged save",
         [] { A::CheckShopLevel(2147483647); },
         {"ACH_ShopLevel1", "ACH_ShopLevel2", "ACH_ShopLevel3", "ACH_ShopLevel4"}},
        {"a card for 199.99", [] { A::CheckCardSalePrice(199.99f); }, {}},
        {"a card for 200", [] { A::CheckCardSalePrice(200.0f); }, {"ACH_SellCard1"}},
        {"a card for 10000",
         [] { A::CheckCardSalePrice(10000.0f); },
         {"ACH_SellCard1", "ACH_SellCard2", "ACH_SellCard3"}},
        {"a profit of 30000", [] { A::CheckDayProfit(30000.0f); }, {"ACH_Profit1", "ACH_Profit2", "ACH_Profit3"}},
        {"a profit of 999", [] { A::CheckDayProfit(999.0f); }, {}},
        {"10000 packs", [] { A::CheckPacksOpened(10000); }, {"ACH_OpenPack1", "ACH_OpenPack2", "ACH_OpenPack3"}},
        {"1499 games", [] { A::CheckCustomerPlayCount(1499); }, {"ACH_CustomerPlay1"}},
        {"1000 checkouts", [] { A::CheckCheckoutCount(1000); }, {"ACH_Checkout"}},
        {"2500 cards",
         [] { A::CheckCardsCollected(2500); },
         {"ACH_CardCollector1", "ACH_CardCollector2", "ACH_CardCollector3", "ACH_CardCollector4"}},
        {"20 cleaned", [] { A::CheckSmellyCustomersCleaned(20); }, {"ACH_SmellyClean1"}},
        {"10 rooms", [] { A::CheckShopExpansions(10); }, {"ACH_ShopExpansion1", "ACH_ShopExpansion2"}},
        {"8 workers", [] { A::CheckWorkerCount(8); }, {"ACH_Worker1", "ACH_Worker2", "ACH_Worker3"}},
        {"no worker", [] { A::CheckWorkerCount(0); }, {}},
        {"the warehouse", [] { A::OnShopLotBUnlocked(); }, {"ACH_UnlockShopLotB"}},
        {"a full-art foil", [] { A::CheckFullArtFoil(true); }, {"ACH_FullArtFoil"}},
        {"no Ghost foil", [] { A::CheckGhostFoil(false); }, {}},
        {"the card box licence", [] { A::OnLicenseUnlocked(ItemType::BasicCardBox); }, {"ACH_UnlockBasicCardBox"}},
        {"the basic pack licence", [] { A::OnLicenseUnlocked(ItemType::BasicCardPack); }, {}},
        {"a legendary Destiny licence",
         [] { A::OnLicenseUnlocked(ItemType::DestinyLegendaryCardPack); },
         {"ACH_UnlockDestinyLegendPack"}},
        {"a licence without an achievement", [] { A::OnLicenseUnlocked(ItemType::Deodorant); }, {}},
        {"an unknown identifier", [] { A::UnlockAchievement("ACH_Nope"); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Flags stay set once unlocked, so without this a row would also see the ids of the rows
        // before it.
        ClearFlags();
        c.check();
        EXPECT_EQ(Unlocked(), c.unlocked);
    }
}

TEST_F(AchievementTest, TheFortyIdentifiersAreDistinctAndFitTheFlags) {
    // A set drops duplicates, so 40 entries here together with 40 in the list itself prove that no
    // id occurs twice.
    const std::set<std::string> ids(manager->achievementIds.begin(), manager->achievementIds.end());
    EXPECT_EQ(ids.size(), 40u);
    EXPECT_EQ(manager->achievementIds.size(), 40u);
    EXPECT_GE(GameState::AchievementUnlocked.size(), 40u);
}

TEST_F(AchievementTest, LevelUpsAndFinishedLoadingsApplyTheLevelAndTheStoredFlags) {
    EventBus::Raise<ShopLevelUpEvent>(19);
    // The flags are read only after a frame has run, so the test does not depend on whether the
    // listener acts during Raise or in the next frame.
    RunFrames(1);
    EXPECT_EQ(Unlocked(), (std::set<std::string>{"ACH_ShopLevel1", "ACH_ShopLevel2"}));

    // A loaded game: its level, and its stored flags (57 lies past the 40 ids).
    ClearFlags();
    // Shown level 5. The flags were just cleared, so ACH_ShopLevel1 can only return through the
    // loading-finished listener.
    GameState::ShopLevel = 4;
    // Looked up by name, so reordering the ids does not break the test.
    const size_t worker =
        size_t(std::find(manager->achievementIds.begin(), manager->achievementIds.end(), "ACH_Worker1") -
               manager->achievementIds.begin());
    GameState::AchievementUnlocked[worker] = true;
    GameState::AchievementUnlocked[57] = true;
    EventBus::Raise<LoadingFinishedEvent>();
    RunFrames(1);
    EXPECT_EQ(Unlocked(), (std::set<std::string>{"ACH_ShopLevel1", "ACH_Worker1"}));
    EXPECT_TRUE(GameState::AchievementUnlocked[57]) << "left as it was";
    EXPECT_EQ(log().Count("set flags past the 40 achievements are ignored"), 1);
}

TEST_F(AchievementTest, TheFirstManagerOutlivesSceneChangesAndALaterOneRemovesItself) {
    ASSERT_EQ(AchievementManager::InstanceClone().Get(), manager);
    GameObject* second = GameObject::Create("Achievements2");
    second->AddComponent<AchievementManager>();
    // Gives the second manager a frame to go away before the managers are counted.
    RunFrames(1);
    EXPECT_EQ(AchievementManager::InstanceClone().Get(), manager);
    EXPECT_EQ(FindObjectsOfType<AchievementManager>().size(), 1u);
    ASSERT_NE(manager->gameObject().scene(), nullptr);
    EXPECT_TRUE(manager->gameObject().scene()->isPersistent());
}

}  // namespace
