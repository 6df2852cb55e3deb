// The hire app: one card per worker, the lock by the shown shop level, paying
// the fee against the money of the frame, the worker walking in (or at the
// next day's start after 21:00), and the cards reused on every opening.
#include <gtest/gtest.h>

#include "PhoneSceneFixture.h"
#include "agents/Employee.h"
#include "agents/WorkerManager.h"
#include "core/DayTimeManager.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "phone_ui/HireWorkerCard.h"
#include "phone_ui/HireWorkerScreen.h"

using namespace engine;

namespace {

class HireApp : public PhoneSceneTest {
protected:
    void SetUp() override {
        PhoneSceneTest::SetUp();
        manager = WorkerManager::Existing();
        ASSERT_NE(manager, nullptr);
        ASSERT_GE(manager->profiles.size(), 3u);
        OpenApp();
    }
    void OpenApp() {
        PhoneManager::OpenPhone();
        home->OpenHireWorker();
        app = dynamic_cast<HireWorkerScreen*>(phone->hiringApp.Get());
        ASSERT_NE(app, nullptr);
        ASSERT_TRUE(app->IsShow());
    }
    HireWorkerCard* Card(size_t i) const { return app->cards.at(i).Get(); }
    static bool Shown(const Ref<GameObject>& g) { return g.Get() && g->activeSelf(); }
    static bool Shown(const Ref<Text>& t) { return t.Get() && t->gameObject().activeSelf(); }
    static int IconsOn(const Ref<Transform>& group) {
        int on = 0;
        for (Transform* c : group->children()) on += c->gameObject().activeSelf() ? 1 : 0;
        return on;
    }
    // The clock runs to 21:00 in a few frames.
    void EndTheDay() {
        GameState::ShopOpenedToday = true;
        DayTimeManager::Instance()->clockSpeed = 2000.0f;
        for (int i = 0; i < 200 && !DayTimeManager::IsDayEnded(); ++i) Frames(1);
        DayTimeManager::Instance()->clockSpeed = 1.0f;
        ASSERT_TRUE(DayTimeManager::IsDayEnded());
    }
    Employee* Worker(int i) const { return manager->workers.at(static_cast<size_t>(i)).Get(); }

    WorkerManager* manager = nullptr;
    HireWorkerScreen* app = nullptr;
};

}  // namespace

TEST_F(HireApp, OneCardPerWorkerWithItsProfile) {
    ASSERT_EQ(app->cards.size(), manager->profiles.size());
    for (size_t i = 0; i < app->cards.size(); ++i) {
        HireWorkerCard* card = Card(i);
        const WorkerProfile& p = manager->profiles[i];
        EXPECT_TRUE(card->IsActive());
        EXPECT_EQ(card->nameText->text(), p.workerName);
        EXPECT_EQ(card->restockSpeedText->text(), p.GetRestockSpeedText());
        EXPECT_EQ(IconsOn(card->starGrp), p.Star()) << i;
        EXPECT_EQ(IconsOn(card->plusGrp), p.Plus()) << i;
        EXPECT_NE(card->salaryText->text().find("/"), std::string::npos);
        EXPECT_FLOAT_EQ(card->hireFee, p.hireFee);
        // The worker's own painted portrait, not the stand-in tile.
        ASSERT_TRUE(TextureLibrary::Has(p.portrait)) << p.portrait;
        EXPECT_EQ(card->portraitImage->sprite(), TextureLibrary::GetSprite(p.portrait)) << i;
        EXPECT_EQ(card->portraitInitials->text(), "") << i;
    }
}

// A portrait whose picture is missing shows a tile with the initials.
TEST_F(HireApp, AMissingPortraitShowsTheInitialsTile) {
    manager->profiles[1].portrait = "Portrait_NoSuchPicture";
    CloseApp();
    OpenApp();
    HireWorkerCard* card = Card(1);
    EXPECT_EQ(card->portraitImage->sprite(), nullptr);
    const std::string& name = manager->profiles[1].workerName;  // "First Last"
    const std::string initials{name[0], name[name.find(' ') + 1]};
    EXPECT_EQ(card->portraitInitials->text(), initials);
    EXPECT_NE(Card(0)->portraitImage->sprite(), nullptr) << "the other cards keep theirs";
}

// A card needing level 3 is locked at shown level 2 and open at shown 3.
TEST_F(HireApp, LockedByTheShownLevel) {
    manager->profiles[0].requiredLevel = 3;
    struct Case {
        int storedLevel;
        bool locked;
    } cases[] = {{1, true}, {2, false}, {5, false}};
    SetMoney(1e6f);
    for (const Case& c : cases) {
        GameState::ShopLevel = c.storedLevel;
        HireWorkerCard* card = Card(0);
        card->Fill(app, 0);
        EXPECT_EQ(Shown(card->lockedObject), c.locked) << c.storedLevel;
        EXPECT_EQ(Shown(card->levelLockText), c.locked) << c.storedLevel;
        EXPECT_EQ(Shown(card->hireButtonObject), !c.locked) << c.storedLevel;
        EXPECT_EQ(Shown(card->hireFeeText), !c.locked) << c.storedLevel;
        if (c.locked) {
            EXPECT_NE(card->levelLockText->text().find('3'), std::string::npos) << card->levelLockText->text();
            EXPECT_EQ(card->levelLockText->text().find("XXX"), std::string::npos);
            card->Hire();
            EXPECT_EQ(TakeWarning(), WarningType::ShopLevelNotEnough);
            EXPECT_FALSE(GameState::IsWorkerHired(0));
        }
    }
}

// Exactly the fee: hired, money 0, the fee a worker cost of today and of
// the lifetime, the worker walking in with task Rest, the hired mark.
TEST_F(HireApp, AHireWithExactlyTheFeeBringsTheWorkerIn) {
    GameState::ShopLevel = 30;
    HireWorkerCard* card = Card(1);
    card->Fill(app, 1);
    const float fee = card->hireFee;
    ASSERT_GT(fee, 0.0f);
    SetMoney(fee);
    const float todayBefore = GameState::TodayReport.workerCosts;
    const float lifetimeBefore = GameState::LifetimeReport.workerCosts;
    card->Hire();
    EXPECT_EQ(TakeWarning(), WarningType::None);
    EXPECT_TRUE(GameState::IsWorkerHired(1));
    EXPECT_FLOAT_EQ(GameState::TodayReport.workerCosts, todayBefore - fee);
    EXPECT_FLOAT_EQ(GameState::LifetimeReport.workerCosts, lifetimeBefore - fee);
    EXPECT_TRUE(Worker(1)->IsActive());
    EXPECT_TRUE(Worker(1)->gameObject().activeSelf());
    EXPECT_EQ(Worker(1)->task, WorkerTask::Rest);
    EXPECT_TRUE(Shown(card->hiredObject));
    EXPECT_FALSE(Shown(card->hireButtonObject));
    EXPECT_FALSE(Shown(card->hireFeeText));
    EXPECT_FLOAT_EQ(WorkerManager::GetTotalSalary(), manager->profiles[1].salaryPerDay);
    Frames(2);
    EXPECT_FLOAT_EQ(GameState::Money, 0.0f);

    // Reopened: the hired mark and no fee; the cards are the same objects.
    HireWorkerCard* before = Card(1);
    CloseApp();
    OpenApp();
    EXPECT_EQ(Card(1), before);
    EXPECT_EQ(app->cards.size(), manager->profiles.size());
    EXPECT_TRUE(Shown(Card(1)->hiredObject));
    EXPECT_FALSE(Shown(Card(1)->hireFeeText));
}

// Two taps on one card in a frame hire once; a second worker in the same
// frame that the rest of the money no longer covers is refused.
TEST_F(HireApp, TapsInOneFrameShareTheMoney) {
    GameState::ShopLevel = 30;
    Card(0)->Fill(app, 0);
    Card(1)->Fill(app, 1);
    const float fee0 = Card(0)->hireFee, fee1 = Card(1)->hireFee;
    SetMoney(fee0 + fee1 - 1.0f);
    Card(0)->Hire();
    Card(0)->Hire();
    EXPECT_EQ(TakeWarning(), WarningType::None);
    Card(1)->Hire();
    EXPECT_EQ(TakeWarning(), WarningType::Money);
    EXPECT_FALSE(GameState::IsWorkerHired(1));
    Frames(2);
    EXPECT_FLOAT_EQ(GameState::Money, fee1 - 1.0f) << "the fee was taken once";
    EXPECT_FLOAT_EQ(GameState::TodayReport.workerCosts, -fee0);
}

// After 21:00 the fee is taken and the flag set; the worker comes at the
// next day's start. Firing returns no money.
TEST_F(HireApp, AfterTheDayEndedTheWorkerComesNextDay) {
    GameState::ShopLevel = 30;
    Card(2)->Fill(app, 2);
    SetMoney(Card(2)->hireFee + 10.0f);
    EndTheDay();
    Card(2)->Hire();
    EXPECT_TRUE(GameState::IsWorkerHired(2));
    EXPECT_FALSE(Worker(2)->IsActive());
    Frames(2);
    EXPECT_FLOAT_EQ(GameState::Money, 10.0f);

    DayTimeManager::StartNextDay();
    Frames(3);
    EXPECT_TRUE(Worker(2)->IsActive());
    EXPECT_EQ(WorkerManager::GetActiveWorkerCount(), 1);

    Worker(2)->Fire();
    Frames(2);
    EXPECT_FALSE(GameState::IsWorkerHired(2));
    EXPECT_FLOAT_EQ(GameState::Money, 10.0f);
}
