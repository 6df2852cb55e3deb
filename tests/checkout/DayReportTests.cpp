// The end-of-day report: its rows and profit, hold-to-skip, the guard
// against a second opening, the thirty-day history and the next-day
// sequence with the pending play-event format's daily cost.
#include <gtest/gtest.h>

#include <vector>

#include "checkout/DayReportRecord.h"
#include "checkout/DayReportScreen.h"
#include "core/CountUpNumberText.h"
#include "core/DayTimeManager.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "player/InputManager.h"
#include "shop/GameDataCatalog.h"

using namespace engine;

namespace {

// What the store's report holds when the new day is announced (the market
// moves then).
class NewDayEars : public engine::Component {
    ENGINE_COMPONENT(NewDayEars)
    void OnEnable() override { EventBus::AddListener(EventDelegate<NewDayStartedEvent>(this, &NewDayEars::OnNewDay)); }
    // The delegate is built anew from the same object and method as in OnEnable, so removal counts
    // on the two being taken as equal.
    void OnDisable() override {
        EventBus::RemoveListener(EventDelegate<NewDayStartedEvent>(this, &NewDayEars::OnNewDay));
    }
    void OnNewDay(const NewDayStartedEvent&) {
        ++newDays;
        // The figure is copied while the announcement is being handled, so a cost booked later in
        // the same day start doesn't change it.
        purchaseCostsAtNewDay = GameState::TodayReport.purchaseCosts;
    }
    int newDays = 0;
    // Starts at a value the test doesn't expect, so the later check for 0 fails if OnNewDay didn't
    // run.
    float purchaseCostsAtNewDay = 1.0f;
};

// Gives the tests a running clock, scripted keys and a report screen wired by hand, so that its
// rows and flags can be read and set directly.
class DayReportTest : public engine::testing::EngineTest {
protected:
    // Frames of 1/64 s sum exactly in binary.
    static constexpr float kDt = 1.0f / 64.0f;

    void SetUp() override {
        EngineTest::SetUp();
        GameObject::Create("GameState")->AddComponent<GameState>();
        GameState::NewGameReset(false);
        in = &ScriptedInput::Install();
        InputManager::EnsureInstance();
        GameObject::Create("EventBus")->AddComponent<EventBus>();
        DayTimeManager::Instance();
        EventBus::Raise<GameLoadedEvent>();  // the clock starts its day
        GameObject* root = GameObject::Create("DayReport");
        // The root stays inactive until the references and rows are in place, so the screen first
        // becomes active fully wired.
        root->SetActive(false);
        screen = root->AddComponent<DayReportScreen>();
        screen->reportGroup = root->AddComponent<CanvasGroup>();
        screen->continueButton = GameObject::Create("Continue", &root->transform());
        screen->transitionCurtain = GameObject::Create("Curtain", &root->transform());
        screen->titleText = GameObject::Create("Title", &root->transform())->AddComponent<Text>();
        screen->fromDayText = GameObject::Create("From", &root->transform())->AddComponent<Text>();
        screen->toDayText = GameObject::Create("To", &root->transform())->AddComponent<Text>();
        for (int i = 0; i < DayReportScreen::kRowCount; ++i) {
            GameObject* g = GameObject::Create("Row" + std::to_string(i), &root->transform());
            auto* row = g->AddComponent<CountUpNumberText>();
            row->text = g->AddComponent<Text>();
            // Rows 0 to 10 are plain numbers such as the customer counts; from 11 on they are
            // money. The split has to match the order of RowValues.
            row->isMoney = i >= 11;
            // Row i shows entry i of RowValues, so the rows must be added in index order. The
            // profit, for one, is read at 19 from both.
            screen->rows.emplace_back(row);
        }
        root->SetActive(true);
        Frames(1);
    }

    void Frames(int n) { RunFrames(n, kDt); }
    // The clock runs on (sped up) to 21:00.
    void EndDay() {
        // On a day that has already ended a call changes nothing, neither the clock's speed nor
        // ShopOpenedToday.
        if (DayTimeManager::IsDayEnded()) return;
        GameState::ShopOpenedToday = true;
        DayTimeManager* clock = DayTimeManager::Instance();
        clock->clockSpeed = 2000.0f;
        // The cap of 4000 frames is 62.5 s of engine time. A clock that doesn't reach the end of
        // the day fails the assertion below instead of hanging the run.
        for (int i = 0; i < 4000 && !DayTimeManager::IsDayEnded(); ++i) Frames(1);
        // Back to normal speed, so that the frames a test runs afterwards don't race through the
        // next day.
        clock->clockSpeed = 1.0f;
        ASSERT_TRUE(DayTimeManager::IsDayEnded());
    }
    // The key is down for one whole frame and up for the next, so both changes fall into a frame
    // that can sample them.
    void Tap() {
        in->PressKey(KeyCode::Return);
        Frames(1);
        in->ReleaseKey(KeyCode::Return);
        Frames(1);
    }
    int DoneRows() const {
        int done = 0;
        for (const auto& row : screen->rows) done += row->IsDone() ? 1 : 0;
        return done;
    }

    // Neither pointer owns its target; SetUp fills both before a test body runs.
    ScriptedInput* in = nullptr;
    DayReportScreen* screen = nullptr;
};

TEST_F(DayReportTest, TheRowsShowTodaysFiguresAndTheProfitSumsIncomeAndCosts) {
    DayReportData& d = GameState::TodayReport;
    d.customersVisited = 12;
    d.customersBought = 9;
    d.playTime = 1.5f;
    d.itemSales = 100.0f;
    d.cardSales = 40.0f;
    d.playTableFees = 10.0f;
    // Costs are held as negative amounts, so the profit is a plain sum: 150 income - 60 - 20 - 5 -
    // 10 bills = 55. Small whole numbers are exact in a float, which is why EXPECT_EQ will do.
    d.purchaseCosts = -60.0f;
    d.upgradeCosts = -20.0f;
    d.workerCosts = -5.0f;
    d.rentPaid = -7.0f;
    d.electricityPaid = -3.0f;
    d.packsOpened = 99;  // saved, not shown
    const auto values = DayReportScreen::RowValues(d);
    EXPECT_EQ(values[0], 12.0f);
    EXPECT_EQ(values[1], 9.0f);
    EXPECT_EQ(values[9], 90.0f) << "play time times 60";
    EXPECT_EQ(values[14], 150.0f) << "income";
    EXPECT_EQ(values[18], -10.0f) << "bills";
    EXPECT_EQ(values[19], 55.0f) << "profit";

    EndDay();
    // The index counts from zero and the title adds one, so 2 reads as "Day 3".
    GameState::DayIndex = 2;
    DayReportScreen::ShowReport();
    EXPECT_TRUE(DayReportScreen::IsShowing());
    EXPECT_EQ(screen->titleText->text(), "Day 3");
    EXPECT_FALSE(screen->continueButton->activeSelf());
    // At most 1200 frames, 18.75 s, are given to the counting. The continue button, hidden at the
    // start, has to be there once it ends.
    for (int i = 0; i < 20 * 60 && screen->isCounting; ++i) Frames(1);
    EXPECT_FALSE(screen->isCounting);
    EXPECT_TRUE(screen->continueButton->activeSelf());
    EXPECT_EQ(screen->rows[19]->currentValue, 55.0f);
    EXPECT_EQ(screen->profit, 55.0f);

    // A day without anything: twenty zeros, in the zero colour.
    GameState::TodayReport.Reset();
    for (float v : DayReportScreen::RowValues(GameState::TodayReport)) EXPECT_EQ(v, 0.0f);
}

TEST_F(DayReportTest, APressFinishesOneRowAndHoldingFinishesARowEveryTwentiethOfASecond) {
    // Just two figures are set, yet after the first frame no row is done, not even those at zero.
    // The counts below therefore start from 0.
    GameState::TodayReport.customersVisited = 500;
    GameState::TodayReport.itemSales = 999.0f;
    EndDay();
    DayReportScreen::ShowReport();
    Frames(1);
    ASSERT_EQ(DoneRows(), 0);

    // A press and release before one sampling (the key is down for one
    // frame, up the next) still finishes a row.
    in->TapKey(KeyCode::Return);
    // The first frame sees the key down and the second sees it up again.
    Frames(2);
    EXPECT_EQ(DoneRows(), 1);

    // Held: one row every 0.05 s (frames of 1/64 s: after 4 frames, 7, 10 ...).
    in->PressKey(KeyCode::Return);
    Frames(1);
    Frames(3);
    // A baseline after 4 held frames, 0.0625 s. That is past the first 0.05 s step, so the row
    // from the tap and at least one more are done.
    const int afterFirst = DoneRows();
    EXPECT_GE(afterFirst, 2);
    Frames(16);  // 0.25 s: five more
    // A step of 0.05 s is 3.2 frames and so doesn't fall on a frame boundary; one row either way
    // is allowed around the five.
    EXPECT_GE(DoneRows(), afterFirst + 4);
    EXPECT_LE(DoneRows(), afterFirst + 6);
    in->ReleaseKey(KeyCode::Return);
    Frames(1);
    for (int i = 0; i < 64 * 30 && screen->isCounting; ++i) Frames(1);
    ASSERT_FALSE(screen->isCounting);

    // After counting, a press continues (the day has ended).
    Tap();
    EXPECT_TRUE(screen->isTransitioning);
}

TEST_F(DayReportTest, ShowingItAgainWhileShownOrMovingOnDoesNothingAndArchivesNothing) {
    EndDay();
    GameState::TodayReport.customersVisited = 3;
    DayReportScreen::ShowReport();
    // The second call must leave the open report as it is: still showing, nothing archived, and
    // one line in the log.
    DayReportScreen::ShowReport();
    EXPECT_TRUE(DayReportScreen::IsShowing()) << "not toggled shut";
    EXPECT_TRUE(GameState::DayReportHistory.empty());
    EXPECT_EQ(log().Count("already shown or moving to the next day"), 1);

    // Clearing the flag stands in for letting the rows count to their end.
    screen->isCounting = false;
    screen->OnPressContinue();
    // 40 frames are 0.625 s, enough for the curtain but not for the whole transition, which the
    // second half of this test needs to be still running.
    Frames(40);  // past the curtain: closed, archived, the next day started
    EXPECT_FALSE(DayReportScreen::IsShowing());
    ASSERT_EQ(GameState::DayReportHistory.size(), 1u);
    // The archived entry has the 3 while today's report is back at 0, so the copy has to be taken
    // before the reset.
    EXPECT_EQ(GameState::DayReportHistory[0].customersVisited, 3);
    EXPECT_EQ(GameState::TodayReport.customersVisited, 0);
    EXPECT_EQ(GameState::DayIndex, 1);
    // The new day is run to its end too, so that an unfinished day can't be the reason for the
    // refusal below.
    EndDay();
    DayReportScreen::ShowReport();
    EXPECT_FALSE(DayReportScreen::IsShowing()) << "still moving to the next day";
    // 3.125 s more let the transition finish. The history still has one entry, so the refused call
    // left nothing to be archived later.
    Frames(200);
    EXPECT_FALSE(screen->isTransitioning);
    EXPECT_EQ(GameState::DayReportHistory.size(), 1u);
}

TEST_F(DayReportTest, TheHistoryKeepsTheNewestThirtyDays) {
    for (int day = 1; day <= 31; ++day) {
        GameState::TodayReport.customersVisited = day;
        DayReportRecord::ArchiveToday();
    }
    ASSERT_EQ(GameState::DayReportHistory.size(), 30u);
    // Days 1 to 31 make one entry too many; day 1 goes and day 2 becomes the front.
    EXPECT_EQ(GameState::DayReportHistory.front().customersVisited, 2) << "the oldest dropped";
    EXPECT_EQ(GameState::DayReportHistory.back().customersVisited, 31);

    // A longer saved history is cut at the next archive.
    GameState::DayReportHistory.resize(45);
    // The 45 entries and today's make 46, so 16 have to go in one call. Dropping a single entry
    // per archive would leave 45.
    DayReportRecord::ArchiveToday();
    EXPECT_EQ(GameState::DayReportHistory.size(), 30u);
}

TEST_F(DayReportTest, ThePendingFormatsDailyCostIsPaidIntoTheNewDayAfterThePriceMove) {
    ASSERT_TRUE(GameDataCatalog::LoadDesignerData());
    // A format with a daily cost of 50.
    EventFormat costly = EventFormat::None;
    // The loop doesn't stop at a match, so the last format costing 50 is taken. None stays as the
    // mark for no match.
    for (int f = 0; f < static_cast<int>(EventFormat::MAX); ++f)
        if (GameDataCatalog::GetGameEventFormat(static_cast<EventFormat>(f)).costPerDay == 50)
            costly = static_cast<EventFormat>(f);
    ASSERT_NE(costly, EventFormat::None) << "the shipped formats have one costing 50 a day";
    GameState::PendingEventFormat = costly;
    GameState::Money = 10.0f;  // short of the cost: taken all the same

    EndDay();
    Frames(2);
    // Created after the old day's end, so it counts just the announcement that follows the
    // continue press.
    NewDayEars& ears = *GameObject::Create("Ears")->AddComponent<NewDayEars>();
    // Marks the old day's report. With -5 there and -50 in the new one, a cost booked into the
    // wrong day would show.
    GameState::TodayReport.purchaseCosts = -5.0f;
    DayReportScreen::ShowReport();
    screen->isCounting = false;
    screen->OnPressContinue();
    // The two runs bracket the day start: not yet at 0.4 s, done by 0.6 s.
    RunFor(0.4f, kDt);
    EXPECT_EQ(ears.newDays, 0) << "the curtain first";
    RunFor(0.2f, kDt);
    EXPECT_EQ(ears.newDays, 1) << "the new day starts after the curtain";
    EXPECT_EQ(ears.purchaseCostsAtNewDay, 0.0f) << "the market moves before the cost is paid";
    EXPECT_EQ(GameState::CurrentEventFormat, EventFormat::Standard) << "not yet current";
    // By 3.2 s in all the pending format has become the current one and its cost is booked.
    RunFor(2.6f, kDt);
    EXPECT_EQ(GameState::CurrentEventFormat, costly);
    EXPECT_EQ(GameState::PendingEventFormat, EventFormat::None);
    EXPECT_EQ(GameState::TodayReport.purchaseCosts, -50.0f) << "in the new day's report";
    EXPECT_EQ(GameState::DayReportHistory.back().purchaseCosts, -5.0f);
    Frames(2);
    // 10 - 50 = -40: the money may go below zero here.
    EXPECT_EQ(GameState::Money, -40.0f);
}

}  // namespace
