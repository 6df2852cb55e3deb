// Workbenches: stacking bulk boxes from item boxes and taking them back (the
// last placed first), the refusals, the layout record, the card reveal of a
// bundle, the player at the bench and what a destroyed bench gives back.
#include <gtest/gtest.h>

#include <vector>

#include "BoxTestFloor.h"
#include "cards/Card3dObject.h"
#include "cards/Card3dUI.h"
#include "cards/CardFaceView.h"
#include "cards/WorkbenchBundleScreen.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/render/Renderer.h"
#include "player/PlayerController.h"
#include "shop/ShopItemPool.h"
#include "shop/Workbench.h"

namespace {

// The reveal and bulk-box tests below pair these with the card expansions: Velloran goes with
// kBase, Destiny with kDestiny.
constexpr ItemType kBase = ItemType::BulkBox_VelloranBase;
constexpr ItemType kDestiny = ItemType::BulkBox_VelloranDestiny;

// Each test gets its own bench, as gtest builds a new fixture every time, so no stack carries
// over. Tests that need a second bench spawn it at x = 4, beside this one.
class WorkbenchTest : public BoxFloorTest {
protected:
    void SetUp() override {
        BoxFloorTest::SetUp();
        EnableSounds({"SFX_Popup_Low"});
        bench = Spawn<Workbench>(ObjectType::Workbench, {0.0f, 0.0f, 3.0f});
        ASSERT_NE(bench, nullptr);
        // Four is built into the tests below: the fill loops, the "full bench" rows and the
        // trimmed load. A failed ASSERT in SetUp keeps gtest from running the test body, so a
        // bench of another size stops here and not in confusing later failures.
        ASSERT_EQ(bench->SlotCount(), 4);
    }

    // An open delivered box, its lid animation over.
    ItemPackagingBox* OpenBox(ItemType type, int amount) {
        ItemPackagingBox* box = NewBox(type, amount);
        box->SetOpen(true, true);
        // The lid takes time to open, and a put or take on a box that is still closed moves
        // nothing. The check below is an EXPECT because ASSERT needs a function returning void.
        RunFor(1.0f);
        EXPECT_TRUE(box->isOpen);
        return box;
    }

    // Types from the top of the stack down, since stackedItems holds the box placed last at index
    // 0. An empty reference is listed as None, so a hole in the stack shows up in a comparison.
    static std::vector<ItemType> Stack(const Workbench& b) {
        std::vector<ItemType> types;
        for (const engine::Ref<ShopItem>& item : b.stackedItems)
            types.push_back(item ? item->GetItemType() : ItemType::None);
        return types;
    }

    // Puts bulk boxes of these types on the bench, in this order.
    void Place(const std::vector<ItemType>& types) {
        // Every type comes from its own open box of one, so a single call stacks it. The result
        // reads in reverse: placing base, base, Destiny gives Destiny, base, base from Stack().
        for (ItemType type : types) {
            ItemPackagingBox* box = OpenBox(type, 1);
            bench->PutItemFromBox(box, true);
            box->OnDestroyed();
        }
    }

    // An item counts as returned when it is inactive and hangs directly under the pool's root.
    // Without a separate poolRoot the pool's own transform is that root.
    static bool InPool(const engine::Ref<ShopItem>& item) {
        ShopItemPool* pool = ShopItemPool::Instance();
        engine::Transform* root = pool->poolRoot ? pool->poolRoot.Get() : &pool->transform();
        return item && !item->gameObject().activeSelf() && item->transform().parent() == root;
    }

    // Counts the holders whose card visual is switched on; a holder without a visual counts as not
    // revealed.
    int RevealedCards() const {
        int shown = 0;
        for (const engine::Ref<Card3dObject>& holder : bench->cardHolders)
            if (holder->card3dUI && holder->card3dUI->gameObject().activeSelf()) ++shown;
        return shown;
    }

    Workbench* bench = nullptr;
};

}  // namespace

TEST_F(WorkbenchTest, AClosedBoxIsOnlyOpenedThenEachClickStacksOneBulkBoxUntilTheBenchIsFull) {
    ItemPackagingBox* box = NewBox(kBase, 4);
    ASSERT_FALSE(box->isOpen);
    bench->PutItemFromBox(box, true);
    EXPECT_EQ(bench->GetStackCount(), 0) << "the first click only opens the box";
    EXPECT_EQ(Count(box), 4);
    RunFor(1.0f);
    ASSERT_TRUE(box->isOpen);

    std::vector<engine::Ref<ShopItem>> placed;
    for (int i = 0; i < 4; ++i) {
        // Noted before the put, because afterwards the compartment's first item is another one.
        // This ties each physical box to the order in which it was placed.
        placed.emplace_back(box->itemCompartment->GetFirstItem());
        bench->PutItemFromBox(box, true);
        EXPECT_EQ(TakeWarning(), WarningType::None);
    }
    EXPECT_EQ(bench->GetStackCount(), 4);
    EXPECT_EQ(Count(box), 0);
    EXPECT_FALSE(bench->HasFreeSlot());
    // Five clicks were made but only four sounds played: the click that opened the box is silent.
    EXPECT_EQ(PlayedCount("SFX_Popup_Low"), 4);
    // Index 0 is the box placed last, in the highest slot.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(bench->stackedItems[static_cast<size_t>(i)], placed[static_cast<size_t>(3 - i)]);
    // The boxes need time to travel to their slots. Slots fill in placing order while stackedItems
    // runs the other way, so the first box is in slot 0 but at index 3.
    RunFor(1.5f);
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_LT(engine::Distance(placed[static_cast<size_t>(slot)]->transform().position(),
                                   bench->boxSlots[static_cast<size_t>(slot)]->position()),
                  1e-3f)
            << "box " << slot << " in slot " << slot;

    ItemPackagingBox* more = OpenBox(kBase, 2);
    bench->PutItemFromBox(more, true);
    EXPECT_EQ(TakeWarning(), WarningType::AutoCleanserNoSlot) << "the warning of a full machine";
    EXPECT_EQ(Count(more), 2);
    EXPECT_EQ(bench->GetStackCount(), 4);
}

TEST_F(WorkbenchTest, PuttingFromABoxRefusesWhatTheBenchCannotTakeAndWarnsOnlyThePlayer) {
    // One row is one put on a fresh bench. The warning column stays None for workers even where
    // the put is refused, so a refusal there shows only in the counts.
    struct Case {
        const char* what;
        ItemType boxType;
        int boxAmount;
        int stackedBefore;
        bool isPlayer;
        WarningType warning;
        int stackedAfter;
    };
    const std::vector<Case> cases = {
        {"a Destiny bulk box", kDestiny, 2, 0, true, WarningType::None, 1},
        {"a worker's bulk box", kBase, 2, 1, false, WarningType::None, 2},
        {"deodorant", ItemType::Deodorant, 3, 0, true, WarningType::CanOnlyPutBulkBox, 0},
        {"an empty bulk-box box", kBase, 0, 0, true, WarningType::BoxNoItem, 0},
        {"a full bench", kBase, 2, 4, true, WarningType::AutoCleanserNoSlot, 4},
        {"a worker at a full bench", kBase, 2, 4, false, WarningType::None, 4},
        {"a worker with deodorant", ItemType::Deodorant, 3, 0, false, WarningType::None, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A separate bench per row keeps the fixture's bench empty, which the closed-box check
        // after the loop relies on.
        Workbench* b = Spawn<Workbench>(ObjectType::Workbench, {4.0f, 0.0f, 3.0f});
        for (int i = 0; i < c.stackedBefore; ++i) ASSERT_TRUE(b->AddItem(LooseItem(kBase), true));
        ItemPackagingBox* box = OpenBox(c.boxType, c.boxAmount);
        b->PutItemFromBox(box, c.isPlayer);
        EXPECT_EQ(TakeWarning(), c.warning);
        EXPECT_EQ(b->GetStackCount(), c.stackedAfter);
        // The box must lose exactly what the bench gained: the Destiny row leaves 2 - (1 - 0) = 1,
        // a full bench leaves 2 - (4 - 4) = 2.
        EXPECT_EQ(Count(box), c.boxAmount - (c.stackedAfter - c.stackedBefore));
        box->OnDestroyed();
        b->OnDestroyed();
    }

    // A worker's closed box stays closed.
    ItemPackagingBox* closed = NewBox(kBase, 2);
    // A player's first click would open this box. The second that follows gives a lid time to
    // finish opening, so a wrongly started opening would be noticed.
    bench->PutItemFromBox(closed, false);
    RunFor(1.0f);
    EXPECT_FALSE(closed->isOpen);
    EXPECT_EQ(bench->GetStackCount(), 0);
}

TEST_F(WorkbenchTest, TakingBackGivesTheLastPlacedFirstAndAnEmptyBoxTakesItsType) {
    Place({kBase, kDestiny, kBase});
    // This order reads the same both ways, so it proves nothing about the direction. The check
    // after the take does: removing the top leaves Destiny, base, while removing the bottom would
    // leave base, Destiny.
    ASSERT_EQ(Stack(*bench), (std::vector<ItemType>{kBase, kDestiny, kBase}));
    ItemPackagingBox* box = OpenBox(ItemType::None, 0);
    // Held before the take, since GetFirstItem() names the next box once this one has left.
    const engine::Ref<ShopItem> top = bench->GetFirstItem();

    bench->TakeItemIntoBox(true, box);
    EXPECT_EQ(TakeWarning(), WarningType::None);
    // The box and its compartment each report a type, and both must change from None when the
    // first item comes in.
    EXPECT_EQ(box->GetItemType(), kBase);
    EXPECT_EQ(box->itemCompartment->GetItemType(), kBase);
    EXPECT_EQ(Count(box), 1);
    EXPECT_EQ(box->itemCompartment->GetFirstItem(), top.Get());
    EXPECT_EQ(Stack(*bench), (std::vector<ItemType>{kDestiny, kBase}));

    // The box now holds kBase while kDestiny is on top. The take is refused although a matching
    // kBase lies underneath: only the top box is considered.
    bench->TakeItemIntoBox(false, box);  // the warnings are shown for any caller
    EXPECT_EQ(TakeWarning(), WarningType::BoxWrongItemType);
    EXPECT_TRUE(log().Contains("Item type not match"));
    EXPECT_EQ(bench->GetStackCount(), 2);
    EXPECT_EQ(Count(box), 1);

    RunFor(1.0f);
    EXPECT_LT(engine::Distance(
                  top->transform().position(),
                  box->itemCompartment->slots[static_cast<size_t>(box->itemCompartment->capacity - 1)]->position()),
              1e-3f)
        << "into the box's far free slot";
}

TEST_F(WorkbenchTest, TakingBackIsRefusedFromAnEmptyBenchIntoAFullBoxAndOnlyOpensAClosedBox) {
    // The box is open and has room, so the empty bench is the only reason left to refuse.
    ItemPackagingBox* box = OpenBox(kBase, 0);
    bench->TakeItemIntoBox(false, box);
    EXPECT_EQ(TakeWarning(), WarningType::ShelfNoItem);

    Place({kBase});
    ItemPackagingBox* full = OpenBox(kBase, 4);
    ASSERT_FALSE(full->itemCompartment->HasFreeSlot());
    // The types match here, which leaves the lack of a free slot as the sole cause of the refusal.
    bench->TakeItemIntoBox(true, full);
    EXPECT_EQ(TakeWarning(), WarningType::BoxNoSlot);
    EXPECT_TRUE(log().Contains("Box no slot"));
    EXPECT_EQ(bench->GetStackCount(), 1);

    ItemPackagingBox* closed = NewBox(kBase, 1);
    // Taking follows the same rule as putting: the first call on a closed box opens it and moves
    // nothing, and the same call moves an item once the lid is up.
    bench->TakeItemIntoBox(true, closed);
    EXPECT_EQ(bench->GetStackCount(), 1) << "only opened";
    EXPECT_EQ(Count(closed), 1);
    RunFor(1.0f);
    EXPECT_TRUE(closed->isOpen);
    bench->TakeItemIntoBox(true, closed);
    EXPECT_EQ(bench->GetStackCount(), 0);
    EXPECT_EQ(Count(closed), 2);
    EXPECT_EQ(PlayedCount("SFX_Popup_Low"), 2);  // the put, the take
}

TEST_F(WorkbenchTest, TheLayoutRecordBringsTheSameStackBackTopFirst) {
    Place({kBase, kBase, kDestiny});
    const WorkbenchSaveData record = bench->CreateSaveData();
    // The record runs from the top down, like stackedItems. A load therefore has to rebuild the
    // stack so that the first entry ends on top; stacking the entries in the order read would turn
    // the pile over.
    EXPECT_EQ(record.itemTypes, (std::vector<ItemType>{kDestiny, kBase, kBase}));

    Workbench* loaded = Spawn<Workbench>(ObjectType::Workbench, {4.0f, 0.0f, 3.0f});
    loaded->LoadFromSave(record);
    EXPECT_EQ(loaded->CreateSaveData(), record) << "a second save writes what the first did";
    EXPECT_EQ(loaded->GetStackCount(), 3);
    EXPECT_EQ(loaded->GetFirstItem()->GetItemType(), kDestiny) << "the box on top comes back on top";
    RunFor(1.5f);
    // Index and slot run in opposite directions: with three boxes, the top one at index 0 rests in
    // slot 2 and the one at index 2 in slot 0.
    for (size_t i = 0; i < 3; ++i) {
        const ShopItem* item = loaded->stackedItems[i].Get();
        EXPECT_TRUE(item->gameObject().activeSelf());
        EXPECT_LT(engine::Distance(item->transform().position(), loaded->boxSlots[2 - i]->position()), 1e-3f);
    }
    ItemPackagingBox* box = OpenBox(ItemType::None, 0);
    loaded->TakeItemIntoBox(true, box);
    EXPECT_EQ(box->GetItemType(), kDestiny);
}

TEST_F(WorkbenchTest, ALoadKeepsOnlyBulkBoxesAndNoMoreThanTheSlots) {
    struct Case {
        const char* what;
        std::vector<ItemType> saved;
        std::vector<ItemType> stack;
    };
    // Unwanted types are skipped without leaving a gap. Of six saved boxes the first four stay,
    // which are the upper ones, and the last two are dropped; keeping the last four would give
    // base, Destiny, base, Destiny.
    const std::vector<Case> cases = {
        {"empty", {}, {}},
        {"other item types", {ItemType::Deodorant, kBase, ItemType::None, static_cast<ItemType>(500)}, {kBase}},
        {"more than the slots",
         {kDestiny, kBase, kBase, kDestiny, kBase, kDestiny},
         {kDestiny, kBase, kBase, kDestiny}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Workbench* b = Spawn<Workbench>(ObjectType::Workbench, {4.0f, 0.0f, 3.0f});
        WorkbenchSaveData record;
        record.itemTypes = c.saved;
        b->LoadFromSave(record);
        EXPECT_EQ(Stack(*b), c.stack);
        b->OnDestroyed();
    }
}

TEST_F(WorkbenchTest, ABundleRevealsOneCardEveryTenthOfASecondAtMostOnePerFrameAndEscapeHidesThem) {
    ASSERT_EQ(bench->cardHolders.size(), 10u);
    EXPECT_EQ(RevealedCards(), 0);
    EXPECT_FALSE(bench->benchScreen->gameObject().activeSelf());
    std::vector<CardData> cards(10);
    // Ten different monster types, so a card that lands in the wrong holder fails the comparison
    // below.
    for (int i = 0; i < 10; ++i) cards[static_cast<size_t>(i)].monsterType = static_cast<MonsterType>(i + 1);

    bench->ShowBundleCards(cards, CardExpansion::Destiny);
    EXPECT_TRUE(bench->benchScreen->gameObject().activeSelf());
    // This flag is true while the screen is up and false after Escape has hidden it, whatever its
    // name suggests.
    EXPECT_TRUE(bench->benchScreen->GetBool("IsClosing"));
    EXPECT_EQ(bench->boxRenderer->sharedMaterial(), ShopTemplates::GetItemVisual(kDestiny).material);
    // All ten cards are handed to their holders at once; only their appearance is spread over
    // time.
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(bench->cardHolders[i]->card3dUI->cardFaceView->cardData, cards[i]);

    // Six frames make 0.094 s and seven make 0.109 s, either side of the interval. A 64th is exact
    // in binary, so adding up the steps brings in no rounding error.
    constexpr float kStep = 1.0f / 64.0f;  // 7 frames pass 0.1 s
    RunFrames(6, kStep);
    EXPECT_EQ(RevealedCards(), 0);
    RunFrames(1, kStep);
    EXPECT_EQ(RevealedCards(), 1);
    EXPECT_TRUE(bench->revealAnimations[0]->gameObject().activeSelf());
    EXPECT_TRUE(bench->revealAnimations[0]->IsPlaying("Reveal"));
    // 63 frames in total, about 0.98 s: nine cards are out and the reveal is still running.
    RunFrames(7 * 8, kStep);
    EXPECT_EQ(RevealedCards(), 9);
    EXPECT_TRUE(bench->isRevealing);
    RunFrames(7, kStep);  // 70 frames: about 1.1 s
    EXPECT_EQ(RevealedCards(), 10);
    EXPECT_FALSE(bench->isRevealing);
    // The index is back at the start, ready for the second bundle shown below.
    EXPECT_EQ(bench->revealIndex, 0);

    bench->OnPressEsc();
    EXPECT_EQ(RevealedCards(), 0);
    EXPECT_FALSE(bench->benchScreen->gameObject().activeSelf());
    EXPECT_FALSE(bench->benchScreen->GetBool("IsClosing"));
    for (const auto& anim : bench->revealAnimations) EXPECT_FALSE(anim->gameObject().activeSelf());

    // Long frames: still one card a frame.
    bench->ShowBundleCards(cards, CardExpansion::Velloran);
    EXPECT_EQ(bench->boxRenderer->sharedMaterial(), ShopTemplates::GetItemVisual(kBase).material);
    // These frames cover 1.5 s, time enough for fifteen intervals, yet only three cards may
    // appear.
    RunFrames(3, 0.5f);
    EXPECT_EQ(RevealedCards(), 3);
}

TEST_F(WorkbenchTest, UsingTheBenchPutsThePlayerThereAndEscapeLetsThePlayerGo) {
    // The player is never passed to the bench; using the bench has to reach it all the same.
    auto* player = engine::GameObject::Create("Player")->AddComponent<PlayerController>();
    bench->OnMouseButtonUp();
    EXPECT_TRUE(player->isInputLocked);
    EXPECT_TRUE(player->isForcedLook);
    EXPECT_TRUE(bench->benchView->activeSelf());
    EXPECT_TRUE(WorkbenchBundleScreen::Instance()->isShown);

    bench->OnPressEsc();
    EXPECT_FALSE(bench->benchView->activeSelf());
    // The view is gone at once, but the lock is checked only after a short run, so the release may
    // come some frames later.
    RunFor(0.1f);
    EXPECT_FALSE(player->isInputLocked);
}

TEST_F(WorkbenchTest, AFinishedBulkBoxGoesToThePlayersHandOrStaysOnTheBench) {
    auto* player = engine::GameObject::Create("Player")->AddComponent<PlayerController>();
    for (int i = 0; i < 8; ++i)
        player->itemHandSlots.emplace_back(&engine::GameObject::Create("HandSlot")->transform());
    // Switched on by hand, so that the check below can see SpawnBulkBox switch it off.
    bench->benchScreen->gameObject().SetActive(true);
    bench->SpawnBulkBox(CardExpansion::Destiny);
    EXPECT_FALSE(bench->benchScreen->gameObject().activeSelf());
    ASSERT_EQ(player->GetHeldItemCount(), 1);
    EXPECT_EQ(player->itemsInHand[0]->GetItemType(), kDestiny);
    EXPECT_EQ(bench->GetStackCount(), 0);

    // A hand that cannot take it (one big item already): the box stays on the bench.
    bench->SpawnBulkBox(CardExpansion::Velloran);
    EXPECT_EQ(player->GetHeldItemCount(), 1);
    EXPECT_EQ(Stack(*bench), (std::vector<ItemType>{kBase}));
}

TEST_F(WorkbenchTest, ADestroyedBenchGivesItsBoxesAndCardVisualsBackAndStaysAsADeadEntry) {
    Place({kBase, kDestiny});
    // References are taken before the bench goes, to follow what it held after its own lists can
    // no longer be relied on.
    const engine::Ref<ShopItem> a = bench->stackedItems[0];
    const engine::Ref<ShopItem> b = bench->stackedItems[1];
    const engine::Ref<Card3dUI> visual = bench->cardHolders[0]->card3dUI;
    ASSERT_TRUE(visual && visual->inUse);
    ASSERT_EQ(Registry().workbenches.size(), 1u);

    bench->OnDestroyed();
    RunFrames(1);
    EXPECT_TRUE(InPool(a));
    EXPECT_TRUE(InPool(b));
    // The visual must outlive the bench and merely stop being in use: it is given back for reuse,
    // not destroyed with its holder.
    ASSERT_TRUE(visual);
    EXPECT_FALSE(visual->inUse);
    EXPECT_EQ(Registry().workbenches.size(), 1u);
    // The list keeps its length and the entry turns empty, so code that walks the workbenches has
    // to test each one before using it.
    EXPECT_FALSE(Registry().workbenches[0]);
}

TEST_F(WorkbenchTest, ABundleNeedsAPlaceForTheBoxABenchSlotAShelfOrALooseBox) {
    WorkbenchBundleScreen* screen = WorkbenchBundleScreen::Instance();
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(bench->AddItem(LooseItem(kBase), true));
    ASSERT_FALSE(bench->HasFreeSlot());
    screen->StartBundle();
    EXPECT_EQ(TakeWarning(), WarningType::NoSpaceToStartBundle);

    // A loose empty box can take the bulk box: the bundle goes on (and finds no cards).
    ItemPackagingBox* box = OpenBox(ItemType::None, 0);
    screen->StartBundle();
    // The changed warning is the proof: the search for a place comes before the card check, so
    // complaining about cards means that a place was found.
    EXPECT_EQ(TakeWarning(), WarningType::NotEnoughCardForBundle);
    // With the loose box gone and the first bench still full, the new bench alone can account for
    // the next result.
    box->OnDestroyed();
    RunFrames(1);

    // A free bench slot anywhere in the shop is enough.
    Workbench* other = Spawn<Workbench>(ObjectType::Workbench, {4.0f, 0.0f, 3.0f});
    ASSERT_TRUE(other->HasFreeSlot());
    screen->StartBundle();
    EXPECT_EQ(TakeWarning(), WarningType::NotEnoughCardForBundle);
    EXPECT_FALSE(screen->isBundling);
}
