// Money, fame, experience and level as the store applies the delivered
// events; the level curve and the room-expansion prices.
#include <gtest/gtest.h>

#include <vector>

#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "phone_ui/TutorialManager.h"

using namespace engine;

namespace {

// Records what the store announces.
class Announcements : public Component {
    ENGINE_COMPONENT(Announcements)
    void OnEnable() override {
        EventBus::AddListener(EventDelegate<ShopLevelUpEvent>(this, &Announcements::OnLevelUp));
        EventBus::AddListener(EventDelegate<SetMoneyEvent>(this, &Announcements::OnSetMoney));
    }
    void OnLevelUp(const ShopLevelUpEvent& e) { levelUps.push_back(e.shopLevel()); }
    void OnSetMoney(const SetMoneyEvent& e) { moneySets.push_back(e.coinValue()); }
    std::vector<int> levelUps;
    std::vector<float> moneySets;
};

class GameStateProgressTest : public engine::testing::EngineTest {
protected:
    // The listener exists before the first frame, so it also hears the reset's money event;
    // clearing it lets each test start from an empty list. The store has to be a live component
    // here, since it takes its changes from events.
    void SetUp() override {
        EngineTest::SetUp();
        state = GameObject::Create("GameState")->AddComponent<GameState>();
        heard = GameObject::Create("Announcements")->AddComponent<Announcements>();
        RunFrames(1);  // the reset's own money announcement
        heard->moneySets.clear();
    }
    // Raise, then let the bus deliver it and anything raised in response.
    template <class E, class... A>
    void Deliver(A... args) {
        EventBus::Raise<E>(args...);
        RunFrames(2);
    }
    float TutorialValue(TutorialTaskCondition c) {
        for (const auto& r : GameState::TutorialProgress)
            if (r.condition == c) return r.value;
        return 0.0f;
    }

    GameState* state = nullptr;
    Announcements* heard = nullptr;
};

using GameStateTablesTest = engine::testing::EngineTest;

}  // namespace

// Static functions are enough here, so no GameState component is created. The sampled requirements
// fit 250 + 200 x level + 10 x level squared, e.g. 250 + 1000 + 250 = 1500 at level 5.
TEST_F(GameStateTablesTest, LevelCurveAndRoomPricesMatchTheirTables) {
    struct Row {
        int level;
        int expNeeded;
        float shopRoom;   // < 0: no example
        float warehouse;  // < 0: no example
    };
    const Row rows[] = {
        {0, 250, 300, 1000},   {1, 460, 400, 1500},     {2, 690, 500, 2400},  {3, 940, 600, 3100}, {4, 1210, 900, 4600},
        {5, 1500, 1050, 5500}, {10, 3250, 2300, 16000}, {20, 8250, 7300, -1}, {50, 35250, -1, -1},
    };
    for (const Row& r : rows) {
        // GetExpToNextLevel reads the static level, while the room prices take theirs as an
        // argument.
        GameState::ShopLevel = r.level;
        EXPECT_EQ(GameState::GetExpToNextLevel(), r.expNeeded) << "level " << r.level;
        if (r.shopRoom >= 0) {
            EXPECT_EQ(GameState::GetShopRoomExpansionPrice(r.level), r.shopRoom) << r.level;
        }
        if (r.warehouse >= 0) {
            EXPECT_EQ(GameState::GetWarehouseRoomExpansionPrice(r.level), r.warehouse) << r.level;
        }
    }
}

// At level 100000 the squared term alone would be 10 x 10^10, far past a 32-bit int. A requirement
// of 0 or less would be met with no experience at all, so the result has to stay positive for
// either sign of a damaged level.
TEST_F(GameStateTablesTest, DamagedLevelsNeverOverflowTheCurve) {
    GameState::ShopLevel = 100000;
    EXPECT_GT(GameState::GetExpToNextLevel(), 0);
    GameState::ShopLevel = -100000;
    EXPECT_GT(GameState::GetExpToNextLevel(), 0);
}

TEST_F(GameStateProgressTest, OneGainOverSeveralLevelsAnnouncesOnlyTheFinalLevel) {
    // Non-zero starting counters show that gains are added and not stored over: 1 + 3 levels = 4
    // and 100 + 1410 = 1510.
    GameState::TodayReport.levelsGained = 1;
    GameState::LifetimeReport.shopExpGained = 100;
    // 1410 pays for levels 0, 1 and 2 in turn and leaves 10, so the store has to go on levelling
    // within one event.
    Deliver<AddShopExpEvent>(250 + 460 + 690 + 10, false);

    EXPECT_EQ(GameState::ShopLevel, 3);
    EXPECT_EQ(GameState::ShopExp, 10);
    EXPECT_EQ(heard->levelUps, (std::vector<int>{3}));
    EXPECT_EQ(GameState::TodayReport.shopExpGained, 1410);
    EXPECT_EQ(GameState::LifetimeReport.shopExpGained, 1510);
    EXPECT_EQ(GameState::TodayReport.levelsGained, 4);
    EXPECT_EQ(GameState::LifetimeReport.levelsGained, 3);
    EXPECT_EQ(TutorialValue(TutorialTaskCondition::ShopLevel), 3.0f);
}

TEST_F(GameStateProgressTest, ExperienceGainsAtTheEdgesOfALevel) {
    struct Case {
        int level, exp, gain;
        int wantLevel, wantExp;
        bool announced;
    };
    const Case cases[] = {
        {0, 0, 250, 1, 0, true},  // exactly the requirement levels up and leaves 0
        {0, 0, 249, 0, 249, false},
        {2, 100, -300, 2, -200, false},  // a negative gain lowers the experience, never the level
        {1, 459, 1, 2, 0, true},
    };
    for (const Case& c : cases) {
        GameState::ShopLevel = c.level;
        GameState::ShopExp = c.exp;
        heard->levelUps.clear();
        Deliver<AddShopExpEvent>(c.gain, true);
        EXPECT_EQ(GameState::ShopLevel, c.wantLevel) << c.level << "+" << c.gain;
        EXPECT_EQ(GameState::ShopExp, c.wantExp) << c.level << "+" << c.gain;
        EXPECT_EQ(heard->levelUps.size(), c.announced ? 1u : 0u) << c.level << "+" << c.gain;
    }
}

TEST_F(GameStateProgressTest, SettingExperienceLevelsUpWithoutCountersOrTutorial) {
    Deliver<SetShopExpEvent>(250 + 460 + 5);
    EXPECT_EQ(GameState::ShopLevel, 2);
    EXPECT_EQ(GameState::ShopExp, 5);
    EXPECT_EQ(heard->levelUps, (std::vector<int>{2}));
    EXPECT_EQ(GameState::TodayReport.shopExpGained, 0);
    EXPECT_EQ(GameState::TodayReport.levelsGained, 0);
    EXPECT_EQ(TutorialValue(TutorialTaskCondition::ShopLevel), 0.0f);
}

TEST_F(GameStateProgressTest, EndedTutorialTakesNoMoreLevelProgress) {
    TutorialManager::Instance()->isTutorialEnded = true;
    Deliver<AddShopExpEvent>(250, false);
    EXPECT_EQ(GameState::ShopLevel, 1);
    // TutorialValue would give 0 for a record holding 0 as well as for none, so the list itself is
    // checked.
    EXPECT_TRUE(GameState::TutorialProgress.empty());
}

TEST_F(GameStateProgressTest, MoneyFollowsTheEventsAndOnlyAGainResetsBelowTheBound) {
    Deliver<SetMoneyEvent>(50.0f);
    Deliver<AddCoinEvent>(25.5f, false);
    Deliver<MoneySpentEvent>(100.0f, false);
    EXPECT_FLOAT_EQ(GameState::Money, -24.5f) << "spending has no lower limit";

    heard->moneySets.clear();
    GameState::Money = -99999000.0f;
    Deliver<MoneySpentEvent>(2000.0f, true);
    EXPECT_EQ(GameState::Money, -100001000.0f);
    EXPECT_TRUE(heard->moneySets.empty()) << "spending never resets";

    GameState::Money = -99999000.0f;
    // Floats of this size are 8 apart. -99999000 - 1016 gives exactly -100000016, two steps past
    // the bound, whereas a change of -1001 would round back onto it.
    Deliver<AddCoinEvent>(-1016.0f, false);  // -100,000,016: below the bound
    EXPECT_EQ(GameState::Money, 0.0f);
    // The reset is announced as a SetMoneyEvent of 0, so listeners learn of the jump.
    EXPECT_EQ(heard->moneySets, (std::vector<float>{0.0f}));

    GameState::Money = -99999000.0f;
    Deliver<AddCoinEvent>(-1000.0f, false);  // exactly the bound stays
    EXPECT_EQ(GameState::Money, -100000000.0f);
}

TEST_F(GameStateProgressTest, FameIsClampedWhileLifetimeFameTakesTheWholeChange) {
    Deliver<SetFameEvent>(-3);
    EXPECT_EQ(GameState::Fame, 0);
    Deliver<SetFameEvent>(123456789);
    EXPECT_EQ(GameState::Fame, GameState::kFameMax);

    Deliver<SetFameEvent>(10);
    GameState::LifetimeFame = 40;
    // 10 - 30 stops at 0 for Fame, but the lifetime figure takes the full -30: 40 - 30 = 10. The
    // 25 that follows therefore starts from 0, not from -20.
    Deliver<AddFameEvent>(-30);
    EXPECT_EQ(GameState::Fame, 0);
    EXPECT_EQ(GameState::LifetimeFame, 10);
    Deliver<AddFameEvent>(25);
    EXPECT_EQ(GameState::Fame, 25);
    EXPECT_EQ(GameState::LifetimeFame, 35);

    GameState::Fame = GameState::kFameMax - 1;
    // The sum does not fit in a 32-bit int, so the limit has to be applied without first adding
    // the two in that type.
    Deliver<AddFameEvent>(2147483647);
    EXPECT_EQ(GameState::Fame, GameState::kFameMax);
}

TEST_F(GameStateProgressTest, ADisabledStoreHearsNothing) {
    state->set_enabled(false);
    Deliver<AddCoinEvent>(5.0f, false);
    Deliver<SetMoneyEvent>(7.0f);
    Deliver<AddShopExpEvent>(1000, false);
    EXPECT_EQ(GameState::Money, 1000.0f);
    EXPECT_EQ(GameState::ShopLevel, 0);
    state->set_enabled(true);
    Deliver<AddCoinEvent>(5.0f, false);
    // 1005 and not 1010: what was raised while the store was disabled is lost, not delivered
    // later.
    EXPECT_EQ(GameState::Money, 1005.0f);
}

// Purchases of one frame share one balance: the second of two 60 buys with
// 100 money is refused, and once the spending is delivered the next frame
// tests against the lowered balance; a set balance forgets what was waiting.
TEST_F(GameStateProgressTest, PurchasesOfOneFrameShareOneBalance) {
    Deliver<SetMoneyEvent>(100.0f);
    // TrySpend tests and sets aside in one step: Money itself changes when the event is delivered,
    // while GetUnspentMoney already gives 100 - 60 = 40.
    EXPECT_TRUE(GameState::TrySpend(60.0f));
    EXPECT_FLOAT_EQ(GameState::GetUnspentMoney(), 40.0f);
    EXPECT_FALSE(GameState::TrySpend(60.0f));
    // Spending exactly what is left is allowed, and the refused 60 before it took nothing.
    EXPECT_TRUE(GameState::TrySpend(40.0f));
    RunFrames(2);
    EXPECT_FLOAT_EQ(GameState::Money, 0.0f);
    EXPECT_FLOAT_EQ(GameState::GetUnspentMoney(), 0.0f);
    EXPECT_FALSE(GameState::TrySpend(0.01f));

    // A forced payment (raised directly) is not waited for.
    Deliver<SetMoneyEvent>(50.0f);
    EventBus::Raise<MoneySpentEvent>(80.0f, false);
    // Tested against 50, not 50 - 80, because a directly raised payment sets no money aside. Both
    // payments are then delivered: 50 - 80 - 30 = -60.
    EXPECT_TRUE(GameState::TrySpend(30.0f));
    RunFrames(2);
    EXPECT_FLOAT_EQ(GameState::Money, -60.0f);
    // Equal to Money again: delivery released the 30 that was waiting and did not count the 80
    // against it.
    EXPECT_FLOAT_EQ(GameState::GetUnspentMoney(), -60.0f);

    Deliver<SetMoneyEvent>(10.0f);
    EXPECT_FLOAT_EQ(GameState::GetUnspentMoney(), 10.0f);
}
