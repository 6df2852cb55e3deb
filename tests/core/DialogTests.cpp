// The confirm dialog (types, labels, locking and releasing the player, the
// next-day ready flag, the sell question) and the warning toasts (texts of
// every warning type, repeat suppression, free toasts, refused values).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/ConfirmDialog.h"
#include "core/NextDayConfirmScreen.h"
#include "core/SellBoxConfirmScreen.h"
#include "core/EventBus.h"
#include "core/FormatUtility.h"
#include "core/GameBuilder.h"
#include "core/GameEvents.h"
#include "core/WarningPopup.h"
#include "core/WarningType.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Text.h"
#include "phone_ui/FurnitureCatalogEntry.h"
#include "player/Crosshair.h"
#include "player/InputManager.h"
#include "player/LookCameraController.h"
#include "player/PlayerController.h"
#include "player/WalkerController.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;
using namespace engine::testing;

namespace {

// The dialog's buttons on the 1920 x 1080 screen.
constexpr Vector2 kConfirm{800.0f, 430.0f};
// Both buttons sit at the same height, 320 pixels apart. The stand-alone next-day and sell screens
// are clicked at these same points, so moving a button in any of the three layouts breaks their
// tests.
constexpr Vector2 kCancel{1120.0f, 430.0f};

// The dialog over a player with its walking body, look camera, crosshair
// and touch controls.
class DialogTest : public UITest {
protected:
    // The base fixture has to run first, as the dialog is built under its canvas. The player's
    // parts are created and linked by hand, and the closing Frame comes last so that everything
    // exists when the components start.
    void SetUp() override {
        UITest::SetUp();
        dialog = BuildConfirmDialog(&canvas->transform());
        player = GameObject::Create("Player")->AddComponent<PlayerController>();
        player->walker = player->gameObject().AddComponent<WalkerController>();
        player->lookCamera =
            GameObject::Create("LookCamera", &player->transform())->AddComponent<LookCameraController>();
        auto* crosshair = GameObject::Create("Crosshair")->AddComponent<Crosshair>();
        crosshairImage = crosshair->gameObject().AddComponent<Image>();
        crosshair->crosshairImage = crosshairImage;
        auto* input = GameObject::Create("Input")->AddComponent<InputManager>();
        touchControls = GameObject::Create("TouchControls")->AddComponent<CanvasGroup>();
        input->touchControlsGroup = touchControls;
        Frame();  // the dialog starts: hidden, buttons wired
    }
    // Walking, look, crosshair and touch controls all free.
    bool PlayerFree() const {
        // PlayerFree and PlayerHeld are not opposites. A player who is only partly released, say
        // with the crosshair back but walking still locked, fails both, so tests ask for the state
        // they expect instead of negating the other.
        return !player->walker->isMovementLocked && player->lookCamera->enabled() && crosshairImage->enabled() &&
               touchControls->alpha() == 1.0f && touchControls->blocksRaycasts();
    }
    // All of them held.
    bool PlayerHeld() const {
        return player->walker->isMovementLocked && !player->lookCamera->enabled() && !crosshairImage->enabled() &&
               touchControls->alpha() == 0.0f && !touchControls->blocksRaycasts();
    }
    void OpenAs(uint8_t type) {
        // The type is chosen before opening, so the right label is in place when the dialog
        // appears. The 0.4 s that follow are 20 steps of 0.02 s, after which the buttons can be
        // clicked.
        dialog->set_WarnType(type);
        dialog->Toggle();
        RunFor(0.4f, 0.02f);  // the pop-in
    }
    // Input lock a while after the dialog closed (the release takes 0.05 s).
    bool LockedAfterClose() {
        // This moves time on as well as reading the flag: 0.1 s is twice the release delay. Tests
        // call it before PlayerFree, which could otherwise look at the player too early.
        RunFor(0.1f, 0.02f);
        return player->isInputLocked;
    }
    ConfirmDialog* dialog = nullptr;
    PlayerController* player = nullptr;
    Image* crosshairImage = nullptr;
    CanvasGroup* touchControls = nullptr;
};

}  // namespace

TEST_F(DialogTest, WarnTypeShowsExactlyItsLabel) {
    struct Case {
        uint8_t type;
        bool first, second, third;
    };
    // Type 0 belongs to the first label, 1 to the second and 2 to the third. Type 3 has no label,
    // so all three must be off instead of the previous one staying visible.
    for (const Case& c : {Case{0, true, false, false}, Case{1, false, true, false}, Case{2, false, false, true},
                          Case{3, false, false, false}}) {
        dialog->set_WarnType(c.type);
        EXPECT_EQ(dialog->WarnType(), c.type);
        // The cast to int matters for the message: a uint8_t would be printed as a character, and
        // these small values are not readable ones.
        EXPECT_EQ(dialog->warnTipTxt1->enabled(), c.first) << int(c.type);
        EXPECT_EQ(dialog->warnTipTxt2->enabled(), c.second) << int(c.type);
        EXPECT_EQ(dialog->warnTipTxt3->enabled(), c.third) << int(c.type);
    }
}

TEST_F(DialogTest, OpeningLocksThePlayerAndOnlyAnAcceptedNextDayKeepsItLocked) {
    enum class Way { Accept, Cancel, CloseScreen, CloseTopmost, Toggle };
    struct Case {
        uint8_t type;
        Way way;
        bool stillLocked;
    };
    // Type 1 is the next-day question. Types 0 and 2 release the player on both buttons, so
    // accepting type 1 is the only row that leaves the lock on.
    const Case cases[] = {
        {0, Way::Accept, false},
        {0, Way::Cancel, false},
        {2, Way::Accept, false},
        {2, Way::Cancel, false},
        {1, Way::Accept, true},
        {1, Way::Cancel, false},
        // Any other way out of a next-day question counts as cancel.
        {1, Way::CloseScreen, false},
        {1, Way::CloseTopmost, false},
        {1, Way::Toggle, false},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        // Imitates a mouse button still held down when the dialog opens. Opening must clear the
        // flag and ask for a release first, so the old press does not act on the game afterwards.
        player->isLeftHeld = true;
        ASSERT_TRUE(PlayerFree());
        OpenAs(c.type);
        EXPECT_TRUE(dialog->IsShow());
        EXPECT_TRUE(PlayerHeld());
        EXPECT_TRUE(player->isInputLocked);
        EXPECT_TRUE(player->leftNeedsRelease);
        EXPECT_FALSE(player->isLeftHeld);
        switch (c.way) {
            case Way::Accept: Click(kConfirm); break;
            case Way::Cancel: Click(kCancel); break;
            case Way::CloseScreen: dialog->CloseScreen(); break;
            case Way::CloseTopmost: dialog->CloseTopmost(); break;
            case Way::Toggle: dialog->Toggle(); break;
        }
        // Checked before any time is added for the release: the dialog counts as hidden at once,
        // while the input lock may last a moment longer.
        EXPECT_FALSE(dialog->IsShow()) << "type " << int(c.type) << " way " << int(c.way);
        // Must come before the two state checks below, because this call runs the frames in which
        // the player is released.
        EXPECT_EQ(LockedAfterClose(), c.stillLocked) << "type " << int(c.type) << " way " << int(c.way);
        if (c.stillLocked)
            EXPECT_TRUE(PlayerHeld()) << "the next-day sequence takes the player over";
        else
            EXPECT_TRUE(PlayerFree()) << "type " << int(c.type) << " way " << int(c.way);
        EXPECT_TRUE(player->leftNeedsRelease) << "the closing click must be released first";
    }
}

TEST_F(DialogTest, TheClickThatClosesTheDialogDoesNotReachWhatIsBelow) {
    int below = 0;
    // The button's area is centred on the confirm button: 700 + 200 / 2 is 800 and 380 + 100 / 2
    // is 430. Its clicks are counted in below, so one point tests both buttons.
    Button* under = MakeButton("Under", canvas, 700, 380, 200, 100, &below);
    // The button was created after the dialog and would otherwise lie on top of it and take the
    // first click itself.
    under->transform().SetAsFirstSibling();  // below the dialog
    OpenAs(0);
    Click(kConfirm);
    EXPECT_EQ(below, 0);
    EXPECT_FALSE(dialog->IsShow());
    Click(kConfirm);  // the dialog is hidden now and lets it through
    EXPECT_EQ(below, 1);
}

TEST_F(DialogTest, AcceptedNextDayIsNotAskedAgainUntilTheNewDayStarts) {
    EXPECT_TRUE(dialog->IsReady());
    OpenAs(1);
    Click(kCancel);
    EXPECT_TRUE(dialog->IsReady()) << "cancel keeps asking";

    OpenAs(1);
    Click(kConfirm);
    EXPECT_FALSE(dialog->IsReady());
    // A frame without the event must not make the dialog ready again; only the start of the new
    // day does.
    Frame();
    EXPECT_FALSE(dialog->IsReady());
    // Raise only queues the event. The dialog hears it during the following Frame, so checking
    // readiness directly after this line would be too early.
    EventBus::Raise<NewDayStartedEvent>();
    Frame();
    EXPECT_TRUE(dialog->IsReady());
    EXPECT_EQ(EventBus::Instance()->ListenerCount(typeid(NewDayStartedEvent)), 0) << "it stops listening";
}

TEST_F(DialogTest, SellQuestionNamesTheEntryAndHalfItsPrice) {
    ASSERT_TRUE(Localization::LoadFromString(
        R"({"language": "English", "terms": {"Furniture_Shelf": "Big Shelf", "Furniture_Odd": "The YYY Table"}})"));
    // The currency is shared static state and decides the symbol in the text, so it is set here
    // instead of being taken over from another test.
    GameBuilder::currency = CurrencyType::Euro;
    FurnitureCatalogEntry entry;
    entry.nameKey = "Furniture_Shelf";
    entry.price = 250.0f;
    // Starting from type 0 shows that ShowSellConfirm itself switches to type 2 and swaps the
    // labels.
    dialog->set_WarnType(0);
    dialog->ShowSellConfirm(entry);
    EXPECT_EQ(dialog->WarnType(), 2);
    EXPECT_TRUE(dialog->warnTipTxt3->enabled());
    EXPECT_FALSE(dialog->warnTipTxt1->enabled());
    EXPECT_EQ(dialog->warnTipTxt3->text(),
              "Are you sure about selling Big Shelf for " + FormatUtility::FormatMoney(125.0f) + "?");
    // The sentence above is compared with FormatMoney's own result, so the format is pinned
    // separately here. The bytes are the euro sign in UTF-8. The literal is split because a hex
    // escape would take the digits of the amount as part of itself.
    EXPECT_EQ(FormatUtility::FormatMoney(125.0f),
              "\xE2\x82\xAC"
              "125.00");

    // A name holding one of the markers is shown as it is.
    entry.nameKey = "Furniture_Odd";
    entry.price = 3.0f;
    // Half of 3.00 is 1.50. The YYY inside the name must survive: text that has been put into the
    // sentence may not be treated as a marker again.
    dialog->ShowSellConfirm(entry);
    EXPECT_EQ(dialog->warnTipTxt3->text(),
              "Are you sure about selling The YYY Table for \xE2\x82\xAC"
              "1.50?");
}

// --- the stand-alone next-day and sell screens -------------------------------------

TEST_F(DialogTest, TheNextDayScreenKeepsThePlayerForTheNewDayOnlyWhenAccepted) {
    enum class Way { Accept, Cancel, CloseScreen };
    struct Case {
        Way way;
        bool stillLocked;
        bool readyAfter;
    };
    // The two flags are opposites in each row. Only accepting keeps the player locked, and only
    // accepting makes the screen unready until the new day.
    const Case cases[] = {{Way::Accept, true, false}, {Way::Cancel, false, true}, {Way::CloseScreen, false, true}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        dialog->gameObject().SetActive(false);  // only the screen under test takes clicks
        NextDayConfirmScreen* screen = BuildNextDayConfirmScreen(&canvas->transform());
        // Lets the newly built screen start before it is toggled. The frame inside SetUp ran
        // before this screen existed.
        Frame();
        ASSERT_TRUE(PlayerFree());
        screen->Toggle();
        RunFor(0.4f, 0.02f);
        EXPECT_TRUE(screen->IsShow());
        EXPECT_TRUE(PlayerHeld());
        switch (c.way) {
            case Way::Accept: Click(kConfirm); break;
            case Way::Cancel: Click(kCancel); break;
            case Way::CloseScreen: screen->CloseScreen(); break;
        }
        EXPECT_FALSE(screen->IsShow()) << int(c.way);
        EXPECT_EQ(LockedAfterClose(), c.stillLocked) << int(c.way);
        // One check for both outcomes: the player has to be completely held or completely free,
        // never something in between.
        EXPECT_EQ(c.stillLocked ? PlayerHeld() : PlayerFree(), true) << int(c.way);
        EXPECT_EQ(screen->IsReady(), c.readyAfter) << int(c.way);
        if (c.way == Way::Accept) {
            EventBus::Raise<NewDayStartedEvent>();
            Frame();
            EXPECT_TRUE(screen->IsReady()) << "ready again once the new day has started";
        }
    }
}

TEST_F(DialogTest, TheSellScreenAsksWithTheEntryAndReleasesThePlayerEitherWay) {
    FurnitureCatalogEntry entry;
    entry.nameKey = "Furniture_Shelf";
    entry.price = 250.0f;
    for (bool accept : {true, false}) {
        TearDown();
        SetUp();
        // Loaded inside the loop because SetUp has just built a fresh state, and before SetEntry,
        // which puts the furniture name into the text.
        ASSERT_TRUE(
            Localization::LoadFromString(R"({"language": "English", "terms": {"Furniture_Shelf": "Big Shelf"}})"));
        GameBuilder::currency = CurrencyType::Euro;
        dialog->gameObject().SetActive(false);
        SellBoxConfirmScreen* screen = BuildSellBoxConfirmScreen(&canvas->transform());
        Frame();
        // The question is complete while the screen is still hidden, so the text can be checked
        // before Toggle opens it.
        screen->SetEntry(entry);
        EXPECT_EQ(screen->sellTxt->text(),
                  "Are you sure about selling Big Shelf for \xE2\x82\xAC"
                  "125.00?");
        screen->Toggle();
        RunFor(0.4f, 0.02f);
        EXPECT_TRUE(PlayerHeld());
        Click(accept ? kConfirm : kCancel);
        EXPECT_FALSE(screen->IsShow()) << accept;
        // Unlike an accepted next day, an accepted sale hands control back just as cancelling
        // does.
        EXPECT_FALSE(LockedAfterClose()) << accept;
        EXPECT_TRUE(PlayerFree()) << accept;
    }
}

// --- warnings ---------------------------------------------------------------------

namespace {

// Only two toasts are built, so a third warning in a row already meets the case in which every
// toast is busy.
class WarningTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        popup = BuildWarningPopup(&canvas->transform(), 2);
        Localization::LoadFromString(R"({"language": "English", "terms": {"Warning_Money": "Not enough money.",
            "Warning_HandFull": "Hands full.", "Warning_BoxNoItem": "Empty box."}})");
    }
    // Toasts and their labels are parallel lists: the same index gives the object that is switched
    // on and the text shown in it.
    bool Active(int toast) const { return popup->toasts[static_cast<size_t>(toast)]->activeSelf(); }
    std::string Shown(int toast) const { return popup->toastLabels[static_cast<size_t>(toast)]->text(); }
    WarningPopup* popup = nullptr;
};

}  // namespace

TEST(WarningTypeTest, EveryWarningHasItsOwnShippedText) {
    // Localization is shared by all tests. It is emptied here so that only the shipped file
    // counts, and again at the end so that these texts do not reach later tests.
    Localization::Clear();
    ASSERT_TRUE(Localization::LoadFile(std::string(CARDSHOP_CONTENT_DIR) + "/localization/en.json"));
    // A set keeps equal texts once, so its size matches the number of warnings only if each text
    // is different. The loop relies on the values running from 0 without gaps.
    std::set<std::string> texts;
    for (int v = 0; v < kWarningTypeCount; ++v) {
        const std::string term = WarningPopup::DefaultTerm(static_cast<WarningType>(v));
        EXPECT_TRUE(Localization::Has(term)) << term;
        texts.insert(Localization::Get(term));
    }
    EXPECT_EQ(texts.size(), static_cast<size_t>(kWarningTypeCount)) << "two warnings share a text";
    // The names follow the fixed values.
    struct Pair {
        WarningType type;
        int value;
        const char* name;
    };
    // Pins single numbers along the list. Inserting a warning in the middle would shift those
    // after it and fail here; for example, SaveFailed has to stay 39.
    for (const Pair& p :
         {Pair{WarningType::Money, 0, "Money"}, Pair{WarningType::HandFull, 11, "HandFull"},
          Pair{WarningType::CannotStoreEmptyBox, 19, "CannotStoreEmptyBox"},
          Pair{WarningType::ShelfDataNotLoadedCorrectly, 32, "ShelfDataNotLoadedCorrectly"},
          Pair{WarningType::DontHaveTheCard, 38, "DontHaveTheCard"}, Pair{WarningType::SaveFailed, 39, "SaveFailed"}}) {
        EXPECT_EQ(static_cast<int>(p.type), p.value);
        EXPECT_EQ(WarningTypeName(p.type), p.name);
        EXPECT_EQ(WarningTypeName(static_cast<WarningType>(p.value)), p.name);
    }
    EXPECT_EQ(WarningTypeName(WarningType::None), "None");
    // The count is one past the last value and gives an empty name, whereas None has a name of its
    // own.
    EXPECT_EQ(WarningTypeName(static_cast<WarningType>(kWarningTypeCount)), "");
    Localization::Clear();
}

TEST_F(WarningTest, SameWarningIsNotRepeatedForTwoSeconds) {
    WarningPopup::ShowWarning(WarningType::Money);
    EXPECT_TRUE(Active(0));
    EXPECT_EQ(Shown(0), "Not enough money.");
    RunFor(1.0f, 0.02f);
    WarningPopup::ShowWarning(WarningType::Money);
    EXPECT_FALSE(Active(1)) << "still current";
    // The refused repeat at 1.0 s must not restart the two seconds. If it did, only 1.1 s would
    // have passed here and the warning would still be held back.
    RunFor(1.1f, 0.02f);  // 2.1 s after the first
    WarningPopup::ShowWarning(WarningType::Money);
    EXPECT_TRUE(Active(1)) << "shown again, in the next free toast";
    EXPECT_EQ(Shown(1), "Not enough money.");
}

TEST_F(WarningTest, DifferentWarningsTakeTheNextFreeToastAndToastsFreeThemselves) {
    WarningPopup::ShowWarning(WarningType::HandFull);
    WarningPopup::ShowWarning(WarningType::Money);
    EXPECT_TRUE(Active(0));
    EXPECT_TRUE(Active(1));
    EXPECT_EQ(Shown(0), "Hands full.");
    EXPECT_EQ(Shown(1), "Not enough money.");

    // Every toast busy: nothing shows, yet the warning counts as current.
    WarningPopup::ShowWarning(WarningType::BoxNoItem);
    // The third warning replaces the current one although no toast could show it, and the texts of
    // the busy toasts stay untouched.
    EXPECT_EQ(popup->currentWarning, WarningType::BoxNoItem);
    EXPECT_EQ(Shown(0), "Hands full.");
    // 2.6 s is long enough for both things: the toasts have hidden themselves and the two-second
    // suppression is over, so the same warning can appear again.
    RunFor(2.6f, 0.02f);  // the toasts hide themselves
    EXPECT_FALSE(Active(0));
    EXPECT_FALSE(Active(1));
    WarningPopup::ShowWarning(WarningType::BoxNoItem);
    EXPECT_TRUE(Active(0));
    EXPECT_EQ(Shown(0), "Empty box.");
}

TEST_F(WarningTest, WithEveryToastBusyTheSameWarningStaysSuppressedForTwoSeconds) {
    // The toasts are occupied directly, without a warning, so the suppression timed below starts
    // with the ShowWarning call alone.
    popup->toasts[0]->SetActive(true);
    popup->toasts[1]->SetActive(true);
    WarningPopup::ShowWarning(WarningType::Money);
    popup->toasts[0]->SetActive(false);  // a toast frees up at once
    RunFor(1.5f, 0.02f);
    WarningPopup::ShowWarning(WarningType::Money);
    EXPECT_FALSE(Active(0)) << "suppressed while current";
    // 1.5 s and 0.6 s make 2.1 s since the first attempt, just past the limit. The attempt in
    // between did not extend it.
    RunFor(0.6f, 0.02f);
    WarningPopup::ShowWarning(WarningType::Money);
    EXPECT_TRUE(Active(0));
}

TEST_F(WarningTest, NoneAndValuesWithoutATextShowNothingAndAreLogged) {
    // Twelve terms cover the values 0 to 11. The value 39 is a real warning, SaveFailed, but it
    // lies beyond this list and must be refused like the invalid numbers.
    popup->terms.resize(12);  // a short designer list: up to HandFull
    for (WarningType type : {WarningType::None, static_cast<WarningType>(-2), static_cast<WarningType>(39),
                             static_cast<WarningType>(1000), WarningType::NothingInCart}) {
        log().Clear();
        WarningPopup::ShowWarning(type);
        EXPECT_FALSE(Active(0)) << static_cast<int>(type);
        // A refused value may not become current, or it would start a suppression for something
        // that was never shown.
        EXPECT_EQ(popup->currentWarning, WarningType::None) << static_cast<int>(type);
        EXPECT_TRUE(log().Contains("WarningPopup")) << static_cast<int>(type);
    }
    WarningPopup::ShowWarning(WarningType::HandFull);  // the last term of the list
    EXPECT_TRUE(Active(0));
}
