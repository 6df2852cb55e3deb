// On-screen action buttons (counted and plain buttons, state buttons, the
// action-buttons option) and the crosshair.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/EventBus.h"
#include "core/GameBuilder.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchControls.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Image.h"
#include "player/Crosshair.h"
#include "player/TouchActionButtons.h"

using namespace engine;
using A = GameAction;

namespace {

// Checks which on-screen buttons are visible after actions, player states and events, and how the
// crosshair shows and tints. The fixture creates one touch button for each name in this table and
// then the component that shows and hides them. Tests call that component with an action or a
// state and compare the visible names with an expected list. The table also sets the order of that
// list, so expected names must be written in table order. Two tests go without the fixture: one
// needs a scene that lacks most buttons, the other needs no buttons at all.
const char* const kAllButtons[] = {
    "LeftMouseClick", "RightMouseClick", "MiddleMouseScroll", "BoxUp",   "Box",       "Q",          "F",     "E",
    "LeftArrow",      "RightArrow",      "DownArrow",         "UpArrow", "AddClick",  "MinusClick", "Close", "Take",
    "LeftArrowQuick", "RightArrowQuick", "Spacebar",          "C",       "JStick_R2", "Manage",     "Tab",   "R",
    "Jump",           "Shift",
};

class TouchActionButtonsTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The buttons must exist before the component below, because its creation already hides
        // most of them. A new touch button starts out visible.
        for (const char* name : kAllButtons) GameObject::Create(name)->AddComponent<TouchButton>();
        buttons = GameObject::Create("ActionButtons")->AddComponent<TouchActionButtons>();
    }
    // The name must belong to a button that exists, as the result of the lookup is used directly.
    static bool Shown(const char* name) { return TouchControls::FindButton(name)->visible(); }
    // The visible buttons among the action, state and shortcut buttons.
    static std::vector<std::string> Visible() {
        std::vector<std::string> out;
        // Walks the table from start to end, so the result has table order, and comparing vectors
        // is sensitive to order. Jump and Shift are skipped and never appear in an expected list.
        for (const char* name : kAllButtons)
            if (Shown(name) && std::string(name) != "Jump" && std::string(name) != "Shift") out.push_back(name);
        return out;
    }
    TouchActionButtons* buttons = nullptr;
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(TouchActionButtonsTest, CreationClearsTheActionButtons) { EXPECT_EQ(Visible(), (Names{"Manage", "Tab", "R"})); }

TEST_F(TouchActionButtonsTest, SharedButtonsCountTheirActions) {
    buttons->ShowActionButton(A::Interact, false, false);
    buttons->ShowActionButton(A::PutItem, true, false);
    // Both actions use the left mouse button. Its users go from {Interact, PutItem} to {PutItem}
    // here, and it disappears when the last one is hidden.
    buttons->HideActionButton(A::Interact);
    EXPECT_TRUE(Shown("LeftMouseClick")) << "PutItem still needs it";
    buttons->HideActionButton(A::PutItem);
    EXPECT_FALSE(Shown("LeftMouseClick"));

    buttons->ShowActionButton(A::Interact);
    // Showing the same action again adds no second user, so a single hide is enough. A plain
    // counter would stand at 1 here and keep the button visible.
    buttons->ShowActionButton(A::Interact);
    buttons->HideActionButton(A::Interact);
    EXPECT_FALSE(Shown("LeftMouseClick")) << "an action counts once";

    buttons->HideActionButton(A::TakeItem);
    EXPECT_FALSE(Shown("RightMouseClick")) << "hiding a never shown counted button hides it";

    // Plain buttons are not counted.
    buttons->ShowActionButton(A::OpenBox);
    buttons->ShowActionButton(A::BoxUpShelf);
    buttons->ShowActionButton(A::CancelSpray);
    // CloseBox was never shown, yet hiding it takes Box away, whatever earlier calls asked for: on
    // a plain button the last call wins. BoxUp is a button of its own and stays.
    buttons->HideActionButton(A::CloseBox);
    EXPECT_FALSE(Shown("Box"));
    EXPECT_TRUE(Shown("BoxUp"));

    // Actions without a button show nothing.
    const Names before = Visible();
    buttons->ShowActionButton(A::ViewAlbumCard);
    buttons->ShowActionButton(A::RotateB);
    buttons->ShowActionButton(A::ClosePhone);
    EXPECT_EQ(Visible(), before);
}

TEST_F(TouchActionButtonsTest, ClearAllLeavesManageTabAndR) {
    buttons->ShowActionButton(A::Manage);
    buttons->ShowActionButton(A::StartMoveObject);
    buttons->ShowActionButton(A::Throw);
    buttons->ClearAll();
    EXPECT_EQ(Visible(), (Names{"Manage", "Tab", "R"}));
    EXPECT_TRUE(buttons->buttonUsers["Q"].empty());
    // PlaceBox shares Q with StartMoveObject. Had the clear hidden the button but kept its users,
    // this pair would leave StartMoveObject behind and Q would stay visible.
    buttons->ShowActionButton(A::PlaceBox);
    buttons->HideActionButton(A::PlaceBox);
    EXPECT_FALSE(Shown("Q")) << "StartMoveObject was forgotten by the clear";
}

TEST_F(TouchActionButtonsTest, StateButtons) {
    // Manage is visible from creation on and survives a clear, so it is taken away once here to
    // keep it out of the expected lists.
    buttons->HideActionButton(A::Manage);
    struct Case {
        PlayerState state;
        std::vector<ItemType> hand;
        Names visible;
    };
    // While items are held, the first one decides: a card pack gives DownArrow, a card box or
    // Deodorant gives BoxUp, a deck box gives nothing. Deodorant behind a RareCardPack therefore
    // changes nothing.
    const Case cases[] = {
        {PlayerState::DefaultState, {}, {"Tab", "R"}},
        {PlayerState::HoldingBoxState, {}, {"Q", "F"}},
        {PlayerState::HoldingCardState, {}, {"R"}},
        {PlayerState::HoldingItemState, {ItemType::RareCardPack, ItemType::Deodorant}, {"DownArrow"}},
        {PlayerState::HoldingItemState, {ItemType::EpicCardBox}, {"BoxUp"}},
        {PlayerState::HoldingItemState, {ItemType::Deodorant}, {"BoxUp"}},
        {PlayerState::HoldingItemState, {ItemType::DeckBox1, ItemType::BasicCardPack}, {}},
        {PlayerState::ViewAlbumState,
         {},
         {"E", "LeftArrow", "RightArrow", "Close", "LeftArrowQuick", "RightArrowQuick"}},
        {PlayerState::MovingObjectState, {}, {"LeftMouseClick", "MiddleMouseScroll", "Box"}},
        {PlayerState::MovingBoxState, {}, {"LeftMouseClick", "MiddleMouseScroll"}},
        {PlayerState::CashCounterState, {}, {"Close"}},
        {PlayerState::PhoneState, {}, {}},
        {PlayerState::HoldSprayState, {}, {"LeftMouseClick", "Box"}},
        {PlayerState::OpeningPackState, {}, {}},
        {PlayerState::WorkerInteractState, {}, {}},
    };
    for (const Case& c : cases) {
        // The hand has to be in the game state before the call, which takes only the state as an
        // argument.
        GameState::HandItems = c.hand;
        // The cases run one after another on the same component, so each state must also remove
        // what the one before it showed: HoldingBoxState has to clear Tab and R.
        buttons->ShowStateButtons(c.state);
        EXPECT_EQ(Visible(), c.visible) << static_cast<int>(c.state);
    }
    // With the option off every action button and both shortcuts stay hidden.
    GameBuilder::showActionButtons = false;
    for (const Case& c : cases) {
        buttons->ShowStateButtons(c.state);
        EXPECT_EQ(Visible(), Names{}) << static_cast<int>(c.state);
    }
}

TEST_F(TouchActionButtonsTest, AGameLoadShowsTheShortcuts) {
    // The phone state shows no buttons, so Tab is known to be hidden and its return can be put
    // down to the event.
    buttons->ShowStateButtons(PlayerState::PhoneState);
    EXPECT_FALSE(Shown("Tab"));
    EventBus::Raise<GameLoadedEvent>();
    RunFrames(1);
    EXPECT_TRUE(Shown("Tab"));
    EXPECT_TRUE(Shown("R"));
}

namespace {
using CrosshairTest = engine::testing::EngineTest;
using NoTouchControlsTest = engine::testing::EngineTest;
}  // namespace

// Uses the bare engine fixture, so the single button F is the whole set.
TEST_F(NoTouchControlsTest, ClearAllNeedsTheTouchControls) {
    // A scene without a "LeftMouseClick" button has no touch controls: the
    // clear leaves everything as it is.
    auto* f = GameObject::Create("F")->AddComponent<TouchButton>();
    auto* buttons = GameObject::Create("ActionButtons")->AddComponent<TouchActionButtons>();
    // The clear at creation had no effect either, otherwise F would be hidden by now.
    EXPECT_TRUE(f->visible());
    buttons->ShowActionButton(A::Throw);
    buttons->HideActionButton(A::Throw);
    // Showing and hiding a single action still works here; it is the clear that does nothing,
    // which is why F is shown again before it is tried.
    EXPECT_FALSE(f->visible());
    buttons->ShowActionButton(A::Throw);
    buttons->ClearAll();
    EXPECT_TRUE(f->visible());
}

TEST_F(CrosshairTest, ShowsHidesAndTints) {
    GameObject* g = GameObject::Create("Crosshair");
    auto* image = g->AddComponent<Image>();
    auto* crosshair = g->AddComponent<Crosshair>();
    crosshair->crosshairImage = image;
    // Six colours with red from 0.0 to 0.5 in steps of 0.1, so index 5 is the last valid one and
    // reads 0.5.
    for (int i = 0; i < 6; ++i) crosshair->colors.push_back(Color(0.1f * static_cast<float>(i), 0, 0, 1));
    // Visibility is set through a static call that reaches the crosshair created above, and it
    // switches the image component, not the game object.
    Crosshair::SetVisible(false);
    EXPECT_FALSE(image->enabled());
    Crosshair::SetVisible(true);
    EXPECT_TRUE(image->enabled());
    crosshair->SetColorIndex(5);
    EXPECT_FLOAT_EQ(image->color().r, 0.5f);
    crosshair->SetColorIndex(9);
    EXPECT_FLOAT_EQ(image->color().r, 0.5f) << "an index past the list changes nothing";
}
