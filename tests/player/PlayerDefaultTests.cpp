// The default interaction: what the aim remembers, the buttons shown as the
// aim changes, the right-hand take under the hold-and-repeat rule, and the
// clicks on play tables, card slots and cash counters.
#include <vector>

#include "PlayerDispatchTestRig.h"
#include "cards/CardShelf.h"
#include "cards/CardShelfSlot.h"
#include "cards/PlayTable.h"
#include "checkout/CashCounter.h"
#include "checkout/SetCashierCounterSettingScreen.h"
#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/internal/ComponentCache.h"
#include "phone_ui/PhoneManager.h"
#include "player/AimTarget.h"
#include "player/Crosshair.h"
#include "player/TouchActionButtons.h"

using namespace engine;

namespace {

// A component with no behaviour of its own, so the aim tracking below is tested on object lifetime
// alone, without a shelf or a counter.
class Thing : public Component {
    ENGINE_COMPONENT(Thing)
};

// Turns the change into text so that a failed EXPECT_STREQ prints a word instead of a bare enum
// value. The "?" after the switch is reached by a value that matches no case.
const char* Name(AimChange c) {
    switch (c) {
        case AimChange::None: return "None";
        case AimChange::Kept: return "Kept";
        case AimChange::New: return "New";
        case AimChange::Lost: return "Lost";
    }
    return "?";
}

}  // namespace

// --- aim tracking --------------------------------------------------------------------------------

class AimTargetTest : public engine::testing::EngineTest {};

// One AimTarget runs through the whole table, so a row starts from what the row before it left
// behind. Reordering or dropping a row changes what the later ones expect.
TEST_F(AimTargetTest, NewKeptLostAndADestroyedTargetIsLostOnce) {
    Thing* a = GameObject::Create("A")->AddComponent<Thing>();
    Thing* b = GameObject::Create("B")->AddComponent<Thing>();
    Thing* doomed = GameObject::Create("Doomed")->AddComponent<Thing>();
    struct Step {
        const char* what;
        Thing* found;
        // Destroys the remembered object before Track runs. The row before must leave a target,
        // because the loop dereferences aim.Get() without checking it.
        bool destroyRememberedFirst;
        AimChange change;
        // The target that Track hands back so the caller can end its highlight. It is null when
        // nothing was remembered and also when the remembered object is gone, so a caller never
        // ends something destroyed.
        Thing* previous;
        Thing* remembered;
    };
    const Step steps[] = {
        {"nothing yet", nullptr, false, AimChange::None, nullptr, nullptr},
        {"a new target", a, false, AimChange::New, nullptr, a},
        {"the same again", a, false, AimChange::Kept, a, a},
        {"another one replaces it", b, false, AimChange::New, a, b},
        {"lost", nullptr, false, AimChange::Lost, b, nullptr},
        {"still nothing", nullptr, false, AimChange::None, nullptr, nullptr},
        {"aimed at the doomed one", doomed, false, AimChange::New, nullptr, doomed},
        {"destroyed while remembered: lost, nothing to end", nullptr, true, AimChange::Lost, nullptr, nullptr},
        {"and only once", nullptr, false, AimChange::None, nullptr, nullptr},
    };
    AimTarget<Thing> aim;
    for (const Step& s : steps) {
        if (s.destroyRememberedFirst) Destroy(&aim.Get()->gameObject());
        const auto r = aim.Track(s.found);
        EXPECT_STREQ(Name(r.change), Name(s.change)) << s.what;
        EXPECT_EQ(r.previous, s.previous) << s.what;
        EXPECT_EQ(aim.Get(), s.remembered) << s.what;
    }
    // A destroyed target replaced by another is new, with nothing to end.
    aim.Track(a);
    // The loss of a and the find of b fall into the same Track call. The result is New and not
    // Lost, and previous is null although a was tracked just before.
    Destroy(&a->gameObject());
    const auto r = aim.Track(b);
    EXPECT_EQ(r.change, AimChange::New);
    EXPECT_EQ(r.previous, nullptr);
}

// --- hints ----------------------------------------------------------------------------------------------

TEST_F(PlayerRigTest, AimingAtAStockedCompartmentShowsTakeItemAndLosingItHidesItInTheSameFrame) {
    ItemShelf* shelf = ShelfAhead();
    ShelfCompartment* stocked = CompartmentAt(*shelf, 0);
    ShelfCompartment* empty = CompartmentAt(*shelf, 1);
    Fill(*stocked, ItemType::BasicCardPack, 3);

    LookAt(FrontOf(*stocked));
    EXPECT_EQ(player->aimedCompartment.Get(), stocked);
    EXPECT_TRUE(UsesButton("RightMouseClick", GameAction::TakeItem));
    EXPECT_TRUE(Shown("RightMouseClick"));

    // The aim moves from one compartment straight to the next without a gap. The hint has to go
    // because the new target has no items, not because the aim was lost.
    LookAt(FrontOf(*empty));
    EXPECT_EQ(player->aimedCompartment.Get(), empty);
    EXPECT_FALSE(UsesButton("RightMouseClick", GameAction::TakeItem)) << "an empty compartment offers nothing";

    // Aims at the stocked compartment again so that the hint is back up. Otherwise the look at the
    // sky would have nothing to hide.
    LookAt(FrontOf(*stocked));
    LookAt(Eye() + Vector3(0.0f, 5.0f, 0.0f));  // the sky
    EXPECT_EQ(player->aimedCompartment.Get(), nullptr);
    EXPECT_FALSE(UsesButton("RightMouseClick", GameAction::TakeItem));
    EXPECT_FALSE(Shown("RightMouseClick"));

    // A compartment that goes away while aimed at takes its hint with it.
    LookAt(FrontOf(*stocked));
    // Asserted first because the check after the removal would also pass if the hint had never
    // been shown.
    ASSERT_TRUE(UsesButton("RightMouseClick", GameAction::TakeItem));
    shelf->OnDestroyed();
    Frames(1);
    EXPECT_FALSE(UsesButton("RightMouseClick", GameAction::TakeItem));
}

TEST_F(PlayerRigTest, WhatTheAimFindsOnTheObjectItRestsOnFollowsItsComponents) {
    ItemShelf* shelf = ShelfAhead();
    ShelfCompartment* stocked = CompartmentAt(*shelf, 0);
    Fill(*stocked, ItemType::BasicCardPack, 3);
    LookAt(FrontOf(*stocked));
    ASSERT_EQ(player->aimedCompartment.Get(), stocked);
    // The object is kept by reference because the compartment pointer is dead after the Destroy
    // below. That call removes the component alone, so the object can still be aimed at and given
    // a new compartment.
    engine::GameObject& aimed = stocked->gameObject();

    // The aim stays on the object while its compartment goes: lost that frame.
    Destroy(stocked);
    Frames(1);
    EXPECT_EQ(player->aimedCompartment.Get(), nullptr);
    EXPECT_FALSE(UsesButton("RightMouseClick", GameAction::TakeItem));

    // A compartment added to the same object is found the frame after.
    ShelfCompartment* added = aimed.AddComponent<ShelfCompartment>();
    Frames(1);
    EXPECT_EQ(player->aimedCompartment.Get(), added);
}

TEST_F(PlayerRigTest, ACardSlotShowsTakeCardWhenItHoldsACardAndPutCardWhenEmpty) {
    auto* shelf = Spawn<CardShelf>(ObjectType::CardShelf, {0.0f, 0.0f, 1.2f}, 180.0f);
    // Slots 0 and 1 are indexed next, so the test has to stop here if the shelf has fewer.
    ASSERT_GE(shelf->slots.size(), 2u);
    CardShelfSlot* filled = shelf->slots[0].Get();
    CardShelfSlot* empty = shelf->slots[1].Get();
    // The card goes straight into the slot's list, so no take or put has run before the hints are
    // read.
    filled->cards.push_back(GameObject::Create("Card")->AddComponent<Card3dObject>());
    Frames(1);

    LookAt(CentreOf(*filled));
    ASSERT_EQ(player->aimedCardSlot.Get(), filled);
    EXPECT_TRUE(filled->isRaycasted);
    EXPECT_TRUE(UsesButton("RightMouseClick", GameAction::TakeCard));
    EXPECT_FALSE(UsesButton("LeftMouseClick", GameAction::PutCard));

    LookAt(CentreOf(*empty));
    ASSERT_EQ(player->aimedCardSlot.Get(), empty);
    EXPECT_FALSE(filled->isRaycasted) << "the slot left behind ends its highlight";
    EXPECT_TRUE(UsesButton("LeftMouseClick", GameAction::PutCard));
    EXPECT_FALSE(UsesButton("RightMouseClick", GameAction::TakeCard));
}

// --- the right-hand take --------------------------------------------------------------------------------------

TEST_F(PlayerRigTest, TheRightActionTakesOnReleaseOfATapAndEveryIntervalWhileHeld) {
    // With frames of 1/32 s the 0.15 s interval is passed at frames 4, 9 and
    // 14 of a hold; the release fires once more. A tap's release goes to the
    // aimed shelf's own right click first, so its take follows a frame later.
    ShelfCompartment* c = CompartmentAt(*ShelfAhead(), 0);
    struct Case {
        int heldFrames;
        // The press comes before frame 0, so index f ends f + 1 frames of holding. Index 3 is at
        // 0.125 s and index 4 at 0.15625 s, the first past 0.15 s; five more frames each give 9
        // and 14. In the tap case the release is at index 1 and the take is seen at 2.
        std::vector<int> takenAt;  // frame indices; the release frame is heldFrames
    };
    const Case cases[] = {{1, {2}}, {16, {4, 9, 14, 16}}};
    for (const Case& k : cases) {
        Fill(*c, ItemType::BasicCardPack, 20);
        LookAt(FrontOf(*c));
        std::vector<int> taken;
        int before = HandCount();
        in->PressMouseButton(1);
        // Runs one frame beyond the release, because a tap's take arrives there: with heldFrames 1
        // the loop covers 0, 1 and 2.
        for (int f = 0; f <= k.heldFrames + 1; ++f) {
            if (f == k.heldFrames) in->ReleaseMouseButton(1);
            Frames(1);
            if (HandCount() != before) taken.push_back(f);
            before = HandCount();
        }
        EXPECT_EQ(taken, k.takenAt) << k.heldFrames;
        // Empty the hand for the next case.
        GameState::HandItems.clear();
        // The hand is rebuilt from the saved list, which was just emptied. OnLoadingFinished has
        // to follow, since the look camera stays off between the two calls and the next case needs
        // to aim.
        player->OnGameLoaded(GameLoadedEvent());
        player->OnLoadingFinished(LoadingFinishedEvent());
        Frames(2);
    }
}

TEST_F(PlayerRigTest, EnteringTheHoldingStateShowsThePutAndTakeOfTheAimedCompartment) {
    ShelfCompartment* c = CompartmentAt(*ShelfAhead(), 0);
    Fill(*c, ItemType::BasicCardPack, 3);
    LookAt(FrontOf(*c));
    EXPECT_FALSE(UsesButton("LeftMouseClick", GameAction::PutItem));
    Click(1);
    // Click ends with the release frame and a tap's take follows a frame later, so the state is
    // not read before this extra frame.
    Frames(1);
    ASSERT_EQ(player->state, PlayerState::HoldingItemState);
    EXPECT_TRUE(UsesButton("LeftMouseClick", GameAction::PutItem));
    EXPECT_TRUE(UsesButton("RightMouseClick", GameAction::TakeItem));
}

TEST_F(PlayerRigTest, TakingFromAnEmptyCompartmentWarnsShelfNoItem) {
    ShelfCompartment* c = CompartmentAt(*ShelfAhead(), 0);
    Fill(*c, ItemType::BasicCardPack, 0);
    LookAt(FrontOf(*c));
    // The result is dropped on purpose: this clears an earlier warning, so the check below sees
    // what the click itself raised.
    TakeWarning();
    Click(1);
    Frames(1);
    EXPECT_EQ(TakeWarning(), WarningType::ShelfNoItem);
    EXPECT_EQ(HandCount(), 0);
}

// --- clicks on tables and counters ------------------------------------------------------------------------------

TEST_F(PlayerRigTest, ClickingAPlayTableOpensThePhoneAtItsEventApp) {
    auto* table = Spawn<PlayTable>(ObjectType::PlayTable, {0.0f, 0.0f, 1.8f});
    LookAt(CentreOf(*table));
    ASSERT_EQ(player->aimedPlayTable.Get(), table);
    EXPECT_TRUE(UsesButton("LeftMouseClick", GameAction::ManageEvent));
    Click(0);
    // Read right after the click with no further frame, while the app is still being opened. Five
    // frames later the opening has to be over.
    PhoneManager* phone = PhoneManager::Instance();
    EXPECT_TRUE(phone->isRaised);
    EXPECT_FALSE(PhoneManager::CanClose()) << "not while the event app is being opened";
    Frames(5);
    EXPECT_FALSE(phone->isOpeningApp);
}

TEST_F(PlayerRigTest, AimingAtACounterTintsTheCrosshairOnceAndLeavesItAloneWhileTheAimStays) {
    // The counter's body answers the first ray (nothing it knows: idle) and
    // the counter the second (active): the crosshair shows the active colour,
    // and a still aim writes nothing more, so the HUD is not drawn again each
    // frame.
    auto* counter = Spawn<CashCounter>(ObjectType::CashCounter, {1.5f, 0.0f, 1.8f}, 180.0f);
    const Crosshair* crosshair = Crosshair::InstanceClone().Get();
    ASSERT_NE(crosshair, nullptr);
    LookAt(CentreOf(*counter) + Vector3(0.0f, 0.2f, 0.0f));
    ASSERT_EQ(player->aimedObject.Get(), counter);
    Frames(2);
    EXPECT_EQ(crosshair->crosshairImage->color(), crosshair->colors[5]);
    // Comparing colours alone would miss a controller that writes the same colour again each
    // frame. The draw version of the image's object shows such a write, so it is noted once the
    // aim has settled and must be unchanged three frames later.
    const uint64_t drawn = engine::ui_internal::DrawVersion(crosshair->crosshairImage->gameObject());
    Frames(3);
    EXPECT_EQ(engine::ui_internal::DrawVersion(crosshair->crosshairImage->gameObject()), drawn);
    EXPECT_EQ(crosshair->crosshairImage->color(), crosshair->colors[5]);

    LookAt(Eye() + Vector3(0.0f, 5.0f, 0.0f));  // the sky
    // With nothing under the aim the crosshair goes back to entry 0 of its colours, from entry 5
    // on the counter.
    EXPECT_EQ(crosshair->crosshairImage->color(), crosshair->colors[0]);
}

TEST_F(PlayerRigTest, ManageOnACashCounterOpensItsSettingsAndOnAnythingElseNothing) {
    // Shelf and counter stand in the shop together, one on either side, so the aim alone decides
    // what the key does.
    ItemShelf* shelf = Spawn<ItemShelf>(ObjectType::Shelf, {-1.5f, 0.0f, 1.6f}, 180.0f);
    auto* counter = Spawn<CashCounter>(ObjectType::CashCounter, {1.5f, 0.0f, 1.8f}, 180.0f);
    SetCashierCounterSettingScreen* screen = SetCashierCounterSettingScreen::Instance();

    LookAt(CentreOf(*shelf));
    ASSERT_EQ(player->aimedObject.Get(), shelf);
    TapKey(KeyCode::C);
    // The shelf has to be tried before the counter: once the screen is open, this check could no
    // longer tell whether the shelf had opened it.
    EXPECT_FALSE(screen->IsShow());

    LookAt(CentreOf(*counter) + Vector3(0.0f, 0.2f, 0.0f));
    ASSERT_EQ(player->aimedObject.Get(), counter);
    TapKey(KeyCode::C);
    EXPECT_TRUE(screen->IsShow());
    // An open screen is not enough; it must also be set to the counter that was aimed at.
    EXPECT_EQ(screen->m_CurrentCashierCounter.Get(), counter);
}
