// The player at the shop's machines: aiming at auto cleansers and
// workbenches with nothing in hand, with items and with a carried box; cans
// into a cleanser and bulk boxes onto and off a workbench, with their
// refusals.
#include <vector>

#include "PlayerDispatchTestRig.h"
#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "player/Crosshair.h"
#include "shop/AutoCleanser.h"
#include "shop/ShopItem.h"
#include "shop/Workbench.h"

using namespace engine;
using A = GameAction;

namespace {

// Puts the player in front of spawned cleansers and workbenches, reads prompts and crosshair,
// clicks, then compares machine, hand and warning. Each test checks which machine is aimed at
// before it goes on, since prompts and clicks depend on the aim. What the player holds comes from
// replayed load events, from a picked-up box or from the bench itself. The two table tests reuse
// one machine, so every row empties and refills it and reloads the hand before aiming, then looks
// away at the end.
constexpr ItemType kBulk = ItemType::BulkBox_VelloranBase;

}  // namespace

class PlayerMachineTest : public PlayerRigTest {
protected:
    // Fills the hand the way a loaded game does: the saved list has to be set before the two load
    // handlers are called. The new hand replaces the old one, so a card pack refused in one table
    // row is gone when the next row counts its single bulk box.
    void HandOf(std::vector<ItemType> types) {
        GameState::HandItems = std::move(types);
        player->OnGameLoaded(GameLoadedEvent());
        player->OnLoadingFinished(LoadingFinishedEvent());
        Frames(1);
    }

    // A carried, open item box of that type.
    ItemPackagingBox* CarryOpenBox(ItemType type, int amount) {
        ItemPackagingBox* box = PickUpNewBox(type, amount);
        TapKey(KeyCode::E);
        // Gives the opening time to finish. The check that follows is an EXPECT because
        // GoogleTest's ASSERT macros cannot be used in a function that returns a value.
        Frames(30);
        EXPECT_TRUE(box->IsOpen());
        return box;
    }

    // Bulk boxes stacked on the bench as the bench stacks them.
    static void Stack(Workbench& bench, int n) {
        for (int i = 0; i < n; ++i) bench.AddItem(LooseItem(kBulk), true);
    }

    // Compares the exact colour, so it needs a live Crosshair with its image set and at least six
    // colours.
    static bool CrosshairActive() {
        const Crosshair* c = Crosshair::InstanceClone().Get();
        return c->crosshairImage->color() == c->colors[5];
    }

    std::vector<ItemType> HandTypes() const {
        std::vector<ItemType> out;
        // An empty reference becomes None instead of being skipped, so the result keeps the order
        // and length of the hand and can be compared with GameState::HandItems.
        for (const auto& ref : player->itemsInHand) out.push_back(ref ? ref->GetItemType() : ItemType::None);
        return out;
    }
};

// --- nothing in hand -------------------------------------------------------------------------------

TEST_F(PlayerMachineTest, ACleanserOffersItsSwitchAndTheNextOneTakesTheHighlightFromTheFirst) {
    auto* first = Spawn<AutoCleanser>(ObjectType::AutoCleanser1, {-0.6f, 0.0f, 1.6f});
    auto* second = Spawn<AutoCleanser>(ObjectType::AutoCleanser1, {0.6f, 0.0f, 1.6f});
    // One machine switched on and one left as spawned give opposite prompts, so a prompt left over
    // from the first would show up at the second.
    second->isOn = true;
    Frames(1);

    LookAt(CentreOf(*first));
    ASSERT_EQ(player->aimedCleanser.Get(), first);
    EXPECT_TRUE(first->isHighlighted);
    EXPECT_TRUE(UsesButton("LeftMouseClick", A::TurnOn));
    EXPECT_FALSE(UsesButton("LeftMouseClick", A::TurnOff));
    EXPECT_TRUE(CrosshairActive());

    LookAt(CentreOf(*second));
    ASSERT_EQ(player->aimedCleanser.Get(), second);
    EXPECT_FALSE(first->isHighlighted) << "the first one's highlight ends";
    EXPECT_TRUE(second->isHighlighted);
    EXPECT_TRUE(UsesButton("LeftMouseClick", A::TurnOff));
    EXPECT_FALSE(UsesButton("LeftMouseClick", A::TurnOn));

    // A point 3 up and 1 back along z from the eye, used throughout these tests as the view with
    // no machine in it.
    LookAt(Eye() + Vector3(0.0f, 3.0f, -1.0f));
    EXPECT_EQ(player->aimedCleanser.Get(), nullptr);
    EXPECT_FALSE(second->isHighlighted);
    EXPECT_FALSE(UsesButton("LeftMouseClick", A::TurnOff));
    EXPECT_FALSE(CrosshairActive());
}

TEST_F(PlayerMachineTest, TheRightClickTakesTheLastPlacedBulkBoxFromTheBenchIntoAnEmptyHandOnly) {
    auto* bench = Spawn<Workbench>(ObjectType::Workbench, {0.0f, 0.0f, 1.8f}, 180.0f);
    Frames(1);
    LookAt(CentreOf(*bench));
    ASSERT_EQ(player->aimedWorkbench.Get(), bench);
    EXPECT_FALSE(UsesButton("RightMouseClick", A::TakeItem)) << "an empty bench offers nothing";
    Click(1);
    Frames(1);
    EXPECT_EQ(player->GetHeldItemCount(), 0);

    Stack(*bench, 2);
    const Ref<ShopItem> top = bench->GetFirstItem();
    // The stack grew while the view was already on the bench, so the aim is left and taken again
    // before the prompt is read.
    LookAt(Eye() + Vector3(0.0f, 3.0f, -1.0f));
    LookAt(CentreOf(*bench));
    EXPECT_TRUE(UsesButton("RightMouseClick", A::TakeItem));
    Click(1);
    Frames(1);
    ASSERT_EQ(player->GetHeldItemCount(), 1);
    EXPECT_EQ(player->itemsInHand[0], top);
    EXPECT_EQ(GameState::HandItems, (std::vector<ItemType>{kBulk}));
    EXPECT_EQ(player->state, PlayerState::HoldingItemState);
    EXPECT_EQ(bench->GetStackCount(), 1);

    // Holding it, the bench takes nothing more into the hand.
    Frames(20);
    // Reads off an earlier warning, so that the next read reports this click.
    TakeWarning();
    Click(1);
    Frames(1);
    EXPECT_EQ(TakeWarning(), WarningType::HandFull);
    EXPECT_EQ(player->GetHeldItemCount(), 1);
    EXPECT_EQ(bench->GetStackCount(), 1);
}

// --- items in hand -----------------------------------------------------------------------------------

TEST_F(PlayerMachineTest, AHeldBulkBoxGoesOntoTheBenchAndNothingElseDoes) {
    auto* bench = Spawn<Workbench>(ObjectType::Workbench, {0.0f, 0.0f, 1.8f}, 180.0f);
    Frames(1);
    struct Case {
        const char* what;
        ItemType held;
        int stacked;  // before
        WarningType warning;
    };
    // Four boxes fill the bench, and its lack of room is reported with the cleanser's warning, not
    // one of its own.
    const Case cases[] = {
        {"a bulk box", kBulk, 0, WarningType::None},
        {"a card pack", ItemType::BasicCardPack, 0, WarningType::CanOnlyPutBulkBox},
        {"a bulk box on a full bench", kBulk, 4, WarningType::AutoCleanserNoSlot},
    };
    for (const Case& c : cases) {
        while (ShopItem* item = bench->TakeItem(false)) item->ReturnToPool();
        Stack(*bench, c.stacked);
        HandOf({c.held});
        LookAt(CentreOf(*bench));
        ASSERT_EQ(player->aimedWorkbench.Get(), bench) << c.what;
        EXPECT_TRUE(UsesButton("LeftMouseClick", A::PutItem)) << c.what;
        // Prompts do not tell whether a click will succeed: the card pack still gets PutItem, and
        // a filled bench offers TakeItem although the hand already holds something.
        EXPECT_EQ(UsesButton("RightMouseClick", A::TakeItem), c.stacked > 0) << c.what;
        TakeWarning();
        Click(0);
        EXPECT_EQ(TakeWarning(), c.warning) << c.what;
        const bool accepted = c.warning == WarningType::None;
        // In numbers: the empty bench goes from 0 to 1 and the hand to 0, while the full bench
        // stays at 4 with 1 item still in hand.
        EXPECT_EQ(bench->GetStackCount(), c.stacked + (accepted ? 1 : 0)) << c.what;
        EXPECT_EQ(player->GetHeldItemCount(), accepted ? 0 : 1) << c.what;
        EXPECT_EQ(player->state, accepted ? PlayerState::DefaultState : PlayerState::HoldingItemState) << c.what;
        LookAt(Eye() + Vector3(0.0f, 3.0f, -1.0f));
    }
}

TEST_F(PlayerMachineTest, AHeldDeodorantCanRefillsACleanserThatHasRoom) {
    auto* cleanser = Spawn<AutoCleanser>(ObjectType::AutoCleanser1, {0.0f, 0.0f, 1.6f});
    Frames(1);
    const int slots = cleanser->SlotCount();
    // With no slots, the full-machine row would start with 0 cans and test the same thing as the
    // first row.
    ASSERT_GT(slots, 0);
    struct Case {
        const char* what;
        ItemType held;
        int cans;  // before
        WarningType warning;
    };
    const Case cases[] = {
        {"a can", ItemType::Deodorant, 0, WarningType::None},
        {"a card pack", ItemType::BasicCardPack, 0, WarningType::AutoCleanserOnlyAllowCleanser},
        {"a can into a full machine", ItemType::Deodorant, slots, WarningType::AutoCleanserNoSlot},
    };
    for (const Case& c : cases) {
        while (ShopItem* can = cleanser->TakeCan(true)) can->ReturnToPool();
        for (int i = 0; i < c.cans; ++i) cleanser->AddCan(LooseItem(ItemType::Deodorant), true);
        // Two of a kind show that one click moves a single can: an accepted click leaves 1 in
        // hand, a refused one leaves 2.
        HandOf({c.held, c.held});
        LookAt(CentreOf(*cleanser));
        ASSERT_EQ(player->aimedCleanser.Get(), cleanser) << c.what;
        EXPECT_TRUE(UsesButton("LeftMouseClick", A::Refill)) << c.what;
        EXPECT_TRUE(CrosshairActive()) << c.what;
        TakeWarning();
        Click(0);
        EXPECT_EQ(TakeWarning(), c.warning) << c.what;
        const bool accepted = c.warning == WarningType::None;
        EXPECT_EQ(cleanser->GetCanCount(), c.cans + (accepted ? 1 : 0)) << c.what;
        EXPECT_EQ(HandTypes(), std::vector<ItemType>(accepted ? 1 : 2, c.held)) << c.what;
        EXPECT_EQ(GameState::HandItems, HandTypes()) << c.what;
        LookAt(Eye() + Vector3(0.0f, 3.0f, -1.0f));
        EXPECT_EQ(player->aimedCleanser.Get(), nullptr);
        EXPECT_FALSE(UsesButton("LeftMouseClick", A::Refill));
    }
}

// --- a carried box ----------------------------------------------------------------------------------------

TEST_F(PlayerMachineTest, ACarriedBoxRefillsACleanserAndStacksOnAndTakesFromABench) {
    auto* cleanser = Spawn<AutoCleanser>(ObjectType::AutoCleanser1, {-0.8f, 0.0f, 1.6f});
    auto* bench = Spawn<Workbench>(ObjectType::Workbench, {1.2f, 0.0f, 1.8f}, 180.0f);
    Frames(1);

    ItemPackagingBox* cans = CarryOpenBox(ItemType::Deodorant, 3);
    LookAt(CentreOf(*cleanser));
    ASSERT_EQ(player->aimedCleanser.Get(), cleanser);
    EXPECT_TRUE(UsesButton("LeftMouseClick", A::Refill));
    EXPECT_TRUE(CrosshairActive());
    Click(0);
    EXPECT_EQ(cleanser->GetCanCount(), 1);
    EXPECT_EQ(Count(cans), 2);
    TakeWarning();
    // The deodorant box is no bench's business.
    LookAt(CentreOf(*bench));
    ASSERT_EQ(player->aimedWorkbench.Get(), bench);
    // The highlight also ends when the next target is another kind of machine.
    EXPECT_FALSE(cleanser->isHighlighted);
    Click(0);
    EXPECT_EQ(TakeWarning(), WarningType::CanOnlyPutBulkBox);
    EXPECT_EQ(bench->GetStackCount(), 0);
    TapKey(KeyCode::F);  // throw it
    Frames(10);

    ItemPackagingBox* bulk = CarryOpenBox(kBulk, 2);
    LookAt(CentreOf(*bench));
    ASSERT_EQ(player->aimedWorkbench.Get(), bench);
    EXPECT_TRUE(UsesButton("LeftMouseClick", A::PutItem));
    EXPECT_FALSE(UsesButton("RightMouseClick", A::TakeItem));
    Click(0);
    EXPECT_EQ(bench->GetStackCount(), 1);
    EXPECT_EQ(Count(bulk), 1);
    // With an open box carried, the item goes into the box, not the hand: the bench falls from 1
    // to 0 and the box rises from 1 to 2.
    Click(1);
    EXPECT_EQ(bench->GetStackCount(), 0) << "the right click takes it back into the box";
    EXPECT_EQ(Count(bulk), 2);
}
