// The player controller's frame: which handler runs, the gates before it, the
// cursor lock of the lock pairs, the body brought back from out of bounds,
// the hand restored after a load and the static helpers without a player.
#include <ostream>
#include <vector>

#include "PlayerDispatchTestRig.h"
#include "cards/Card3dObject.h"
#include "cards/CardData.h"
#include "checkout/CashCounter.h"
#include "checkout/DayReportScreen.h"
#include "core/ConfirmDialog.h"
#include "core/DayCycleSaveData.h"
#include "core/DayTimeManager.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "player/PlayerFrameDispatch.h"
#include "player/WalkerController.h"

using namespace engine;

namespace {

// Gives the handler as text so that a failed comparison names both handlers. A value that matches
// no case comes out as "?".
const char* Name(PlayerFrameHandler h) {
    switch (h) {
        case PlayerFrameHandler::HoldingBox: return "HoldingBox";
        case PlayerFrameHandler::HoldingItems: return "HoldingItems";
        case PlayerFrameHandler::Spraying: return "Spraying";
        case PlayerFrameHandler::None: return "None";
        case PlayerFrameHandler::Album: return "Album";
        case PlayerFrameHandler::HoldingCards: return "HoldingCards";
        case PlayerFrameHandler::MovingObject: return "MovingObject";
        case PlayerFrameHandler::MovingBox: return "MovingBox";
        case PlayerFrameHandler::CashCounter: return "CashCounter";
        case PlayerFrameHandler::Default: return "Default";
    }
    return "?";
}

}  // namespace

// Most rows set two flags that are neighbours in the order, and the earlier one must win. Box
// beats items, items beat spraying, spraying beats talking, and so on down to the counter, so the
// rows together pin the chain. A new flag needs a row against the flag above it and one against
// the flag below.
TEST(PlayerFrameDispatchTest, TheFirstFlagSetInOrderChoosesTheHandler) {
    using H = PlayerFrameHandler;
    struct Case {
        const char* what;
        PlayerInteractionFlags flags;
        H expected;
    };
    // Builds the flags of one row: it starts from a default set, lets the row's lambda switch on
    // the flags it names and returns the copy. The chained assignment in a row sets its flags to
    // true together.
    auto F = [](auto set) {
        PlayerInteractionFlags f;
        set(f);
        return f;
    };
    const Case cases[] = {
        {"nothing", {}, H::Default},
        {"box over items", F([](auto& f) { f.isHoldingBox = f.isHoldingItem = true; }), H::HoldingBox},
        {"items over spraying", F([](auto& f) { f.isHoldingItem = f.isSpraying = true; }), H::HoldingItems},
        {"spraying over talking", F([](auto& f) { f.isSpraying = f.isTalking = true; }), H::Spraying},
        {"talking runs nothing", F([](auto& f) { f.isTalking = f.isAlbumOpen = f.isHoldingCard = true; }), H::None},
        {"the album over the cards taken from it", F([](auto& f) { f.isAlbumOpen = f.isHoldingCard = true; }),
         H::Album},
        {"cards over moving", F([](auto& f) { f.isHoldingCard = f.isMovingObject = true; }), H::HoldingCards},
        {"furniture over a box", F([](auto& f) { f.isMovingObject = f.isMovingBox = true; }), H::MovingObject},
        {"a box over the counter", F([](auto& f) { f.isMovingBox = f.isAtCounter = true; }), H::MovingBox},
        {"the counter", F([](auto& f) { f.isAtCounter = true; }), H::CashCounter},
        {"the album alone", F([](auto& f) { f.isAlbumOpen = true; }), H::Album},
    };
    for (const Case& c : cases) EXPECT_STREQ(Name(ChooseFrameHandler(c.flags)), Name(c.expected)) << c.what;
}

// --- gates -------------------------------------------------------------------------------------

class PlayerGateTest : public PlayerRigTest {
protected:
    // Leaves the player ready to take: the base rig has begun the tutorial, and the view rests on
    // a compartment filled with packs. A test then closes a single gate and sees whether a click
    // still gets through.
    void SetUp() override {
        PlayerRigTest::SetUp();
        compartment = CompartmentAt(*ShelfAhead(), 0);
        Fill(*compartment, ItemType::BasicCardPack, 10);
        LookAt(FrontOf(*compartment));
    }
    ShelfCompartment* compartment = nullptr;
};

TEST_F(PlayerGateTest, BeforeTheTutorialBeginsInALevelZeroShopNothingIsTaken) {
    // Both values have to be 0 for the gate to be closed. The rig sets the tutorial step to 1, so
    // it is taken back here; further down the shop level alone goes to 1 and the same click takes
    // an item.
    GameState::TutorialStep = 0;
    GameState::ShopLevel = 0;
    Click(1);
    // A tap's take comes a frame after its release, so checking at once could miss an item that
    // was taken after all.
    Frames(2);
    EXPECT_EQ(HandCount(), 0);
    GameState::ShopLevel = 1;
    Click(1);
    Frames(2);
    EXPECT_EQ(HandCount(), 1) << "a shop past level 0 plays without the tutorial";
}

TEST_F(PlayerGateTest, AButtonHeldWhileAScreenWasOpenDoesNothingUntilReleased) {
    // A loose box to click; the compartment stays behind it out of the way.
    ItemPackagingBox* box = NewBox(ItemType::BasicCardPack, 8);
    box->transform().set_position(Eye() + Vector3(1.2f, -1.4f, 0.2f));
    // Gives the box time to come to rest, since its position is read next to aim at it.
    Frames(20);
    LookAt(box->transform().position() + Vector3(0.0f, 0.1f, 0.0f));
    ASSERT_EQ(player->aimedObject.Get(), box);

    player->LockForScreen();
    // The order is the point of the test: the button goes down while the lock is on, the lock ends
    // with the button still down, and the release comes when input is read again. Releasing before
    // the unlock would prove nothing.
    Press(0);
    player->UnlockAfterScreen();
    // Four frames are 0.125 s, well past the 0.05 s, so the release below is not simply swallowed
    // by the lock.
    Frames(4);  // the input lock has cleared (0.05 s)
    EXPECT_FALSE(player->isInputLocked);
    Release(0);
    Frames(2);
    EXPECT_FALSE(player->isHoldingBox) << "the click that closed the screen never reaches the shop";
    // A fresh press and release must work again, which shows that the block ends with the release
    // of the old press.
    Click(0);
    Frames(2);
    EXPECT_TRUE(player->isHoldingBox);
}

TEST_F(PlayerRigTest, ABodyOutOfTheHeightBandComesBackToTheStartAtRest) {
    const Vector3 start = player->transform().position();
    struct Case {
        float height;
        // Whether the body is expected back at the start. Heights -2 and 8 are outside the band
        // and 3 is inside; the exact limits are not pinned here.
        bool brought;
    };
    for (const Case& c : {Case{-2.0f, true}, Case{8.0f, true}, Case{3.0f, false}}) {
        auto* body = player->GetComponent<Rigidbody>();
        body->set_position({3.0f, c.height, 2.0f});
        // The body is given a fast fall so that the momentum check means something: coming back at
        // rest has to remove this speed. In one frame it covers about 20 / 32 = 0.6 units, so the
        // body at height 3 is not carried near the heights that count as outside.
        body->set_velocity({0.0f, -20.0f, 0.0f});
        RunFrames(1, kDt);
        const Vector3 p = player->transform().position();
        if (c.brought) {
            // Only x and z are compared with the start; the height is left open.
            EXPECT_NEAR(p.x, start.x, 1e-3f) << c.height;
            EXPECT_NEAR(p.z, start.z, 1e-3f) << c.height;
            EXPECT_LT(glm::length(player->walker->GetMomentum()), 1e-3f) << c.height;
        } else {
            EXPECT_NEAR(p.x, 3.0f, 0.2f) << c.height << ": inside the band the body is left alone";
        }
        // Puts the body back and stops it before the next case, which would otherwise inherit the
        // fall of this one.
        body->set_position(start);
        body->set_velocity(Vector3(0.0f));
        Frames(20);
    }
}

// --- next day ---------------------------------------------------------------------------------------

TEST_F(PlayerRigTest, TheNextDayWaitsForTheDayToEndAndAsksFirstWhileCustomersQueue) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    ConfirmDialog* dialog = BuildConfirmDialog(&canvas->transform());
    // The player asks through this dialog, so it has to be in place before the first Return that
    // finds customers waiting.
    player->confirmDialog = dialog;
    auto* counter = Spawn<CashCounter>(ObjectType::CashCounter, {3.0f, 0.0f, 3.0f});
    DayReportScreen* report = DayReportScreen::Instance();
    Frames(2);

    TapKey(KeyCode::Return);
    EXPECT_FALSE(report->isShowing) << "the day is still running";

    // The day clock comes back from a saved state after 21:00.
    RestoreEndedDay();
    ASSERT_TRUE(DayTimeManager::IsDayEnded());
    // One entry in the queue is enough to count as a waiting customer. The counter's own transform
    // fills it, so no customer has to be spawned.
    counter->queueSpots.emplace_back(&counter->transform());
    TapKey(KeyCode::Return);
    EXPECT_TRUE(dialog->IsShow());
    EXPECT_EQ(dialog->WarnType(), 1);
    EXPECT_FALSE(report->isShowing);
    // Confirms by calling the dialog directly instead of clicking its button. The report was still
    // closed on the line before, so it is this answer that opens it.
    dialog->OnConfirm();
    EXPECT_TRUE(report->isShowing) << "accepted: the day ends all the same";

    // With nobody queueing the report opens at once.
    report->isShowing = false;
    // With the queue empty and the report flag reset by hand, the next Return has to open the
    // report by itself.
    counter->queueSpots.clear();
    player->UnfreezePlayer();  // as the day report does when it closes
    TapKey(KeyCode::Return);
    // The dialog must stay closed as well; an open report alone would not show that the question
    // was skipped.
    EXPECT_FALSE(dialog->IsShow());
    EXPECT_TRUE(report->isShowing);
}

// --- the cursor ------------------------------------------------------------------------------------

TEST_F(PlayerRigTest, TheCursorIsLockedInPlayAndFreeWhileAScreenOrFreezeHoldsThePlayer) {
    // Checked before the steps, because the first one frees the cursor and needs a locked one to
    // prove that.
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked) << "in play from the start";
    EXPECT_FALSE(Cursor::visible());
    struct Step {
        const char* what;
        void (*op)(PlayerController&);
        bool locked;
    };
    // The cursor state carries over from row to row. A call that frees the cursor is followed by
    // the one that locks it again, so a pair starts from a locked cursor and must stay together.
    const Step steps[] = {
        {"LockForScreen", [](PlayerController& p) { p.LockForScreen(); }, false},
        {"UnlockAfterScreen", [](PlayerController& p) { p.UnlockAfterScreen(); }, true},
        {"FreezePlayer", [](PlayerController& p) { p.FreezePlayer(); }, false},
        {"UnfreezePlayer", [](PlayerController& p) { p.UnfreezePlayer(); }, true},
        {"DisableLook", [](PlayerController& p) { p.DisableLook(); }, false},
        {"EnableLook", [](PlayerController& p) { p.EnableLook(); }, true},
    };
    for (const Step& s : steps) {
        s.op(*player);
        EXPECT_EQ(Cursor::lockState(), s.locked ? CursorLockMode::Locked : CursorLockMode::None) << s.what;
        EXPECT_EQ(Cursor::visible(), !s.locked) << s.what;
    }
    // The player going away (leaving the shop scene) frees the pointer.
    Destroy(&player->gameObject());
    Frames(1);
    // The last step, EnableLook, left the cursor locked, so it is the player's removal that frees
    // it. The player pointer must not be used any more from here on.
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    EXPECT_TRUE(Cursor::visible());
}

// --- the hand after a load ---------------------------------------------------------------------------

TEST_F(PlayerRigTest, ALoadedHandOfTenItemsComesBackAsEightInStepWithTheSavedList) {
    // Two more than the hand can hold. The surplus has to leave the saved list too, or index i of
    // the list would no longer stand for item i of the hand.
    GameState::HandItems.assign(10, ItemType::BasicCardPack);
    player->OnGameLoaded(GameLoadedEvent());
    EXPECT_EQ(HandCount(), 8);
    EXPECT_EQ(GameState::HandItems, std::vector<ItemType>(8, ItemType::BasicCardPack));
    EXPECT_TRUE(player->isHoldingItem);
    EXPECT_EQ(player->state, PlayerState::HoldingItemState);
    EXPECT_FALSE(player->lookCamera->enabled()) << "until loading has finished";
    EXPECT_FLOAT_EQ(player->lookCamera->yaw, -35.0f);
    // The items need time to travel to their slots; the distance is checked after they have
    // arrived.
    Frames(30);
    for (int i = 0; i < 8; ++i)
        EXPECT_LT(Distance(player->itemsInHand[i]->transform().position(), player->itemHandSlots[i]->position()), 0.01f)
            << "item " << i << " follows its slot";
    player->OnLoadingFinished(LoadingFinishedEvent());
    EXPECT_TRUE(player->lookCamera->enabled());
}

TEST_F(PlayerRigTest, ADamagedEntryOfTheLoadedHandIsLeftOutOfHandAndList) {
    // The bad entry sits in the middle on purpose: the pack behind it has to move up from index 2
    // to index 1, in the hand and in the list alike.
    GameState::HandItems = {ItemType::Deodorant, ItemType::None, ItemType::BasicCardPack};
    player->OnGameLoaded(GameLoadedEvent());
    ASSERT_EQ(HandCount(), 2);
    EXPECT_EQ(GameState::HandItems, (std::vector<ItemType>{ItemType::Deodorant, ItemType::BasicCardPack}));
    EXPECT_EQ(player->itemsInHand[1]->GetItemType(), ItemType::BasicCardPack);
}

TEST_F(PlayerRigTest, ALoadedHandWithCardsAndItemsBringsBackOnlyTheCards) {
    CardData a, b;
    a.monsterType = static_cast<MonsterType>(3);
    b.monsterType = static_cast<MonsterType>(7);
    b.isFoil = true;
    // Both lists are filled although a hand holds one kind. The cards win and the item list is
    // emptied, so a later save does not write items that nobody holds. The two cards differ, which
    // lets the comparisons below also prove their order.
    GameState::HandCards = {a, b};
    GameState::HandItems = {ItemType::BasicCardPack, ItemType::Deodorant};
    player->OnGameLoaded(GameLoadedEvent());
    ASSERT_EQ(player->cardsInHand.size(), 2u);
    EXPECT_EQ(HandCount(), 0);
    EXPECT_TRUE(GameState::HandItems.empty()) << "the saved list holds what the hand holds";
    ASSERT_EQ(GameState::HandCards.size(), 2u);
    EXPECT_EQ(GameState::HandCards[0], a);
    EXPECT_EQ(GameState::HandCards[1], b);
    EXPECT_TRUE(player->isHoldingCard);
    EXPECT_EQ(player->state, PlayerState::HoldingCardState);
    EXPECT_FALSE(player->cardsInHand[0]->colliderEnabled);
    EXPECT_TRUE(player->cardsInHand[1]->card3dUI->isBusy);
}

// --- without a player ----------------------------------------------------------------------------------

class NoPlayerTest : public engine::testing::EngineTest {};

// No player is built in this fixture, so the calls have to cope with a missing one, some of them
// with a null argument on top. GetAimedCompartment must answer null.
TEST_F(NoPlayerTest, StaticHelpersDoNothingAndMakeNoPlayer) {
    PlayerController::ShowHint(GameAction::TakeItem, true, false);
    PlayerController::HideHint(GameAction::TakeItem);
    PlayerController::ClearHints();
    PlayerController::RefreshHints();
    PlayerController::SetAimedObject(nullptr);
    PlayerController::SetHeldItemsVisible(false);
    PlayerController::AddCardToHand(nullptr);
    PlayerController::TeleportTo({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(PlayerController::GetAimedCompartment(), nullptr);
    // A frame is run before counting so that a player created by one of the calls would have had
    // time to appear.
    RunFrames(1);
    EXPECT_TRUE(FindObjectsOfType<PlayerController>().empty());
}
