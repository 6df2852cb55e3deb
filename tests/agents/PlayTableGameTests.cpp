// Customers at a play table in the shop scene: a pair sits and plays, the
// end of a game pays each player its seat's fee for the time played, a
// customer queueing for a taken seat waits in 2 s ticks and gives up at the
// end, a fee at the market fee is never refused, queue marks belong to their
// customer, a blocked stand spot gives way to the other one, the day's end
// shortens a game, and saved tables come back mended.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "agents/CustomerManager.h"
#include "agents/Shopper.h"
#include "cards/PlayTable.h"
#include "checkout/MarketPriceManager.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/platform/Random.h"
#include "engine/testing/EngineTest.h"
#include "scenes/CardGameScene.h"
#include "scenes/SceneRegistry.h"
#include "shop/ShopObjectManager.h"

using engine::Vector3;

namespace {

// Keeps the coin and experience events in the order they are raised, so a test can compare whole
// lists. A missing, extra or doubled payment then shows up even where a sum might still look
// right.
class Earnings : public engine::Component {
    ENGINE_COMPONENT(Earnings)
public:
    // Nothing is recorded before this call. SetUp makes it last, so events raised while the scene
    // loads and the table spawns stay out of the lists.
    void Listen() {
        EventBus::AddListener(EventDelegate<AddCoinEvent>(this, &Earnings::OnCoin));
        EventBus::AddListener(EventDelegate<AddShopExpEvent>(this, &Earnings::OnExp));
    }
    void OnCoin(const AddCoinEvent& e) { coins.push_back(e.coinValue()); }
    void OnExp(const AddShopExpEvent& e) { exp.push_back(e.ExpValue()); }
    std::vector<float> coins;
    std::vector<int> exp;
};

// Gives each test a loaded shop with one active table and an open shop. Tests write customer and
// table fields directly instead of waiting for customers to walk in, then run frames to let the
// game react. GameState is static, so checks on the day report compare with a copy taken
// beforehand.
class PlayTableGameTest : public engine::testing::EngineTest {
protected:
    // A 2 s tick is about 60 of these frames. Measured times are whole frames, so they are checked
    // against ranges and not against exact values.
    static constexpr float kFrame = 1.0f / 30.0f;

    void SetUp() override {
        EngineTest::SetUp();
        // Seeded before the scene loads, so that draws made during setup and during the test
        // repeat from run to run.
        engine::Random::Seed(31u);
        scenes::RegisterAll();
        engine::SceneManager::LoadScene(cardgame::kSceneName);
        RunFrames(1, kFrame);
        ShopObjectManager::SetUpNewGameLayout();
        RunFrames(2, kFrame);
        manager = CustomerManager::Existing();
        ASSERT_NE(manager, nullptr);
        // Only customers that a test activates should come to the table. A stray one could take a
        // seat, leave a queue mark or add a payment to the lists.
        manager->spawningDisabled = true;
        GameState::ShopSignOpen = true;
        GameState::ShopOpenedToday = true;
        // The cast gives null both for a failed spawn and for an object of another type, so the
        // one assertion below covers both.
        table = dynamic_cast<PlayTable*>(ShopObjectManager::SpawnObject(ObjectType::PlayTable));
        ASSERT_NE(table, nullptr);
        table->transform().set_position(CustomerManager::GetRandomInsidePoint()->position());
        table->gameObject().SetActive(true);
        RunFrames(1, kFrame);
        // The tests use seats 0 and 1 literally and compare two-element lists, so any other seat
        // count has to stop the test here.
        ASSERT_EQ(table->seatCount, 2);
        earnings = engine::GameObject::Create("Earnings")->AddComponent<Earnings>();
        earnings->Listen();
    }

    // A customer of this visit heading for the seat, with the fee accepted.
    Shopper* CustomerFor(int seat, float fee = 20.0f) {
        Shopper* s = manager->ActivatePooledCustomer(false);
        EXPECT_NE(s, nullptr);
        // These fields are set on the customer alone. The table is not told, so the seat is taken
        // only once TrySitAtPlayTable succeeds, and a queue mark needs its own SetSeatQueued call.
        s->playTable = table;
        s->seatIndex = seat;
        s->tableFee = fee;
        return s;
    }
    // Two customers seated: the game runs.
    std::vector<Shopper*> SeatPair(float fee = 20.0f) {
        // Both customers exist before either sits down. The first one only waits for an opponent;
        // it is the second call that starts the game.
        std::vector<Shopper*> pair = {CustomerFor(0, fee), CustomerFor(1, fee)};
        for (Shopper* s : pair) EXPECT_TRUE(s->TrySitAtPlayTable());
        return pair;
    }
    // Runs until the customer leaves the state (or the time is up); the time taken.
    float TimeIn(Shopper* s, CustomerState state, float limit) {
        // Counts whole frames, so the result may lie up to a frame past the real change. If the
        // state never changes, the loop stops at the limit and the caller's upper bound fails
        // instead of the test hanging.
        float t = 0.0f;
        while (s->state == state && t < limit) {
            RunFrames(1, kFrame);
            t += kFrame;
        }
        return t;
    }

    CustomerManager* manager = nullptr;
    PlayTable* table = nullptr;
    Earnings* earnings = nullptr;
};

}  // namespace

TEST_F(PlayTableGameTest, TheSecondToSitStartsAGameAndItsEndPaysEachPlayerForTheTimePlayed) {
    Shopper* first = CustomerFor(0);
    ASSERT_TRUE(first->TrySitAtPlayTable());
    EXPECT_EQ(first->state, CustomerState::PlayingAtTable);
    EXPECT_FALSE(table->IsGameRunning()) << "one player waits for an opponent";
    EXPECT_TRUE(table->HasOpenSeat(true));
    Shopper* second = CustomerFor(1);
    ASSERT_TRUE(second->TrySitAtPlayTable());
    ASSERT_TRUE(table->IsGameRunning());
    // The length is drawn at random, so only its range and its whole seconds can be checked.
    EXPECT_GE(table->GetGameLength(), 15.0f);
    EXPECT_LE(table->GetGameLength(), 179.0f);
    EXPECT_EQ(std::floor(table->GetGameLength()), table->GetGameLength()) << "whole seconds";
    EXPECT_TRUE(first->hasPlayed && second->hasPlayed);
    EXPECT_EQ(table->GetSeatFees(), (std::vector<float>{20.0f, 20.0f}));

    // This must be a copy: the report keeps counting while the game ends, and the checks below
    // need the old values to subtract.
    const DayReportData before = GameState::TodayReport;
    // Set directly to avoid running 45 s of frames. The payment depends on the time played, not on
    // the drawn length of the game.
    table->playTime = 45.0f;
    table->EndGameNow();
    RunFrames(1, kFrame);
    EXPECT_EQ(earnings->coins, (std::vector<float>{15.0f, 15.0f})) << "45 / 60 x 20 each";
    EXPECT_EQ(earnings->exp, (std::vector<int>{8, 8})) << "7.5 rounds to even";
    // The report counts by player and not by table: fees 2 x 15 = 30, one game adds 2, and the
    // time adds 2 x 45 = 90.
    EXPECT_FLOAT_EQ(GameState::TodayReport.playTableFees - before.playTableFees, 30.0f);
    EXPECT_EQ(GameState::TodayReport.playTableGames - before.playTableGames, 2);
    EXPECT_FLOAT_EQ(GameState::TodayReport.playTime - before.playTime, 90.0f);
    // The link has to be cut on both sides. Here the customers forget the table and their seat;
    // the checks after the loop show that the table has freed both seats.
    for (Shopper* s : {first, second}) {
        EXPECT_EQ(s->state, CustomerState::EndingPlayTableGame);
        EXPECT_EQ(s->playTable.Get(), nullptr);
        EXPECT_EQ(s->seatIndex, -1);
    }
    EXPECT_EQ(table->GetTakenCount(), 0);
    EXPECT_EQ(table->GetSeatTakenFlags(), (std::vector<bool>{false, false}));
}

TEST_F(PlayTableGameTest, AGameEndedBeforeItBeganPaysAndCountsNothing) {
    // With one player no game starts, so there is no time to charge for. The player must still be
    // sent away from its seat, or it would go on sitting at a table whose game was ended.
    Shopper* alone = CustomerFor(0);
    ASSERT_TRUE(alone->TrySitAtPlayTable());
    const DayReportData before = GameState::TodayReport;
    table->EndGameNow();
    RunFrames(1, kFrame);
    EXPECT_TRUE(earnings->coins.empty());
    EXPECT_TRUE(earnings->exp.empty());
    EXPECT_EQ(GameState::TodayReport.playTableGames, before.playTableGames);
    EXPECT_EQ(alone->state, CustomerState::EndingPlayTableGame) << "it stands up all the same";
}

TEST_F(PlayTableGameTest, AQueueForATakenSeatTicksEveryTwoSecondsAndEndsAsTheWaitSays) {
    struct Case {
        float wait;
        float endsAfterMin, endsAfterMax;
        bool failure;  // ends through the arrival at the tick that reaches 0
    };
    // A wait of 6 goes 4, 2, 0 at the ticks, and the third tick at 6 s ends it through an arrival.
    // A wait of 7 goes 5, 3, 1 and ends at about 7 s, before a fourth tick could come at 8 s.
    const Case cases[] = {{7.0f, 6.9f, 7.5f, false}, {6.0f, 5.9f, 6.4f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wait);
        table->EndGameNow();
        std::vector<Shopper*> players = SeatPair();
        // Keeps seat 0 taken for the whole measurement, so the queue can end only through its own
        // wait and not because a game finished.
        table->gameLength = 1000.0f;
        Shopper* waiting = CustomerFor(0);
        const int fails = waiting->failCount;
        // The table's mark and the customer's state, wait and timer belong together. Starting the
        // timer at 0 puts the first tick a full 2 s away.
        table->SetSeatQueued(0, waiting);
        waiting->state = CustomerState::QueueingPlayTable;
        waiting->waitDuration = c.wait;
        waiting->stateTimer = 0.0f;
        const float t = TimeIn(waiting, CustomerState::QueueingPlayTable, 12.0f);
        EXPECT_GT(t, c.endsAfterMin);
        EXPECT_LT(t, c.endsAfterMax);
        EXPECT_TRUE(table->IsSeatQueueFree(0)) << "the mark went with its customer";
        EXPECT_EQ(waiting->waitDuration, 0.0f);
        // The arrival finds the seat still taken, so the customer lets go of the table, counts one
        // more failure and returns to Idle to choose again.
        if (c.failure) {
            EXPECT_EQ(waiting->state, CustomerState::Idle);
            EXPECT_EQ(waiting->failCount, fails + 1);
            EXPECT_EQ(waiting->playTable.Get(), nullptr);
        }
        // All three leave before the next case, which seats a new pair on the same two seats.
        waiting->Despawn();
        for (Shopper* p : players) p->Despawn();
    }
}

TEST_F(PlayTableGameTest, AFeeAtTheMarketFeeIsNeverRefused) {
    const EventFormat format = GameState::CurrentEventFormat;
    MarketPriceManager::SetEventFee(format, MarketPriceManager::GetMarketEventFee(format));
    std::vector<Shopper*> players = SeatPair();
    table->gameLength = 1000.0f;
    // The refusal is a random draw, so one try would prove little. At a chance of 89, for example,
    // only one draw in 90 would refuse; many tries make such a slip likely to show.
    for (int i = 0; i < 60; ++i) {
        Shopper* s = CustomerFor(i % 2);
        // Both seats are taken by the running game, so each arrival goes through the fee decision
        // without being able to sit down.
        s->OnReachedPlayTable();
        EXPECT_FALSE(s->refusedTableFee) << "chance 90 against a draw of 0..89";
        // The arrival has to store the current event fee in place of the 20 that CustomerFor
        // wrote.
        EXPECT_EQ(s->tableFee, MarketPriceManager::GetEventFee(format, true));
        s->Despawn();
    }
}

TEST_F(PlayTableGameTest, QueueMarksBelongToTheirCustomerAndGoWhenItDespawns) {
    Shopper* a = CustomerFor(0);
    Shopper* b = CustomerFor(1);
    table->SetSeatQueued(0, a);
    table->SetSeatQueued(1, b);
    // Despawning must remove the customer's own mark. Otherwise the seat would stay reserved for
    // someone who never comes.
    a->Despawn();
    EXPECT_TRUE(table->IsSeatQueueFree(0));
    EXPECT_FALSE(table->IsSeatQueueFree(1)) << "another customer's mark stays";
    table->ClearSeatQueuedBy(b);
    EXPECT_TRUE(table->IsSeatQueueFree(1));
    // Seat and index checks outside the table answer safely.
    EXPECT_FALSE(table->IsSeatFree(5));
    // A customer without a seat carries index -1. The answer for an index outside 0..1 is "not
    // free", so a caller never picks such a seat.
    EXPECT_FALSE(table->IsSeatQueueFree(-1));
    table->SetSeatQueued(9, b);
    EXPECT_EQ(table->GetStandSpotA(7, false), nullptr);
    EXPECT_EQ(table->GetSeatTransform(-2), nullptr);
}

TEST_F(PlayTableGameTest, ABlockedFirstStandSpotGivesTheSecond) {
    // With true the answer is this spot or null. With false, a blocked first spot is replaced by
    // the second, as the expectations at the end of the test show.
    engine::Transform* spotA = table->GetStandSpotA(0, true);
    ASSERT_NE(spotA, nullptr) << "a free spot where the table stands";
    engine::Transform* spotB = table->GetStandSpotB(0, true);
    ASSERT_NE(spotB, nullptr);
    engine::GameObject* block = engine::GameObject::Create("Blocked");
    // The layer marks this collider as something that blocks stand spots, so the name here must
    // match the project's layer exactly.
    block->set_layer(engine::LayerMask::NameToLayer("PlayTableStandLocBlockedArea"));
    block->transform().set_position(spotA->position() + Vector3(0.0f, 1.0f, 0.0f));
    auto* box = block->AddComponent<engine::BoxCollider>();
    box->set_size(Vector3(0.3f));
    // As a trigger the box can be found by an overlap check without pushing anything away.
    box->set_isTrigger(true);
    // Lets the physics take in the new collider before the table looks for it.
    RunFrames(1, kFrame);
    table->CheckStandSpots();
    EXPECT_EQ(table->GetStandSpotA(0, true), nullptr);
    EXPECT_EQ(table->GetStandSpotA(0, false), spotB);
    EXPECT_EQ(table->GetStandSpotB(0, false), spotB);
}

TEST_F(PlayTableGameTest, TheDaysEndLeavesARandomPartOfTheGame) {
    SeatPair();
    // Set after the pair sits down, because starting the game draws a length of its own. With 30
    // of 130 s played, 100 s are left, and the new length may fall anywhere from 30 to 130, never
    // below the time already played.
    table->gameLength = 130.0f;
    table->playTime = 30.0f;
    EventBus::Raise<DayEndedEvent>();
    RunFrames(1, kFrame);
    EXPECT_GE(table->GetGameLength(), 30.0f);
    EXPECT_LE(table->GetGameLength(), 130.0f);
    // An overrun game has nothing left to shrink.
    table->gameLength = 10.0f;
    // Here 10 - 12 leaves -2 s, which is no valid range for a random draw, so the length has to
    // stay exactly as it was.
    table->playTime = 12.0f;
    EventBus::Raise<DayEndedEvent>();
    RunFrames(1, kFrame);
    EXPECT_EQ(table->GetGameLength(), 10.0f);
}

TEST_F(PlayTableGameTest, SavedTablesComeBackWithTheirPlayersAndDamagedValuesMended) {
    struct Case {
        const char* name;
        PlayTableSaveData record;
        bool running;
        int taken;
        // A negative expected gameLength means that the loader draws a new length, so only the
        // lower limit of 15 is checked.
        float playTime, gameLength;
        std::vector<float> fees;
    };
    auto record = [](bool running, std::vector<bool> taken, int count, float play, float length,
                     std::vector<float> fees) {
        PlayTableSaveData r;
        r.isRunning = running;
        r.seatTaken = std::move(taken);
        r.seatsTakenCount = count;
        r.playTime = play;
        r.gameLength = length;
        r.seatFees = std::move(fees);
        return r;
    };
    // NaN compares false with every number, so a plain "less than 0" test would let it through.
    // The loader has to turn it into 0.
    const float nan = std::nanf("");
    // In the damaged record the count of 9 becomes 1, taken from the seat flags, while the times
    // and fees become 0. The last record loses only its running flag; its valid 5 s and 50 s are
    // kept.
    const Case cases[] = {
        {"running", record(true, {true, true}, 2, 12.0f, 90.0f, {3.0f, 4.0f}), true, 2, 12.0f, 90.0f, {3.0f, 4.0f}},
        {"full but not running: a fresh game",
         record(false, {true, true}, 2, 0.0f, 0.0f, {5.0f, 6.0f}),
         true,
         2,
         0.0f,
         -1.0f,
         {5.0f, 6.0f}},
        {"one waiting for an opponent",
         record(false, {false, true}, 1, 0.0f, 0.0f, {0.0f, 7.0f}),
         false,
         1,
         0.0f,
         0.0f,
         {0.0f, 7.0f}},
        {"count recounted, bad times and fees",
         record(false, {true, false}, 9, nan, -5.0f, {-1.0f, INFINITY}),
         false,
         1,
         0.0f,
         0.0f,
         {0.0f, 0.0f}},
        {"running with a seat free is not running",
         record(true, {true, false}, 1, 5.0f, 50.0f, {2.0f, 2.0f}),
         false,
         1,
         5.0f,
         50.0f,
         {2.0f, 2.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table->EndGameNow();
        PlayTableSaveData saved = c.record;
        // No frame runs between loading and the checks, so the times can be compared exactly.
        table->LoadFromSaveData(saved);
        EXPECT_EQ(table->IsGameRunning(), c.running);
        EXPECT_EQ(table->GetTakenCount(), c.taken);
        EXPECT_EQ(table->GetPlayTime(), c.playTime);
        if (c.gameLength >= 0.0f)
            EXPECT_EQ(table->GetGameLength(), c.gameLength);
        else
            EXPECT_GE(table->GetGameLength(), 15.0f) << "a fresh length";
        std::vector<float> fees = table->GetSeatFees();
        if (!c.fees.empty()) EXPECT_EQ(fees, c.fees);
        for (int seat = 0; seat < 2; ++seat) {
            // The save record holds flags and fees but no customers. Loading has to put one on
            // each taken seat, linked both ways: the table knows the customer, and the customer
            // knows the table and its seat.
            Shopper* s = table->seatedCustomers[static_cast<size_t>(seat)].Get();
            EXPECT_EQ(s != nullptr, static_cast<bool>(table->GetSeatTakenFlags()[static_cast<size_t>(seat)]));
            if (!s) continue;
            EXPECT_EQ(s->state, CustomerState::PlayingAtTable);
            EXPECT_EQ(s->playTable.Get(), table);
            EXPECT_EQ(s->seatIndex, seat);
            // Someone still waiting for an opponent has not played yet, so the flag follows the
            // running game and not the seat.
            EXPECT_EQ(s->hasPlayed, c.running);
        }
        // Every seat back for the next case.
        for (auto& ref : table->seatedCustomers)
            if (Shopper* s = ref.Get()) s->Despawn();
    }
}

// Seated players sit at chair height with their shins down, below the table
// top, and stand up straight again after the game.
TEST_F(PlayTableGameTest, APlayerSitsBelowTheTableTopWithItsFeetOnTheFloorAndStandsUpAfterwards) {
    const std::vector<Shopper*> pair = SeatPair();
    RunFrames(45, kFrame);  // the slide onto the seat and the change of pose
    const engine::Collider* top = table->mainCollider.Get();
    ASSERT_NE(top, nullptr);
    // The height comes from the collider's world bounds, so the checks stay valid wherever the
    // table stands.
    const float tableTop = top->bounds().max().y;
    struct Pose {
        float hips, knee, foot;
    };
    auto pose = [](const Shopper& s, const char* side) {
        const engine::Transform* hips = s.transform().Find("Model/Hips");
        const engine::Transform* knee =
            s.transform().Find(std::string("Model/Hips/UpperLeg.") + side + "/LowerLeg." + side);
        EXPECT_TRUE(hips && knee);
        // The expectation above has already recorded the failure; returning zeros avoids following
        // a null pointer.
        if (!hips || !knee) return Pose{};
        // The foot is taken as the point 0.45 below the knee along the shin's own axis, turned
        // into world space. A vertical shin puts it 0.45 under the knee, while a level shin would
        // leave it at knee height and fail the floor check.
        const Vector3 foot = knee->position() + knee->rotation() * Vector3(0.0f, -0.45f, 0.0f);
        return Pose{hips->position().y, knee->position().y, foot.y};
    };
    for (Shopper* s : pair)
        for (const char* side : {"L", "R"}) {
            SCOPED_TRACE(side);
            const Pose p = pose(*s, side);
            EXPECT_LT(p.hips, tableTop - 0.15f) << "on a seat, not on the table";
            EXPECT_LT(p.knee, tableTop) << "knees under the table";
            EXPECT_LT(p.foot, 0.15f) << "feet on the floor";
        }

    table->playTime = 30.0f;
    table->EndGameNow();
    // Two seconds of frames give the players time to leave the seat and change pose before they
    // are measured.
    RunFrames(60, kFrame);
    for (Shopper* s : pair)
        for (const char* side : {"L", "R"}) {
            SCOPED_TRACE(side);
            const Pose p = pose(*s, side);
            // The hip height tells standing from sitting. The knee and foot limits together ask
            // for a leg that reaches down to the floor, not a raised or folded one.
            EXPECT_GT(p.hips, 0.85f) << "standing again";
            EXPECT_GT(p.knee, 0.35f);
            EXPECT_LT(p.foot, 0.15f);
        }
}
