// The play-event info, setting and fee screens.
#include <gtest/gtest.h>

#include "PhoneSceneFixture.h"
#include "cards/GameEventSettingScreen.h"
#include "checkout/GameEventInfoScreen.h"
#include "checkout/MarketPriceManager.h"
#include "core/GameBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Drives the event info screen and the setting and fee screens it opens through their press
// handlers, then compares widgets with GameState and MarketPriceManager. A confirmed choice
// travels from the setting screen's chosenFormat to PendingEventFormat, which the info screen then
// shows in place of the current one. Set-up opens the phone before the event app, so a test body
// starts with the info screen showing. Values written straight into GameState reach the widgets
// only after ShowFormat, Refresh or a new opening.
class EventScreenTest : public PhoneSceneTest {
protected:
    void SetUp() override {
        PhoneSceneTest::SetUp();
        info = phone->eventInfoApp.Get();
        setting = info->settingScreen.Get();
        PhoneManager::OpenPhone();
        home->OpenEventApp();
        ASSERT_TRUE(info->IsShow());
    }
    // The currency is static and outlives the fixture, so the Yen test would otherwise change how
    // later tests read typed fees.
    void TearDown() override {
        GameBuilder::currency = CurrencyType::USD;
        PhoneSceneTest::TearDown();
    }
    GameEventInfoScreen* info = nullptr;
    GameEventSettingScreen* setting = nullptr;
};

}  // namespace

TEST_F(EventScreenTest, TheInfoShowsTodaysEventWithItsFeeCostAndMarketLines) {
    const GameEventFormatData row = GameDataCatalog::GetGameEventFormat(GameState::CurrentEventFormat);
    EXPECT_TRUE(info->currentMarker->activeSelf());
    EXPECT_FALSE(info->changedMarker->activeSelf());
    EXPECT_EQ(info->formatText->text(), row.GetName());
    // Only the four-character prefix is compared, so the check holds whatever the rest of the line
    // lists.
    EXPECT_EQ(info->risingText->text().substr(0, 4), "(+) ");
    EXPECT_EQ(info->fallingText->text().substr(0, 4), "(-) ");
    EXPECT_NE(info->costText->text().find("/"), std::string::npos);
    EXPECT_GT(MarketPriceManager::GetEventFee(GameState::CurrentEventFormat), 0.0f) << "fees set up on the new game";
}

TEST_F(EventScreenTest, TheSettingScreenPagesElevenFormatsAndRefusesLockedOnes) {
    info->OnPressChange();
    ASSERT_TRUE(setting->IsShow());
    EXPECT_FALSE(info->changeButton->gameObject().activeSelf());
    // Format values here go up to 11, so twenty presses overrun the list and the index has to stop
    // at each end instead of wrapping.
    for (int i = 0; i < 20; ++i) setting->OnPressPrevious();
    EXPECT_EQ(setting->chosenFormat, 0);
    for (int i = 0; i < 20; ++i) setting->OnPressNext();
    EXPECT_EQ(setting->chosenFormat, GameEventSettingScreen::kLastFormat);
    EXPECT_FALSE(setting->nextButton->interactable());

    const GameEventFormatData last = GameDataCatalog::GetGameEventFormat(static_cast<EventFormat>(11));
    ASSERT_GT(last.unlockPlays, 0) << "the designer data locks the last format";
    // With no games played the progress reads 0 of unlockPlays. ShowFormat has to follow, because
    // the lock and the progress text are worked out there.
    GameState::LifetimeReport.playTableGames = 0;
    setting->ShowFormat();
    EXPECT_EQ(setting->progressText->text(), "0/" + std::to_string(last.unlockPlays));
    EXPECT_TRUE(setting->lockedObject->activeSelf());
    EXPECT_FALSE(setting->confirmButton->gameObject().activeSelf());
    EXPECT_FALSE(setting->feeArea->activeSelf());
    // The button is hidden by now, so calling the handler directly proves that it checks the lock
    // itself.
    setting->OnPressConfirm();
    EXPECT_EQ(GameState::PendingEventFormat, EventFormat::None) << "a locked format is not confirmed";

    setting->OnPressCancel();
    EXPECT_FALSE(setting->IsShow());
    EXPECT_TRUE(info->changeButton->gameObject().activeSelf());
}

TEST_F(EventScreenTest, ATypedFeeIsReadInTheCurrencyAndAConfirmedFormatWaitsForTomorrow) {
    GameBuilder::currency = CurrencyType::Yen;
    const EventFormat today = GameState::CurrentEventFormat;
    const float feeBefore = MarketPriceManager::GetEventFee(today);
    info->OnPressChange();
    // Setting the index directly skips the paging; ShowFormat then derives isUnlocked from this
    // format and the number of games played.
    setting->chosenFormat = 1;
    GameState::LifetimeReport.playTableGames = 100000;
    setting->ShowFormat();
    ASSERT_TRUE(setting->isUnlocked);
    // The fee is kept in a base unit, not in the shown currency: 250 typed in Yen is stored as 2.5
    // and written back to the field as 250.
    setting->feeField.feeInput->onEndEdit.Invoke("250");
    EXPECT_FLOAT_EQ(setting->fee, 2.5f);
    EXPECT_EQ(setting->feeField.feeInput->text(), "250");
    setting->OnPressConfirm();
    EXPECT_EQ(GameState::PendingEventFormat, static_cast<EventFormat>(1));
    EXPECT_FLOAT_EQ(MarketPriceManager::GetEventFee(static_cast<EventFormat>(1)), 2.5f);
    EXPECT_FALSE(setting->IsShow());
    // Back on the info screen: tomorrow's format with the changed marker.
    EXPECT_EQ(GameEventInfoScreen::ShownFormat(), static_cast<EventFormat>(1));
    EXPECT_TRUE(info->changedMarker->activeSelf());

    // Keep: today's format again and its fee as the screen opened.
    MarketPriceManager::SetEventFee(today, feeBefore + 7.0f);
    // Two things are undone here: the pending format returns to None, and the 7 just added to
    // today's fee is dropped.
    info->OnPressKeepCurrent();
    EXPECT_EQ(GameState::PendingEventFormat, EventFormat::None);
    EXPECT_FLOAT_EQ(MarketPriceManager::GetEventFee(today), feeBefore);
    EXPECT_TRUE(info->currentMarker->activeSelf());

    // A pending expansion other than today's shows the changed marker.
    GameState::PendingEventExpansion = CardExpansion::Destiny;
    // The pending format is None at this point, so the expansion alone has to bring up the changed
    // marker.
    info->Refresh();
    EXPECT_TRUE(info->changedMarker->activeSelf());
}

TEST_F(EventScreenTest, FeeTextThatIsNoNumberOrNegativeStoresZero) {
    info->OnPressChange();
    // The cases cover text without a number, a negative, an empty field, and 1e40, which is beyond
    // the largest float (about 3.4e38) and must still end within the upper bound.
    for (const char* text : {"abc", "-5", "", "1e40"}) {
        setting->feeField.feeInput->onEndEdit.Invoke(text);
        EXPECT_GE(setting->fee, 0.0f) << text;
        EXPECT_LE(setting->fee, 1000000.0f) << text;
    }
    // The loop accepts any fee in range; this pins the negative case to exactly zero.
    setting->feeField.feeInput->onEndEdit.Invoke("-5");
    EXPECT_FLOAT_EQ(setting->fee, 0.0f);
}

TEST_F(EventScreenTest, TheFeeScreenSetsTheFeeOfTomorrowsOrElseTodaysFormat) {
    info->OnPressFee();
    GameEventFeeScreen* fee = info->feeScreen.Get();
    ASSERT_TRUE(fee->IsShow());
    EXPECT_EQ(fee->format, GameState::CurrentEventFormat);
    // A comma counts as the decimal separator, so 7,25 becomes 7.25 and not 725.
    fee->feeField.feeInput->onEndEdit.Invoke("7,25");
    fee->OnPressConfirm();
    EXPECT_FALSE(fee->IsShow());
    EXPECT_FLOAT_EQ(MarketPriceManager::GetEventFee(GameState::CurrentEventFormat), 7.25f);

    // The format is picked anew on each opening, and a pending one takes precedence over the
    // current one.
    GameState::PendingEventFormat = static_cast<EventFormat>(2);
    info->OnPressFee();
    EXPECT_EQ(fee->format, static_cast<EventFormat>(2));
    // Closed first, or the last IsShow check would see the screen left over from this opening
    // instead of the refusal.
    fee->CloseScreen();

    // Without a format the screen does not open.
    GameState::PendingEventFormat = EventFormat::None;
    GameState::CurrentEventFormat = EventFormat::None;
    fee->Open();
    EXPECT_FALSE(fee->IsShow());
    EXPECT_TRUE(log().Contains("Event type cannot be none"));
}
