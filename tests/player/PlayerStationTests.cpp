// The interactions other components drive: manning a cash counter (entering
// and leaving, aiming at the next thing to scan, giving and taking back
// change under the hold-and-repeat rule, finishing, the next day, the
// settings screen, what else the keys do there), the phone with its
// late-clearing flag, the workbench, pack opening through the pack opener and
// a worker or customer talking to the player; in each, what input still does.
#include <functional>
#include <vector>

#include "PlayerDispatchTestRig.h"
#include "agents/Shopper.h"
#include "cards/Card3dObject.h"
#include "checkout/CashCounter.h"
#include "checkout/CashDrawerMoneySlot.h"
#include "checkout/DayReportScreen.h"
#include "checkout/ScannableCounterItem.h"
#include "checkout/SetCashierCounterSettingScreen.h"
#include "cards/PackOpeningManager.h"
#include "core/PauseMenu.h"
#include "core/DayCycleSaveData.h"
#include "core/DayTimeManager.h"
#include "core/EventBus.h"
#include "core/GameBuilder.h"
#include "shop/GameDataCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/input/TouchPad.h"
#include "engine/ui/Image.h"
#include "engine/physics/Rigidbody.h"
#include "phone_ui/GameHud.h"
#include "phone_ui/PhoneManager.h"
#include "player/Crosshair.h"
#include "player/InputManager.h"
#include "player/WalkerController.h"
#include "shop/ShopItem.h"
#include "shop/ShopItemPool.h"
#include "shop/Workbench.h"

using namespace engine;
using A = GameAction;

namespace {

// The HUD the player talks to, with a next-day prompt group to show and hide.
GameHud* HudWithPrompt() {
    // The prompt group is made on the first call and kept after that, so a test that sets it up
    // here and later asks NextDayPromptShown looks at the same object.
    GameHud* hud = GameHud::Instance();
    if (!hud->nextDayPromptGroup.Get()) hud->nextDayPromptGroup = engine::GameObject::Create("NextDayPrompt");
    return hud;
}
// Goes through HudWithPrompt rather than the bare HUD so that the group exists before its active
// flag is read, even in a test that did not set it up first.
bool NextDayPromptShown() { return HudWithPrompt()->nextDayPromptGroup->activeSelf(); }
// A fade takes several frames, so the direction counts and not just the alpha. A HUD at 0.4 that
// is fading in is shown, one at 1.0 that has begun to fade out is not, and one at rest must be
// fully opaque.
bool HudShownOrFadingIn() {
    const GameHud* hud = GameHud::Instance();
    return !hud->isFadingOut && (hud->isFadingIn || hud->hudAlpha >= 1.0f);
}

}  // namespace

namespace {

// A counter whose checkout step can be told apart.
class CountingCounter : public CashCounter {
    ENGINE_COMPONENT(CountingCounter)
    void OnPressSpaceBar() override { ++doneSteps; }
    // Neither override calls CashCounter, so a key or button that reaches this counter leaves a
    // count and does not move the checkout on. The numbers below are therefore exactly the calls
    // that got through.
    void OnCashButtonCancel() override { ++cancels; }
    int doneSteps = 0;
    int cancels = 0;
};

// Presses and lets go of the on-screen button of that name.
void TapButton(const char* name, const std::function<void(int)>& frames) {
    // Press and release each get a frame of their own, so that code reading input once per frame
    // sees both edges. The frame runner is passed in because a free function cannot call the
    // test's own Frames. A button that is not found ends this helper, not the calling test.
    TouchButton* b = TouchControls::FindButton(name);
    ASSERT_NE(b, nullptr) << name;
    b->Press();
    frames(1);
    b->Release();
    frames(1);
}

// The position is relative to the parent, and the size goes to the collider, not to the scale, so
// children would not be stretched. The layer and the trigger flag are parameters because the aim
// ray has to catch the counter top without the top being a solid obstacle.
GameObject* Box(const std::string& name, Transform* parent, const Vector3& localPosition, const Vector3& size,
                const char* layer, bool trigger) {
    GameObject* g = GameObject::Create(name, parent);
    g->set_layer(LayerMask::NameToLayer(layer));
    g->transform().set_localPosition(localPosition);
    auto* box = g->AddComponent<BoxCollider>();
    box->set_size(size);
    box->set_isTrigger(trigger);
    return g;
}

}  // namespace

// Puts one counter in front of the player, turned by 180 degrees, together with the two things the
// tests lean on: a thin surface that catches the aim and a known point to stand at. The phone
// tests use it as well, because they need something clickable ahead that must not react.
class PlayerCounterTest : public PlayerRigTest {
protected:
    // The base set-up has to come first, since it makes the player and the world the counter is
    // spawned into. The frame at the end runs with the counter, its top and its stand point all in
    // place.
    void SetUp() override {
        PlayerRigTest::SetUp();
        counter = Spawn<CashCounter>(ObjectType::CashCounter, {0.0f, 0.0f, 1.6f}, 180.0f);
        // The counter top that catches the aim at the counter, and the
        // point the player is put at.
        top =
            Box("CounterTop", &counter->transform(), {0.0f, 1.02f, 0.0f}, {1.6f, 0.04f, 0.6f}, "ItemCompartment", true);
        GameObject* stand = GameObject::Create("Stand", &counter->transform());
        // Local to a counter turned by 180 degrees, so x and z change sign in the world: with the
        // counter at (0, 0, 1.6) the point lands at (-0.4, 1.0, 0.9), on the player's side.
        stand->transform().set_localPosition({0.4f, 1.0f, 0.7f});
        counter->playerStandPoint = &stand->transform();
        Frames(1);
    }

    // Checks the aim before the click, so a failure tells a missed ray from a refused entry. A
    // failed ASSERT leaves this helper but not the test that called it, so the checks after it
    // then run with a player who is not at the counter.
    void EnterByClick() {
        LookAt(CentreOf(*counter));
        ASSERT_EQ(player->aimedObject.Get(), counter);
        Click(0);
        ASSERT_TRUE(player->isAtCounter);
        Frames(30);  // the camera follows the body to the stand point
    }

    // A button that does not exist counts as not hidden, so a wrong name makes
    // EXPECT_TRUE(Hidden(...)) fail instead of passing unnoticed.
    static bool Hidden(const char* name) {
        const TouchButton* b = TouchControls::FindButton(name);
        return b && !b->visible();
    }

    CashCounter* counter = nullptr;
    GameObject* top = nullptr;
};

TEST_F(PlayerCounterTest, ManningTheCounterLocksTheBodyAndLeavingRestoresWalkingHudAndPrompt) {
    HudWithPrompt();
    // The prompt is put up before entering, as leaving can only be seen to bring it back if it was
    // there to be taken away.
    GameHud::ShowNextDayPrompt();
    EnterByClick();
    EXPECT_EQ(player->state, PlayerState::CashCounterState);
    EXPECT_EQ(player->counter.Get(), counter);
    EXPECT_TRUE(counter->isPlayerManning);
    EXPECT_TRUE(player->bodyCollider->isTrigger()) << "queueing customers do not push the player";
    EXPECT_TRUE(player->walker->isMovementLocked);
    EXPECT_FALSE(NextDayPromptShown());
    EXPECT_TRUE(Hidden("Escape"));
    EXPECT_FALSE(InputManager::Current()->moveTouchPad->enabled());
    EXPECT_TRUE(Shown("Close")) << "the exit button of the counter state";
    const Vector3 at = player->walker->transform().position();
    // Compares x and z alone; the height of the stand point plays no part in this check.
    EXPECT_NEAR(at.x, counter->playerStandPoint->position().x, 0.05f);
    EXPECT_NEAR(at.z, counter->playerStandPoint->position().z, 0.05f);

    // The HUD is hidden by hand so that the check after leaving proves that the exit itself brings
    // it back.
    GameHud::SetHudVisible(false);
    TapKey(KeyCode::Backspace);  // ExitCounter
    EXPECT_FALSE(player->isAtCounter);
    EXPECT_EQ(player->state, PlayerState::DefaultState);
    EXPECT_EQ(player->counter.Get(), nullptr);
    EXPECT_FALSE(counter->isPlayerManning);
    EXPECT_FALSE(player->bodyCollider->isTrigger());
    EXPECT_FALSE(player->walker->isMovementLocked);
    EXPECT_TRUE(NextDayPromptShown());
    EXPECT_TRUE(HudShownOrFadingIn());
    EXPECT_TRUE(Shown("Escape"));
    EXPECT_TRUE(InputManager::Current()->moveTouchPad->enabled());
}

TEST_F(PlayerCounterTest, AimingAtTheCounterAimsAtTheNextItemToScanThenTheCards) {
    auto* customer = GameObject::Create("Customer")->AddComponent<Shopper>();
    counter->currentCustomer = customer;
    // Kept in the order in which the goods are added to the customer, because the loop below
    // expects the aim to hand them out in that same order.
    std::vector<ScannableCounterItem*> scans;
    for (int i = 0; i < 3; ++i) {
        GameObject* g = GameObject::Create("Item" + std::to_string(i));
        auto* item = g->AddComponent<ShopItem>();
        auto* scan = g->AddComponent<ScannableCounterItem>();
        scan->SetForScan(customer, nullptr);
        // Links the good to its scan component. The customer's list holds ShopItems while the aim
        // is expected to land on the ScannableCounterItem, and this field leads from one to the
        // other.
        item->scanTag = scan;
        customer->items.emplace_back(item);
        scans.push_back(scan);
    }
    auto* card = GameObject::Create("CustomerCard")->AddComponent<Card3dObject>();
    card->hasCustomer = true;
    card->isCounterUsable = true;
    customer->cards.emplace_back(card);
    EnterByClick();

    // The view is turned once and then left alone. When the aim passes from one good to the next
    // it is therefore the counter's choice of what is waiting, not a new ray direction, that
    // changes it.
    LookAt(CentreOf(*top->GetComponent<Collider>()));
    for (ScannableCounterItem* scan : scans) {
        ASSERT_EQ(player->aimedObject.Get(), scan);
        EXPECT_TRUE(scan->isHighlighted);
        EXPECT_TRUE(UsesButton("LeftMouseClick", A::InteractLeft));
        Click(0);
        EXPECT_FALSE(scan->NeedsScan());
        // The highlight moves when the aim is worked out again, so a frame has to pass between the
        // scan and this check.
        Frames(1);
        EXPECT_FALSE(scan->isHighlighted) << "the next one takes the aim";
    }
    EXPECT_EQ(player->aimedObject.Get(), card) << "items first, then the cards";

    // Nothing waits any more: the bare counter aims at nothing.
    card->hasCustomer = false;
    Frames(1);
    EXPECT_EQ(player->aimedObject.Get(), nullptr);
    EXPECT_FALSE(UsesButton("LeftMouseClick", A::InteractLeft));
    EXPECT_EQ(Crosshair::InstanceClone()->crosshairImage->color(), Crosshair::InstanceClone()->colors[0]);
}

// The counter as the shop builds it, without the fixture's own top: its bare
// desk catches the aim and a click there scans the next good.
TEST_F(PlayerCounterTest, AClickOnTheBareDeskOfTheShopsCounterScansTheNextGood) {
    // With the added surface switched off, the ray can meet only what the counter itself brings
    // along. The test would prove nothing about the desk if the top still caught the aim.
    top->SetActive(false);
    auto* customer = GameObject::Create("Customer")->AddComponent<Shopper>();
    counter->currentCustomer = customer;
    GameObject* g = GameObject::Create("Item");
    auto* item = g->AddComponent<ShopItem>();
    auto* scan = g->AddComponent<ScannableCounterItem>();
    scan->SetForScan(customer, nullptr);
    item->scanTag = scan;
    customer->items.emplace_back(item);
    EnterByClick();

    // Both points are read for the desk position just below, so a counter that was built without
    // them has to stop the test here.
    ASSERT_NE(counter->itemDropPoint.Get(), nullptr);
    ASSERT_NE(counter->scannedItemPoint.Get(), nullptr);
    // A spot of the desk beside the scanner, 3 cm under the drop point's height.
    Vector3 desk = counter->scannedItemPoint->position();
    // Takes x and z from the scanned-item point and the height from the drop point, which keeps
    // the aim on the desk if the counter is built with other measurements.
    desk.y = counter->itemDropPoint->position().y - 0.03f;
    LookAt(desk);
    ASSERT_EQ(player->aimedObject.Get(), scan) << "the desk aims at the good waiting to be scanned";
    Click(0);
    EXPECT_FALSE(scan->NeedsScan());
}

TEST_F(PlayerCounterTest, ChangeIsGivenAndTakenBackOncePerTapAndEveryIntervalWhileHeld) {
    GameObject* g = Box("MoneySlot", nullptr, {0.0f, 0.0f, 0.0f}, {0.1f, 0.05f, 0.1f}, "Item", false);
    g->transform().set_position({0.5f, 1.1f, 1.1f});
    auto* slot = g->AddComponent<CashDrawerMoneySlot>();
    slot->cashCounter = counter;
    EnterByClick();
    // Set after entering, so that manning the counter cannot put another state in its place before
    // the slot is used.
    counter->checkoutState = CashierState::GivingChange;  // slots take clicks only then

    // A press that leaves the slot and is let go over nothing gives
    // nothing, not even when the aim comes back to the slot.
    LookAt(slot->transform().position());
    ASSERT_EQ(player->aimedObject.Get(), slot);
    // The button stays down while the view turns away, and the aim is confirmed to be empty before
    // the release. Both halves matter: a release over the slot would count as a tap.
    Press(0);
    LookAt({-1.5f, 1.7f, -1.0f});
    ASSERT_EQ(player->aimedObject.Get(), nullptr);
    Release(0);
    LookAt(slot->transform().position());
    // Gives a press that was wrongly remembered a few frames in which to show up as a piece.
    Frames(3);
    EXPECT_EQ(slot->piecesGiven, 0);
    EXPECT_TRUE(Shown("AddClick"));
    EXPECT_TRUE(Shown("MinusClick"));
    EXPECT_FALSE(UsesButton("LeftMouseClick", A::InteractLeft));

    // With frames of 1/32 s a held button fires every fifth frame and once
    // more on release.
    struct Case {
        int button, heldFrames, piecesAfter;
    };
    // The cases run on one slot, so each starts from the last one's count and their order matters.
    // A tap of 1 frame is too short to repeat and gives just the release: 0 + 1 = 1. Holding for
    // 16 frames fires at frames 5, 10 and 15 and again on release: 1 + 4 = 5. The right button
    // takes back in the same rhythm, 5 - 1 = 4 and then 4 - 4 = 0. The last tap starts at 0 and
    // must stay there, not go below.
    const Case cases[] = {{0, 1, 1}, {0, 16, 5}, {1, 1, 4}, {1, 16, 0}, {1, 1, 0}};
    for (const Case& c : cases) {
        in->PressMouseButton(c.button);
        Frames(c.heldFrames);
        in->ReleaseMouseButton(c.button);
        Frames(2);
        EXPECT_EQ(slot->piecesGiven, c.piecesAfter) << c.button << " held " << c.heldFrames;
    }
}

TEST_F(PlayerCounterTest, DoneFinishesTheStepAndTheNextDayLeavesTheCounter) {
    GameObject* g = GameObject::Create("CountingCounter");
    // The fixture's EnterByClick enters the plain counter, so this one is set up and entered by
    // hand. It needs the layer and a collider before the aim can find it.
    g->set_layer(LayerMask::NameToLayer("ShopModel"));
    g->transform().set_position({-2.0f, 0.5f, 1.6f});
    g->AddComponent<BoxCollider>()->set_size({1.8f, 1.0f, 0.8f});
    auto* counting = g->AddComponent<CountingCounter>();
    Frames(1);
    LookAt(CentreOf(*counting));
    ASSERT_EQ(player->aimedObject.Get(), counting);
    Click(0);
    ASSERT_TRUE(player->isAtCounter);
    TapKey(KeyCode::Space);
    EXPECT_EQ(counting->doneSteps, 1);
    // From here on the handlers of the on-screen buttons are called directly. They have to end in
    // the same counter methods as the keys, which is why the count goes on from 1 to 2.
    player->OnDoneCounterEvent();
    EXPECT_EQ(counting->doneSteps, 2) << "the on-screen Done button";
    player->OnRemoveChangeEvent();
    EXPECT_EQ(counting->cancels, 1) << "the on-screen remove-change button";

    // The day clock comes back from a saved state after 21:00.
    RestoreEndedDay();
    // A precondition, not a result: starting the next day is being tested for a day that is
    // already over.
    ASSERT_TRUE(DayTimeManager::IsDayEnded());
    player->StartNextDay();
    EXPECT_FALSE(player->isAtCounter);
    EXPECT_FALSE(counting->isPlayerManning) << "the counter is free for customers and workers";
    EXPECT_TRUE(DayReportScreen::Instance()->isShowing);
    EXPECT_TRUE(player->walker->isMovementLocked) << "held by the report now, not by the counter";
    // Away from the counter its buttons reach nothing.
    player->OnDoneCounterEvent();
    // All three handlers are called with no counter manned. They must cope with that, and the
    // counts must stay at the 2 and 1 reached before the day changed.
    player->OnRemoveChangeEvent();
    player->OnExitCounterEvent();
    EXPECT_EQ(counting->doneSteps, 2);
    EXPECT_EQ(counting->cancels, 1);
}

TEST_F(PlayerCounterTest, WhileManningOnlyTheCounterActionsAreReadAndTheExitButtonLeaves) {
    // With the option to stay at the counter a movement key does not leave.
    GameBuilder::stayAtCounterOnMove = true;
    EnterByClick();
    EXPECT_FALSE(player->CanJump());
    // Read after EnterByClick has let its 30 frames pass, so the trip to the stand point is not
    // taken for walking.
    const Vector3 at = player->walker->transform().position();
    in->PressKey(KeyCode::W);
    Frames(20);
    in->ReleaseKey(KeyCode::W);
    TapKey(KeyCode::Space);  // the Done key, not a jump
    Frames(10);
    // Each of these keys opens or starts something in the default state, and the checks below look
    // for the trace that each would leave.
    for (KeyCode k : {KeyCode::Tab, KeyCode::R, KeyCode::Q}) TapKey(k);  // phone, album, move
    EXPECT_LT(Distance(player->walker->transform().position(), at), 0.02f) << "no walking, no jumping";
    EXPECT_FALSE(PhoneManager::Instance()->isRaised);
    EXPECT_FALSE(player->isAlbumOpen);
    EXPECT_FALSE(player->isMovingObject);
    EXPECT_TRUE(player->isAtCounter);
    EXPECT_EQ(player->state, PlayerState::CashCounterState);

    TapButton("Close", [this](int n) { Frames(n); });
    EXPECT_FALSE(player->isAtCounter);
    EXPECT_FALSE(counter->isPlayerManning);
    EXPECT_EQ(player->state, PlayerState::DefaultState);

    // Without it the first movement key leaves the counter.
    GameBuilder::stayAtCounterOnMove = false;
    EnterByClick();
    // One short tap is enough here, while the same key held for 20 frames above did nothing, so
    // the difference comes from the option alone.
    TapKey(KeyCode::W);
    EXPECT_FALSE(player->isAtCounter);
    EXPECT_FALSE(counter->isPlayerManning);
}

TEST_F(PlayerCounterTest, TheRightClickOnACounterOpensItsSettingsScreenWhichHoldsTheWalker) {
    SetCashierCounterSettingScreen* screen = SetCashierCounterSettingScreen::Instance();
    // Switches one of the two settings off and leaves the other. The screen then has to show two
    // different values, which it can only get right by reading them from this counter.
    counter->SetCanTradeCard(false);
    LookAt(CentreOf(*counter));
    ASSERT_EQ(player->aimedObject.Get(), counter);
    Click(1);
    EXPECT_TRUE(screen->IsShow());
    EXPECT_EQ(screen->m_CurrentCashierCounter.Get(), counter);
    EXPECT_TRUE(screen->m_CanCheckout);
    EXPECT_FALSE(screen->m_CanTrade);
    EXPECT_FALSE(player->isAtCounter) << "the right click does not man the counter";
    EXPECT_TRUE(player->walker->isMovementLocked) << "the walker is held while the screen is open";
    // Closing through the screen's own method must also give back the walker's lock, or the player
    // would stay rooted with nothing open.
    screen->CloseScreen();
    EXPECT_FALSE(screen->IsShow());
    EXPECT_FALSE(player->walker->isMovementLocked);
}

// --- phone ----------------------------------------------------------------------------------------------

TEST_F(PlayerCounterTest, ThePhoneLocksLookAndWalkingAndItsFlagOutlivesItByATenthOfASecond) {
    PhoneManager* phone = PhoneManager::Instance();
    HudWithPrompt();
    // Shown first, so that raising the phone has a prompt to hide and lowering it has one to
    // restore.
    GameHud::ShowNextDayPrompt();
    TapKey(KeyCode::Tab);
    ASSERT_TRUE(phone->isRaised);
    EXPECT_TRUE(player->isPhoneOpen);
    EXPECT_EQ(player->state, PlayerState::PhoneState);
    EXPECT_FALSE(player->lookCamera->enabled());
    EXPECT_FALSE(Crosshair::InstanceClone()->crosshairImage->enabled());
    EXPECT_TRUE(player->walker->isMovementLocked);
    EXPECT_FALSE(NextDayPromptShown());
    EXPECT_TRUE(player->IsBusy());

    // Closed while aiming at the counter: the click right after does not
    // reach it, and the flag clears 0.1 s after the close.
    LookAt(CentreOf(*counter));
    TapKey(KeyCode::Tab);
    EXPECT_FALSE(phone->isRaised);
    EXPECT_EQ(player->state, PlayerState::DefaultState);
    EXPECT_TRUE(player->lookCamera->enabled());
    EXPECT_FALSE(player->walker->isMovementLocked);
    EXPECT_TRUE(NextDayPromptShown());
    EXPECT_TRUE(player->isPhoneOpen) << "still set right after closing";
    // The counter is under the aim and the state is already the default one, so isPhoneOpen is
    // what keeps this click from manning the counter.
    Click(0);
    EXPECT_FALSE(player->isAtCounter);
    // The delay of 0.1 s is 3.2 frames of 1/32 s. These two frames, on top of those the click ran,
    // take the clock past it.
    Frames(2);
    EXPECT_FALSE(player->isPhoneOpen);
    EXPECT_FALSE(player->IsBusy());

    // Opened again before the flag clears: it stays set while the phone is up.
    PhoneManager::OpenPhone();
    // Closing starts the delayed clearing, and the phone is up again before any frame has run. The
    // ten frames that follow last about 0.31 s, well past the 0.1 s, so a clearing that was still
    // pending would have wiped the flag by then.
    PhoneManager::ClosePhone();
    PhoneManager::OpenPhone();
    Frames(10);
    EXPECT_TRUE(player->isPhoneOpen);
    EXPECT_EQ(player->state, PlayerState::PhoneState);

    // A phone that may not close stays up.
    phone->canClose = false;
    PhoneManager::ClosePhone();
    EXPECT_EQ(player->state, PlayerState::PhoneState);
    phone->canClose = true;
    PhoneManager::ClosePhone();
    // Closing a phone that is not up leaves the player alone.
    player->BeginWorkerInteraction();
    PhoneManager::ClosePhone();
    EXPECT_EQ(player->state, PlayerState::WorkerInteractState);
}

TEST_F(PlayerRigTest, WhileThePhoneIsUpOnlyItsCloseActionIsRead) {
    ShelfCompartment* c = CompartmentAt(*ShelfAhead(), 0);
    Fill(*c, ItemType::BasicCardPack, 3);
    LookAt(FrontOf(*c));
    // Proves that the shelf would answer if the phone were down; without this the unchanged item
    // count below could simply come from a missed aim.
    ASSERT_EQ(player->aimedCompartment.Get(), c);
    TapKey(KeyCode::Tab);
    ASSERT_TRUE(player->isPhoneOpen);

    const Vector3 at = player->walker->transform().position();
    Click(1);  // would take an item
    in->PressKey(KeyCode::W);
    Frames(20);
    in->ReleaseKey(KeyCode::W);
    for (KeyCode k : {KeyCode::R, KeyCode::Q, KeyCode::Escape}) TapKey(k);  // album, move, pause
    EXPECT_EQ(c->itemCount, 3);
    EXPECT_EQ(player->GetHeldItemCount(), 0);
    EXPECT_LT(Distance(player->walker->transform().position(), at), 0.02f);
    EXPECT_FALSE(player->isAlbumOpen);
    EXPECT_FALSE(PauseMenu::IsActiveSelf());
    EXPECT_EQ(player->state, PlayerState::PhoneState);

    TapKey(KeyCode::Tab);
    // The phone's flag outlives the close by 0.1 s. Four frames of 1/32 s are 0.125 s, so the next
    // click is no longer swallowed.
    Frames(4);
    Click(1);
    Frames(1);  // the take follows the shelf's own right click
    EXPECT_EQ(player->GetHeldItemCount(), 1) << "with the phone down the shop answers again";
}

// --- workbench, pack opening, talk -------------------------------------------------------------------

TEST_F(PlayerRigTest, TheWorkbenchHoldsThePlayerForItsScreenAndLetsGoAfterwards) {
    auto* bench = GameObject::Create("Bench")->AddComponent<Workbench>();
    // The bench and its stock are given to the player directly instead of by aiming. On leaving,
    // stackCount decides whether the take hint comes back: 1 brings it back, 0 further down does
    // not.
    bench->stackCount = 1;
    player->aimedWorkbench.Set(bench);
    // Switched on before entering, so that its absence afterwards shows that entering cleared it.
    player->ShowHint(A::TakeItem, true);
    GameObject* view = GameObject::Create("BenchView");
    view->transform().set_rotation(Euler(20.0f, 90.0f, 0.0f));
    // As the bench does on its primary use.
    player->EnterWorkbench();
    PlayerController::TeleportTo({1.0f, 1.0f, 1.0f});
    player->LockForScreen();
    player->ForceLookAt(&view->transform(), 3.0f);
    EXPECT_TRUE(player->bodyCollider->isTrigger());
    EXPECT_TRUE(player->walker->isMovementLocked);
    EXPECT_FALSE(HudShownOrFadingIn());
    EXPECT_FALSE(UsesButton("RightMouseClick", A::TakeItem));
    EXPECT_TRUE(player->isInputLocked);
    // Leaves time for the forced look to reach the view's yaw of 90 degrees. Leaving must then
    // carry on from that angle and not jump back to the one the player had before.
    Frames(60);

    player->LeaveWorkbench();
    EXPECT_FALSE(player->bodyCollider->isTrigger());
    EXPECT_FALSE(player->walker->isMovementLocked);
    EXPECT_TRUE(HudShownOrFadingIn());
    EXPECT_FALSE(player->isForcedLook);
    EXPECT_NEAR(player->lookCamera->GetYaw(), 90.0f, 0.5f) << "free looking goes on from the bench view";
    EXPECT_EQ(player->aimedObject.Get(), nullptr);
    EXPECT_TRUE(UsesButton("RightMouseClick", A::TakeItem)) << "the bench still holds a bulk box";
    EXPECT_TRUE(player->isInputLocked) << "the closing click does not reach the shop";
    // The input lock outlasts LeaveWorkbench on purpose and must be gone two frames later, so it
    // is checked on both sides of this wait.
    Frames(2);
    EXPECT_FALSE(player->isInputLocked);

    // A bench left empty offers no take.
    bench->stackCount = 0;
    player->EnterWorkbench();
    player->LockForScreen();
    const Vector3 at = player->walker->transform().position();
    in->PressKey(KeyCode::W);
    Frames(20);
    in->ReleaseKey(KeyCode::W);
    EXPECT_LT(Distance(player->walker->transform().position(), at), 0.02f) << "no walking at the bench";
    player->LeaveWorkbench();
    EXPECT_FALSE(UsesButton("RightMouseClick", A::TakeItem));
}

TEST_F(PlayerRigTest, PackOpeningEndsHoldingTheRestOrWithBothButtonsWaitingForARelease) {
    struct Case {
        std::vector<ItemType> hand;
        PlayerState after;
    };
    const Case cases[] = {{{ItemType::BasicCardPack, ItemType::BasicCardPack}, PlayerState::HoldingItemState},
                          {{}, PlayerState::DefaultState}};
    for (const Case& c : cases) {
        // The hand is rebuilt the way a loaded game does it: the saved list is filled first, then
        // the two events are handed to the player in this order.
        GameState::HandItems = c.hand;
        player->OnGameLoaded(GameLoadedEvent());
        player->OnLoadingFinished(LoadingFinishedEvent());
        Frames(1);
        // As the pack opener does.
        player->FreezePlayer();
        player->EnterPackOpeningState();
        EXPECT_EQ(player->state, PlayerState::OpeningPackState);
        // The flags start as the opposite of what an emptied hand should end with. Both outcomes
        // can then be told apart: untouched values, or a full reset.
        player->isLeftHeld = player->isRightHeld = true;
        player->leftHoldTimer = player->rightHoldTimer = 0.1f;
        player->leftNeedsRelease = player->rightNeedsRelease = false;
        player->UnfreezePlayer();
        player->EndPackOpening();
        EXPECT_EQ(player->state, c.after);
        // With two packs left the hold goes on as it was: held, 0.1 s on the timers, no release
        // needed. With none left both buttons are reset to 0 and must come up first, so that a
        // button still down from the opening does not act on the shop.
        const bool emptied = c.hand.empty();
        EXPECT_EQ(player->isLeftHeld, !emptied);
        EXPECT_EQ(player->isRightHeld, !emptied);
        EXPECT_EQ(player->leftHoldTimer, emptied ? 0.0f : 0.1f);
        EXPECT_EQ(player->rightHoldTimer, emptied ? 0.0f : 0.1f);
        EXPECT_EQ(player->leftNeedsRelease, emptied);
        EXPECT_EQ(player->rightNeedsRelease, emptied);
    }
}

TEST_F(PlayerRigTest, APackOpeningFreezesThePlayerUntilItIsCancelledOrFinished) {
    // The opening draws on the designer data, so the test stops here if it cannot be loaded.
    ASSERT_TRUE(GameDataCatalog::LoadDesignerData());
    ShelfCompartment* c = CompartmentAt(*ShelfAhead(), 0);
    // Each case ends by taking one pack from the shelf, so the stock goes 8, 7, 6, 5 and never
    // runs out in the loop.
    Fill(*c, ItemType::BasicCardPack, 8);
    PackOpeningManager* opener = PackOpeningManager::Instance();
    using T = ItemType;
    struct Case {
        std::vector<ItemType> hand;
        bool cancel;
        std::vector<ItemType> after;
        PlayerState state;
    };
    // The rare pack is in front and is the one opened. Cancelling with a second pack in hand shows
    // that the order is kept, finishing with a single pack shows the hand running empty, and
    // cancelling with a single pack shows it filling again.
    const Case cases[] = {
        {{T::RareCardPack, T::BasicCardPack}, true, {T::RareCardPack, T::BasicCardPack}, PlayerState::HoldingItemState},
        {{T::RareCardPack}, false, {}, PlayerState::DefaultState},
        {{T::RareCardPack}, true, {T::RareCardPack}, PlayerState::HoldingItemState},
    };
    for (const Case& k : cases) {
        const std::string what =
            std::string(k.cancel ? "cancelled" : "finished") + " with " + std::to_string(k.hand.size()) + " in hand";
        // Replaces the whole hand, so the pack taken from the shelf at the end of the previous
        // case does not carry over.
        GameState::HandItems = k.hand;
        player->OnGameLoaded(GameLoadedEvent());
        player->OnLoadingFinished(LoadingFinishedEvent());
        Frames(1);
        LookAt(FrontOf(*c));
        const int stocked = c->itemCount;
        TapKey(KeyCode::E);  // InitiateOpenPack

        ShopItem* pack = opener->currentItem.Get();
        ASSERT_NE(pack, nullptr) << what;
        EXPECT_EQ(pack->GetItemType(), T::RareCardPack);
        EXPECT_FALSE(pack->gameObject().activeSelf()) << "the opener has the pack";
        EXPECT_EQ(player->state, PlayerState::OpeningPackState) << what;
        EXPECT_TRUE(player->isInputLocked);
        EXPECT_TRUE(player->walker->isMovementLocked);
        EXPECT_FALSE(player->lookCamera->enabled());
        EXPECT_TRUE(Shown("Take")) << "OpenPack";
        EXPECT_TRUE(Shown("UpArrow")) << "CancelOpenPack";
        EXPECT_FALSE(Shown("RightMouseClick"));
        EXPECT_FALSE(InputManager::Current()->moveTouchPad->enabled());
        // The packs that are not being opened are still in the hand list but must be out of sight
        // as well.
        for (const auto& ref : player->itemsInHand) EXPECT_FALSE(ref->gameObject().activeSelf()) << what;

        // Nothing else is read meanwhile; a button held over the end does
        // nothing when it comes up.
        const Vector3 at = player->walker->transform().position();
        Click(1);
        in->PressKey(KeyCode::W);
        Frames(10);
        in->ReleaseKey(KeyCode::W);
        // Pressed during the opening and let go only after it has ended. A release that was read
        // as a click would take a pack from the shelf under the aim and change itemCount.
        in->PressMouseButton(1);
        Frames(1);
        // Neither cancelling nor tearing is tried before the opener reports that it is ready; the
        // frames run above give it that time.
        ASSERT_TRUE(opener->isReady) << what;
        if (k.cancel) {
            TapKey(KeyCode::Backspace);
            Frames(12);  // the pack travels back in 1/3 s
        } else {
            // Holding the open button tears the pack and answers every wait.
            in->PressKey(KeyCode::Space);
            // The limit of 600 frames, 18.75 s at 1/32 s each, keeps an opening that never ends
            // from hanging the run. The isOpening check further down then reports it.
            for (int i = 0; i < 600 && opener->isOpening; ++i) Frames(1);
            in->ReleaseKey(KeyCode::Space);
            Frames(1);
        }
        in->ReleaseMouseButton(1);
        Frames(1);
        EXPECT_EQ(c->itemCount, stocked) << what;
        EXPECT_LT(Distance(player->walker->transform().position(), at), 0.02f) << what;

        // The hand is compared both as the objects held and as the saved list, since the two have
        // to agree whenever the hand changes.
        std::vector<ItemType> held;
        for (const auto& ref : player->itemsInHand) held.push_back(ref->GetItemType());
        EXPECT_EQ(held, k.after) << what;
        EXPECT_EQ(GameState::HandItems, k.after) << what;
        EXPECT_EQ(player->state, k.state) << what;
        EXPECT_FALSE(opener->isOpening);
        EXPECT_FALSE(player->isInputLocked);
        EXPECT_FALSE(player->walker->isMovementLocked);
        EXPECT_TRUE(player->lookCamera->enabled());
        EXPECT_TRUE(InputManager::Current()->moveTouchPad->enabled());
        for (const auto& ref : player->itemsInHand) EXPECT_TRUE(ref->gameObject().activeSelf()) << what;
        if (k.cancel) {
            // Compares the object and not its type, so a new pack of the same kind in its place
            // would not pass.
            EXPECT_EQ(player->itemsInHand.front().Get(), pack) << "the pack is back in front";
        } else {
            EXPECT_FALSE(pack->gameObject().activeSelf()) << "the spent pack is back in the pool";
        }
        // The next click is the shop's again.
        Click(1);
        Frames(1);
        EXPECT_EQ(c->itemCount, stocked - 1) << what;
    }
    // Nothing to end without an opening.
    opener->FinishReveal();
    // The last case was cancelled and then took a pack from the shelf, so the hand is not empty. A
    // stray finish must leave that state as it is.
    EXPECT_EQ(player->state, PlayerState::HoldingItemState);
}

TEST_F(PlayerRigTest, ATalkPausesTheInteractionsAndItsEndHandsTheViewBack) {
    ShelfCompartment* c = CompartmentAt(*ShelfAhead(), 0);
    Fill(*c, ItemType::BasicCardPack, 3);
    GameObject* face = GameObject::Create("Face");
    // Equal offsets in x and z at eye height put the face at a yaw of 45 degrees, level with the
    // player. This is why the checks below expect forward.x to equal forward.z and a yaw near 45.
    face->transform().set_position(Eye() + Vector3(2.0f, 0.0f, 2.0f));

    player->BeginWorkerInteraction();
    EXPECT_TRUE(player->isTalking);
    EXPECT_EQ(player->state, PlayerState::WorkerInteractState);
    EXPECT_FALSE(player->CanJump());
    // The shelf is straight in the ray and stocked, so an empty aim here can only come from the
    // talk.
    LookAt(FrontOf(*c));
    EXPECT_EQ(player->aimedCompartment.Get(), nullptr) << "no interaction handler runs while talking";

    // The rest of what a talking worker or customer does.
    player->LockForScreen();
    player->LookAtAfterDelay(&face->transform(), 3.0f, 0.15f);
    player->FreezePlayer();
    // Covers the 0.15 s of delay and the turn that follows it: 60 frames of 1/32 s are 1.875 s.
    Frames(60);
    EXPECT_NEAR(player->lookCamera->transform().forward().x, player->lookCamera->transform().forward().z, 0.05f)
        << "the view turned to the face";

    player->EndWorkerInteraction();
    player->ClearLookTarget();
    player->walker->isMovementLocked = false;
    player->UnlockAfterScreen();
    EXPECT_FALSE(player->isTalking);
    EXPECT_EQ(player->state, PlayerState::DefaultState);
    // The tolerance is wider than for a fixed view, and the point is that the yaw stays at the
    // face rather than returning to the shelf at which the player looked before.
    EXPECT_NEAR(player->lookCamera->GetYaw(), 45.0f, 2.0f);
    Frames(3);
    // The same aim that found nothing during the talk has to find the compartment now, which shows
    // that the interaction handlers run again.
    LookAt(FrontOf(*c));
    EXPECT_EQ(player->aimedCompartment.Get(), c);
}
