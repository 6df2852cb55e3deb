// The phone: raising and lowering it, the back action with an app open, the
// settings over the phone and the home screen's clock.
#include <gtest/gtest.h>

#include "PhoneSceneFixture.h"
#include "core/DayTimeManager.h"
#include "core/GameOptions.h"
#include "core/SettingsScreen.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "phone_ui/RestockAppScreen.h"

using namespace engine;

namespace {

class PhoneTest : public PhoneSceneTest {
protected:
    void TapKey(KeyCode key) {
        in->PressKey(key);
        Frames(1);
        in->ReleaseKey(key);
        Frames(1);
    }
};

}  // namespace

TEST_F(PhoneTest, BackClosesTheOpenAppFirstAndThenLowersThePhone) {
    TapKey(KeyCode::Tab);
    ASSERT_TRUE(phone->isRaised);
    EXPECT_EQ(player->state, PlayerState::PhoneState);
    EXPECT_TRUE(home->IsShow());
    Frames(12);  // 1/3 s at 3 a second, and some
    EXPECT_FLOAT_EQ(phone->raiseProgress, 1.0f);
    EXPECT_LT(Distance(phone->phoneModel->position(), phone->shownPoint->position()), 1e-4f);

    home->OpenRestockApp();
    RestockAppScreen* app = phone->restockApp.Get();
    ASSERT_TRUE(app->IsShow());
    EXPECT_FALSE(PhoneManager::CanClose()) << "an open app keeps the phone up";
    for (const auto& b : home->appButtons) EXPECT_FALSE(b->interactable());

    TapKey(KeyCode::Tab);  // the first back: the app only
    EXPECT_FALSE(app->IsShow());
    EXPECT_TRUE(home->IsShow());
    EXPECT_TRUE(phone->isRaised);
    EXPECT_EQ(player->state, PlayerState::PhoneState);
    EXPECT_TRUE(PhoneManager::CanClose());
    for (const auto& b : home->appButtons) EXPECT_TRUE(b->interactable());

    TapKey(KeyCode::Tab);  // the second: the phone
    EXPECT_FALSE(home->IsShow());
    EXPECT_FALSE(phone->isRaised);
    EXPECT_EQ(player->state, PlayerState::DefaultState);
    Frames(12);
    EXPECT_FLOAT_EQ(phone->raiseProgress, 0.0f);
}

TEST_F(PhoneTest, TheSettingsOpenOverThePhoneWhichStaysClosable) {
    PhoneManager::OpenPhone();
    Frames(1);
    home->OpenSettings();
    Frames(1);
    EXPECT_TRUE(SettingsScreen::IsActiveSelf());
    EXPECT_TRUE(PhoneManager::CanClose());
    EXPECT_EQ(home->subordinateView.Get(), nullptr) << "not a child of the home screen";
    for (const auto& b : home->appButtons) EXPECT_TRUE(b->interactable());
    // While the settings are open the back key is theirs, not the phone's.
    TapKey(KeyCode::Tab);
    EXPECT_TRUE(phone->isRaised);
}

// Found in the window: the home screen (and its full-screen shade) was drawn
// over the settings and took their clicks.
TEST_F(PhoneTest, ClicksOnTheSettingsOpenedFromThePhoneReachTheSettings) {
    PhoneManager::OpenPhone();
    Frames(12);
    home->OpenSettings();
    Frames(12);  // the panel's pop-in
    SettingsScreen* settings = SettingsScreen::InstanceClone().Get();
    ASSERT_NE(settings, nullptr);
    Toggle* allAtOnce = nullptr;
    for (auto& row : settings->rows)
        if (row.kind == SettingsScreen::Row::Kind::Boolean && row.index == GameOptions::kQuickPackOpen)
            allAtOnce = row.toggle.Get();
    ASSERT_NE(allAtOnce, nullptr);
    const bool before = allAtOnce->isOn();
    const auto corners = EnsureRectTransform(allAtOnce->gameObject()).GetWorldCorners();
    in->MoveMouseTo(Vector2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f));
    Frames(1);
    in->PressMouseButton(0);
    Frames(1);
    in->ReleaseMouseButton(0);
    Frames(1);
    EXPECT_NE(allAtOnce->isOn(), before) << "the click reached the toggle";
    EXPECT_TRUE(phone->isRaised) << "the phone stays up under the settings";
}

TEST_F(PhoneTest, TheClockReadsTwelveHourTimeAndTheBarTheDayLeft) {
    PhoneManager::OpenPhone();
    DayTimeManager* clock = DayTimeManager::InstanceClone().Get();
    ASSERT_NE(clock, nullptr);
    // The opened shop's clock from 8:00, an hour a frame, then half of one.
    Frames(5);  // the new day's start has gone by
    GameState::ShopOpenedToday = true;
    clock->clockSpeed = 240.0f;
    RunFrames(6, 0.25f);
    clock->clockSpeed = 120.0f;
    RunFrames(1, 0.25f);
    clock->clockSpeed = 0.0f;
    ASSERT_EQ(DayTimeManager::GetHour(), 14);
    ASSERT_EQ(DayTimeManager::GetMinute(), 30);
    Frames(1);
    EXPECT_EQ(home->clockText->text().substr(0, 5), "02:30");
    EXPECT_EQ(home->clockText->text(), "02:30<size=1.5>PM");
    EXPECT_EQ(home->amPmText->text(), "PM");
    EXPECT_NEAR(home->dayProgressImage->fillAmount(), 0.5f, 0.002f);
    EXPECT_EQ(home->dayText->text(), "Day 1");
}

TEST_F(PhoneTest, AppsOfOtherPartsHaveNoButtonAndTheBillBadgeFollowsTheBills) {
    // Restock, list, market, bills and event, and one button per other app
    // that has a screen.
    size_t built = 5;
    for (const UIScreen* app : {phone->furnitureShop.Get(), phone->expansionShop.Get(), phone->hiringApp.Get(),
                                phone->reviewsApp.Get(), phone->styleView.Get(), phone->musicView.Get()})
        built += app != nullptr;
    EXPECT_EQ(home->appButtons.size(), built);
    PhoneManager::OpenPhone();
    phone->SetBillDueBadge(true);
    EXPECT_TRUE(home->billDueBadge->activeSelf());
    phone->SetBillDueBadge(false);
    EXPECT_FALSE(home->billDueBadge->activeSelf());
}
