// The shop HUD (popups, colours, prompt texts, the "Enter" touch button) and
// the floating texts above characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/TouchButton.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "phone_ui/FloatingPriceText.h"
#include "phone_ui/FloatingTextManager.h"
#include "phone_ui/GameHud.h"
#include "player/InputManager.h"
#include "player/PlayerController.h"

using namespace engine;

namespace {

// Creates a child object under the given parent and hands back its Text component. The object
// itself is reached again through the component's gameObject().
Text* NewText(const std::string& name, Transform* parent) {
    return GameObject::Create(name, parent)->AddComponent<Text>();
}

// Builds the HUD by hand from bare objects, without a scene, and hands it every text, group and
// bar it works with. The tests then drive it from outside through raised events, its static calls
// or direct refreshes, and read the result from the wired components.
class GameHudTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* root = GameObject::Create("Hud");
        // The root stays inactive while its fields are filled in, so the HUD is switched on with
        // its texts, bar and groups in place. Activating it earlier would let it start on null
        // references.
        root->SetActive(false);
        Transform* t = &root->transform();
        hud = root->AddComponent<GameHud>();
        hud->hudGroup = root->AddComponent<CanvasGroup>();
        hud->hudContent = GameObject::Create("Content", t);
        hud->moneyText = NewText("Money", t);
        hud->dayText = NewText("Day", t);
        hud->levelText = NewText("Level", t);
        hud->xpText = NewText("Xp", t);
        hud->moneyPopupText = NewText("MoneyPopup", t);
        hud->xpPopupText = NewText("XpPopup", t);
        hud->nextDayPromptText = NewText("Prompt", t);
        hud->xpBarFill = GameObject::Create("Fill", t)->AddComponent<Image>();
        hud->dayOverPromptRoot = GameObject::Create("DayOver", t);
        // The prompt group is a child of the day-over root, so it can be seen only when both
        // objects are active.
        hud->nextDayPromptGroup = GameObject::Create("PromptGroup", &hud->dayOverPromptRoot->transform());
        // This button lies outside the HUD's hierarchy and is assigned to none of its fields. It
        // is created before the root is switched on, so it already exists when the HUD starts.
        enter = GameObject::Create("Enter")->AddComponent<TouchButton>();
        root->SetActive(true);
    }

    const std::string& Money() const { return hud->moneyText->text(); }
    // Reads the popup object's own flag, so the answer does not depend on whether its parents are
    // active.
    bool PopupShown() const { return hud->moneyPopupText->gameObject().activeSelf(); }
    const std::string& Popup() const { return hud->moneyPopupText->text(); }

    GameHud* hud = nullptr;
    TouchButton* enter = nullptr;
};

// Counted from the first popup, the checks fall at 0.9, 1.05, 2.05, 3.95 and 4.10 s. The amounts
// change at 1 and 2 s, and the last one, shown at 2 s, goes at 4 s. Each pair of checks encloses a
// change closely without demanding the exact frame.
TEST_F(GameHudTest, SalesInQuickSuccessionPopUpOneSecondApartAndTheLastStaysTwoSeconds) {
    EventBus::Raise<AddCoinEvent>(10.0f, false);
    EventBus::Raise<AddCoinEvent>(20.0f, false);
    EventBus::Raise<AddCoinEvent>(30.0f, false);
    RunFrames(1);  // delivered
    EXPECT_EQ(hud->shownMoney, 60.0f) << "the balance changes at once for each";
    EXPECT_NE(Money().find("60"), std::string::npos) << Money();
    // The balance is checked one frame after raising, the popup only after a second frame.
    RunFrames(1);
    ASSERT_TRUE(PopupShown());
    // Only the sign and the digits are compared, which leaves the currency format free to change.
    EXPECT_EQ(Popup().substr(0, 1), "+");
    EXPECT_NE(Popup().find("10"), std::string::npos) << Popup();

    RunFor(0.9f);
    EXPECT_NE(Popup().find("10"), std::string::npos) << "still the first after 0.9 s";
    RunFor(0.15f);
    EXPECT_NE(Popup().find("20"), std::string::npos) << "the second a second later";
    RunFor(1.0f);
    EXPECT_NE(Popup().find("30"), std::string::npos) << "the third a second after that";
    RunFor(1.9f);
    EXPECT_TRUE(PopupShown()) << "the last one stays";
    RunFor(0.15f);
    EXPECT_FALSE(PopupShown()) << "and is hidden 2 s after it appeared";
}

// The three events take their turns at 0, 1 and 2 s: +5, then an empty second for the 0, then -7.
// A 0 that was dropped from the queue would bring the spending up at 1 s and fail the first check.
TEST_F(GameHudTest, AZeroShowsNothingButTakesItsSecondAndSpendingShowsMinusInTheSpendColour) {
    EventBus::Raise<AddCoinEvent>(5.0f, false);
    EventBus::Raise<AddCoinEvent>(0.0f, false);
    EventBus::Raise<MoneySpentEvent>(7.0f, false);
    RunFrames(2);
    ASSERT_TRUE(PopupShown());
    // A last popup would stay for 2 s, so being hidden after 1.05 s shows that the 0 took over
    // from the +5.
    RunFor(1.05f);
    EXPECT_FALSE(PopupShown()) << "the 0 shows nothing";
    RunFor(1.0f);
    ASSERT_TRUE(PopupShown()) << "the spending after the 0's second";
    EXPECT_EQ(Popup().substr(0, 1), "-");
    EXPECT_NE(Popup().find("7"), std::string::npos) << Popup();
    EXPECT_EQ(hud->moneyPopupText->color(), hud->coinColors[1]);
    // 5 + 0 - 7 = -2, so the balance may go below zero.
    EXPECT_EQ(hud->shownMoney, -2.0f);
}

// Tells two sources of the balance apart: loading reads it from GameState, while money events
// change the HUD's own number and choose the colour by its sign.
TEST_F(GameHudTest, OnlyMoneyEventsColourTheBalance) {
    GameState::Money = -50.0f;
    EventBus::Raise<GameLoadedEvent>();
    RunFrames(1);
    EXPECT_EQ(hud->shownMoney, -50.0f) << "the store's balance is read on load";
    // Kept as a copy of the colour at this moment, before any money event has been raised.
    const Color loaded = hud->moneyText->color();
    EXPECT_NE(loaded, hud->coinColors[1]) << "loading does not recolour";

    EventBus::Raise<AddCoinEvent>(10.0f, false);
    RunFrames(1);
    EXPECT_EQ(hud->shownMoney, -40.0f) << "the HUD keeps its own balance from the events";
    EXPECT_EQ(hud->moneyText->color(), hud->coinColors[1]) << "negative after a money event";
    // Sets the balance instead of adding to it: -40 + 3 would still be negative and keep the
    // second colour, whereas a balance of 3 takes the first.
    EventBus::Raise<SetMoneyEvent>(3.0f);
    RunFrames(1);
    EXPECT_EQ(hud->moneyText->color(), hud->coinColors[0]);
}

// Day and level are stored from zero and shown from one, so index 4 reads "Day 5" and level 2
// reads "Shop Level 3".
TEST_F(GameHudTest, TextsFollowTheStoreAndTheExperienceBarNeverTurnsNaN) {
    GameState::DayIndex = 4;
    GameState::ShopLevel = 2;
    GameState::ShopExp = 30;
    // The fields above were written directly, with no event raised, so the texts have to be
    // refreshed by hand.
    hud->RefreshMoneyDayLevel();
    EXPECT_EQ(hud->dayText->text(), "Day 5");
    EXPECT_EQ(hud->levelText->text(), "Shop Level 3");
    // The requirement is asked from GameState, so a change to the level table does not break the
    // test. It must be above zero because the expected fill divides by it.
    const int needed = GameState::GetExpToNextLevel();
    ASSERT_GT(needed, 0);
    EXPECT_EQ(hud->xpText->text(), "30/" + std::to_string(needed) + " XP");
    EXPECT_FLOAT_EQ(hud->xpBarFill->fillAmount(), 30.0f / static_cast<float>(needed));

    EventBus::Raise<AddShopExpEvent>(12, false);
    RunFrames(2);
    EXPECT_TRUE(hud->xpPopupText->gameObject().activeSelf());
    EXPECT_EQ(hud->xpPopupText->text(), "+12 xp");

    // A damaged level whose requirement is not above 0: an empty bar.
    GameState::ShopLevel = -5;
    // Confirms that this level really gives such a requirement; otherwise the empty bar below
    // would prove nothing about the guarded division.
    ASSERT_LE(GameState::GetExpToNextLevel(), 0);
    hud->RefreshLevel();
    EXPECT_EQ(hud->xpBarFill->fillAmount(), 0.0f);
}

// The text is checked through both ways of updating it, the direct refresh and the static call
// that shows the prompt. The instance is ensured first because Current() is dereferenced straight
// away.
TEST_F(GameHudTest, ThePromptNamesR3WithAGamepadAndEnterOtherwise) {
    InputManager::EnsureInstance();
    InputManager::Current()->isGamepadActive = true;
    hud->RefreshNextDayPrompt();
    EXPECT_EQ(hud->nextDayPromptText->text(), "Press R3 to start next day");
    InputManager::Current()->isGamepadActive = false;
    GameHud::ShowNextDayPrompt();
    EXPECT_EQ(hud->nextDayPromptText->text(), "Press Enter to start next day");
}

// The touch button "Enter" shows only while the HUD is fully shown, the day
// is over and the prompt group is shown, whatever the order of the changes.
TEST_F(GameHudTest, TheEnterButtonNeedsAFullHudAnEndedDayAndTheShownPrompt) {
    struct Case {
        bool hudShown, dayOver, promptShown;
    };
    // All eight combinations of the three conditions. Only the first, with all of them true, may
    // show the button before the changes are undone.
    const Case cases[] = {
        {true, true, true},   {true, true, false},  {true, false, true},  {false, true, true},
        {false, false, true}, {false, true, false}, {true, false, false}, {false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "hud " << c.hudShown << " day over " << c.dayOver << " prompt " << c.promptShown);
        // From a fresh morning with everything shown.
        EventBus::Raise<NewDayStartedEvent>();
        // One HUD serves all the cases, so the hidden parts and the ended day of the previous case
        // must be undone here.
        GameHud::SetHudVisible(true);
        GameHud::ShowNextDayPrompt();
        // Slightly longer than the half-second fade, so the HUD is fully shown and only the
        // running day can be keeping the button hidden.
        RunFor(0.6f);
        ASSERT_FALSE(enter->visible());

        if (!c.promptShown) GameHud::HideNextDayPrompt();
        if (!c.hudShown) GameHud::SetHudVisible(false);
        RunFor(0.6f);
        if (c.dayOver) EventBus::Raise<DayEndedEvent>();
        RunFrames(1);
        EXPECT_EQ(enter->visible(), c.hudShown && c.dayOver && c.promptShown);

        // The changes the other way round come to the same.
        if (!c.hudShown) GameHud::SetHudVisible(true);
        // With the HUD and the prompt back, the day is the only condition still able to differ,
        // which is why the last check compares with dayOver alone.
        if (!c.promptShown) GameHud::ShowNextDayPrompt();
        RunFor(0.6f);
        EXPECT_EQ(enter->visible(), c.dayOver) << "everything shown again";
    }
}

// Alpha moves evenly over 0.5 s, so 0.25 s leaves about 0.5, and 0.55 s in all is past the end.
// The content stays active during the fade and goes off only once alpha reaches zero.
TEST_F(GameHudTest, FadingTakesHalfASecondAndRepeatingAFadeChangesNothing) {
    GameHud::SetHudVisible(true);
    // No frame has run since the call, so a fade that had been started would still have its flag
    // set.
    EXPECT_FALSE(hud->isFadingIn) << "already fully shown";
    GameHud::SetHudVisible(false);
    RunFor(0.25f);
    EXPECT_NEAR(hud->hudGroup->alpha(), 0.5f, 0.05f);
    EXPECT_TRUE(hud->hudContent->activeSelf());
    RunFor(0.3f);
    EXPECT_EQ(hud->hudGroup->alpha(), 0.0f);
    EXPECT_FALSE(hud->hudContent->activeSelf()) << "content off at zero alpha";
    GameHud::SetHudVisible(false);
    EXPECT_FALSE(hud->isFadingOut) << "already invisible";
    GameHud::SetHudVisible(true);
    RunFor(0.55f);
    EXPECT_EQ(hud->hudGroup->alpha(), 1.0f);
    EXPECT_TRUE(hud->hudContent->activeSelf());
}

// --- floating texts ----------------------------------------------------------------------

class FloatingTextTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* root = GameObject::Create("FloatingTexts");
        // Kept inactive until the viewer point and the pool are filled, so the manager starts with
        // both at hand.
        root->SetActive(false);
        manager = root->AddComponent<FloatingTextManager>();
        eye = &GameObject::Create("Eye")->transform();
        manager->lookAtPoint = eye;
        // A pool of two is enough to have one text of each kind in use and a third one refused.
        for (int i = 0; i < 2; ++i) {
            GameObject* g = GameObject::Create("Text" + std::to_string(i), &root->transform());
            auto* text = g->AddComponent<FloatingPriceText>();
            text->label = GameObject::Create("Label", &g->transform())->AddComponent<Text>();
            manager->texts.emplace_back(text);
        }
        root->SetActive(true);
        walker = &GameObject::Create("Customer")->transform();
    }

    FloatingPriceText* Pooled(size_t i) const { return manager->texts[i].Get(); }

    FloatingTextManager* manager = nullptr;
    Transform* eye = nullptr;
    Transform* walker = nullptr;
};

// A refused text is lost, not kept for later: after the phone closes, the first slot holds "Nice
// shop" and not "Too pricey!".
TEST_F(FloatingTextTest, TextsAreDroppedWhileThePlayerIsBusyOrThePoolIsUsedUp) {
    EXPECT_FALSE(Pooled(0)->gameObject().activeSelf()) << "switched off on creation";
    auto* player = GameObject::Create("Player")->AddComponent<PlayerController>();
    player->isPhoneOpen = true;
    EXPECT_FALSE(FloatingTextManager::ShowText("Too pricey!", 2.0f, walker)) << "not queued either";
    EXPECT_FALSE(Pooled(0)->gameObject().activeSelf());
    player->isPhoneOpen = false;

    EXPECT_TRUE(FloatingTextManager::ShowText("Nice shop", 2.0f, walker));
    EXPECT_TRUE(FloatingTextManager::ShowPriceText(12.5f, 2.0f, walker));
    EXPECT_FALSE(FloatingTextManager::ShowText("A third", 2.0f, walker)) << "every pooled text in use";
    EXPECT_EQ(Pooled(0)->label->text(), "Nice shop");
    EXPECT_EQ(Pooled(0)->label->color(), Color::white);
    EXPECT_EQ(Pooled(1)->label->text().substr(0, 1), "+");
    EXPECT_NE(Pooled(1)->label->text().find("12.50"), std::string::npos) << Pooled(1)->label->text();
    EXPECT_EQ(Pooled(1)->label->color(), manager->priceColor);

    // A slot counts as free when its object is inactive. Both were taken, so the next call can
    // succeed only by reusing this one.
    Pooled(0)->gameObject().SetActive(false);  // as the template's timer does
    EXPECT_TRUE(FloatingTextManager::ShowText("Again", 1.0f, walker)) << "a text that hid itself is used again";
}

TEST_F(FloatingTextTest, AShownTextFollowsAWalkingCustomerAndKeepsFacingTheViewer) {
    walker->set_position({1.0f, 0.0f, 1.0f});
    eye->set_position({1.0f, 1.6f, -4.0f});
    ASSERT_TRUE(FloatingTextManager::ShowText("Hello", 2.0f, walker));
    // A reference to the live transform, so the loop below reads the text's new position and
    // direction in each step.
    const Transform& t = Pooled(0)->transform();
    EXPECT_NEAR(glm::length(t.position() - Vector3(1.0f, 2.0f, 1.0f)), 0.0f, 1e-4f) << "placed at once";

    // The customer walks from x = 1 to x = 4 while the viewer stands still. By the last step the
    // direction has turned by about 31 degrees, so a text that was aimed only once would fail.
    for (int step = 1; step <= 10; ++step) {
        walker->set_position({1.0f + 0.3f * static_cast<float>(step), 0.0f, 1.0f});
        RunFrames(1);
        const Vector3 expected = walker->position() + Vector3(0.0f, 2.0f, 0.0f);
        ASSERT_NEAR(glm::length(t.position() - expected), 0.0f, 1e-4f) << "step " << step;
        // Its forward points from the viewer to the text.
        const Vector3 away = glm::normalize(t.position() - eye->position());
        // A dot product of 0.999 between unit vectors allows an angle of roughly 2.5 degrees.
        ASSERT_GT(glm::dot(t.forward(), away), 0.999f) << "step " << step;
    }
}

}  // namespace
