// The item box moving items and storing itself: every combination of box
// state and target state that matters, with the warning the player sees (or
// the effect when there is none), and what workers see of the same refusals.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BoxTestFloor.h"
#include "checkout/PriceTagDisplay.h"
#include "shop/ItemShelf.h"

namespace {

enum class Op { Put, Take };

// What the target compartment is before the operation.
enum class Target {
    None,                // nothing aimed at
    EmptyShelf,          // an item compartment never typed
    ShelfOfPacks,        // 5 basic packs
    ShelfOfRare,         // 5 rare packs
    FullShelfOfRare,     // 32 rare packs: no room
    Neither,             // a compartment that takes neither items nor boxes
    EmptyRack,           // a warehouse compartment never used
    RackOfSmallPacks,    // one small box of basic packs stored
    FullRackOfPacks,     // four small boxes of basic packs: no room
    RackOfRare,          // one small box of rare packs stored
    RackEmptiedOfSmall,  // held a small box of packs, now empty (type kept)
};

// A box can hold no items and still have a type, so {kPacks, 0, true} is an open box of basic
// packs that has run out. `big` comes last with a default, so only the rows about box size name
// it.
struct BoxState {
    ItemType type;
    int items;
    bool open;
    bool big = false;
};

// The rows are filled by position, so a new field belongs at the end with a default or the
// existing rows shift. The two defaults fit the usual outcome, where the box is not stored and
// keeps the basic pack type it started with.
struct Case {
    const char* name;
    Op op;
    BoxState box;
    Target target;
    WarningType warning;
    int boxItemsAfter;
    int targetCountAfter;  // items of an item compartment, boxes of a rack
    bool openAfter;
    bool storedAfter = false;
    ItemType boxTypeAfter = ItemType::BasicCardPack;
};

constexpr ItemType kPacks = ItemType::BasicCardPack;
constexpr ItemType kRare = ItemType::RareCardPack;
constexpr WarningType kNone = WarningType::None;

// Some rows fix the order of the refusals. A full shelf of rare packs answers ShelfNoSlot although
// the type is wrong too, and a big box on a full rack of small ones answers ShelfNoSlot instead of
// CannotMixDifferentBoxSizes. Room is therefore judged before type and size.
const Case kCases[] = {
    // --- one item out of the box ---------------------------------------------------------
    {"an open box types an empty shelf", Op::Put, {kPacks, 10, true}, Target::EmptyShelf, kNone, 9, 1, true},
    {"an open box adds to its own type", Op::Put, {kPacks, 10, true}, Target::ShelfOfPacks, kNone, 9, 6, true},
    {"a closed box only opens", Op::Put, {kPacks, 10, false}, Target::ShelfOfPacks, kNone, 10, 5, true},
    {"a full shelf of another type has no slot",
     Op::Put,
     {kPacks, 10, true},
     Target::FullShelfOfRare,
     WarningType::ShelfNoSlot,
     10,
     32,
     true},
    {"a shelf of another type",
     Op::Put,
     {kPacks, 10, true},
     Target::ShelfOfRare,
     WarningType::ShelfWrongItemType,
     10,
     5,
     true},
    {"an empty box", Op::Put, {kPacks, 0, true}, Target::EmptyShelf, WarningType::BoxNoItem, 0, 0, true},
    {"a compartment for neither",
     Op::Put,
     {kPacks, 10, true},
     Target::Neither,
     WarningType::CanOnlyStoreBoxOnThisShelf,
     10,
     0,
     true},
    {"nothing aimed at", Op::Put, {kPacks, 10, false}, Target::None, kNone, 10, 0, false},
    // --- the whole box onto a warehouse compartment ------------------------------------------
    {"a closed box is stored", Op::Put, {kPacks, 10, false}, Target::EmptyRack, kNone, 10, 1, false, true},
    {"an open box is closed and stored", Op::Put, {kPacks, 10, true}, Target::EmptyRack, kNone, 10, 1, false, true},
    {"an empty box is not stored",
     Op::Put,
     {kPacks, 0, false},
     Target::EmptyRack,
     WarningType::CannotStoreEmptyBox,
     0,
     0,
     false},
    {"a full rack has no slot",
     Op::Put,
     {kPacks, 10, false},
     Target::FullRackOfPacks,
     WarningType::ShelfNoSlot,
     10,
     4,
     false},
    {"a big box on a full rack of small ones has no slot",
     Op::Put,
     {kPacks, 20, false, true},
     Target::FullRackOfPacks,
     WarningType::ShelfNoSlot,
     20,
     4,
     false},
    {"a big box among small ones",
     Op::Put,
     {kPacks, 20, false, true},
     Target::RackOfSmallPacks,
     WarningType::CannotMixDifferentBoxSizes,
     20,
     1,
     false},
    {"a big box on a rack emptied of small ones",
     Op::Put,
     {kPacks, 20, false, true},
     Target::RackEmptiedOfSmall,
     kNone,
     20,
     1,
     false,
     true},
    {"a rack of another type",
     Op::Put,
     {kPacks, 10, false},
     Target::RackOfRare,
     WarningType::ShelfWrongItemType,
     10,
     1,
     false},
    // --- one item into the box ---------------------------------------------------------------
    {"takes one item", Op::Take, {kPacks, 10, true}, Target::ShelfOfPacks, kNone, 11, 4, true},
    {"a closed box only opens on take", Op::Take, {kPacks, 10, false}, Target::ShelfOfPacks, kNone, 10, 5, true},
    {"an empty shelf", Op::Take, {kPacks, 10, true}, Target::EmptyShelf, WarningType::ShelfNoItem, 10, 0, true},
    {"a box of another type",
     Op::Take,
     {kPacks, 10, true},
     Target::ShelfOfRare,
     WarningType::BoxWrongItemType,
     10,
     5,
     true},
    {"an empty box takes the shelf's type",
     Op::Take,
     {kPacks, 0, true},
     Target::ShelfOfRare,
     kNone,
     1,
     4,
     true,
     false,
     kRare},
    {"a full box", Op::Take, {kPacks, 32, true}, Target::ShelfOfPacks, WarningType::BoxNoSlot, 32, 5, true},
    {"a warehouse compartment is not taken from",
     Op::Take,
     {kPacks, 10, true},
     Target::RackOfSmallPacks,
     kNone,
     10,
     1,
     true},
};

class BoxWarningTest : public BoxFloorTest {
protected:
    // A closed box stored on the rack compartment (as workers and the layout do it).
    ItemPackagingBox* Store(ShelfCompartment& rack, ItemType type, int items, bool big = false) {
        ItemPackagingBox* box = NewBox(type, items, big);
        // Physics goes off before the box is put in, because NewBox makes a loose delivered box
        // and a stored one has to stay in its slot.
        box->SetPhysicsEnabled(false);
        box->PutIntoCompartment(false, &rack);
        // This expectation makes a failed set-up show up here, instead of as a puzzling count
        // later in the row that uses the rack.
        EXPECT_TRUE(box->isStoredOnShelf);
        return box;
    }

    // The item shelf targets are built and returned in the first switch; the rack targets drop
    // through its default to the second half. A new shelf is spawned on each call except for None,
    // so a test that needs the same compartment twice must keep the pointer.
    ShelfCompartment* MakeTarget(Target target) {
        switch (target) {
            case Target::None: return nullptr;
            case Target::EmptyShelf:
            case Target::ShelfOfPacks:
            case Target::ShelfOfRare:
            case Target::FullShelfOfRare:
            case Target::Neither: {
                ItemShelf* shelf = Spawn<ItemShelf>(ObjectType::Shelf, {5.0f, 0.0f, 3.0f});
                ShelfCompartment* c = CompartmentAt(*shelf, 0);
                // At most one of these conditions holds. EmptyShelf matches none of them and
                // leaves the compartment untyped, which the row about typing an empty shelf
                // depends on.
                if (target == Target::ShelfOfPacks) Fill(*c, kPacks, 5);
                if (target == Target::ShelfOfRare) Fill(*c, kRare, 5);
                if (target == Target::FullShelfOfRare) Fill(*c, kRare, 32);
                // The compartment comes from an item shelf, and switching its item flag off leaves
                // it accepting neither kind of content. CountOf then reads its itemCount, which is
                // 0 as nothing was filled in.
                if (target == Target::Neither) c->holdsItems = false;
                return c;
            }
            default: break;
        }
        auto* rack = Spawn<WarehouseShelf>(ObjectType::WarehouseShelf, {8.0f, 0.0f, -3.0f});
        ShelfCompartment* c = rack->GetCompartment(0);
        switch (target) {
            case Target::RackOfSmallPacks: Store(*c, kPacks, 3); break;
            case Target::FullRackOfPacks:
                // The boxes hold 3, 4, 5 and 6 items, so the rack is full by its number of boxes,
                // whatever each one contains.
                for (int n = 0; n < 4; ++n) Store(*c, kPacks, 3 + n);
                break;
            case Target::RackOfRare: Store(*c, kRare, 3); break;
            case Target::RackEmptiedOfSmall: {
                ItemPackagingBox* small = Store(*c, kPacks, 3);
                // The box is taken off the rack's list before it is destroyed, so the rack counts
                // no stored box yet has been used once. That is what sets this target apart from
                // EmptyRack, which reaches the default below untouched.
                c->RemoveBox(small);
                small->OnDestroyed();
                break;
            }
            default: break;
        }
        return c;
    }

    // A null target counts as 0, which lets the row with nothing aimed at go through the same
    // checks as the others. On a rack the result is the number of boxes, not the items inside
    // them.
    static int CountOf(const ShelfCompartment* c) {
        if (!c) return 0;
        return c->holdsBoxes ? static_cast<int>(c->GetStoredBoxes().size()) : c->itemCount;
    }
};

}  // namespace

// The rows share one fixture, so shelves and boxes of earlier rows are not cleared away by the
// loop. Each row works on its own new box and target, and the checks look only at those two.
TEST_F(BoxWarningTest, EveryBoxAndTargetStateGivesItsWarningOrEffect) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ItemPackagingBox* box = NewBox(c.box.type, c.box.items, c.box.big);
        if (c.box.open) box->SetOpen(true, false);
        ShelfCompartment* target = MakeTarget(c.target);
        // Clears whatever warning the set-up may have left, so that the one read after the
        // operation belongs to the operation.
        TakeWarning();

        if (c.op == Op::Put)
            box->PutItemFromBox(true, target);
        else
            box->TakeItemIntoBox(true, target);

        EXPECT_EQ(TakeWarning(), c.warning);
        EXPECT_EQ(Count(box), c.boxItemsAfter);
        EXPECT_EQ(CountOf(target), c.targetCountAfter);
        EXPECT_EQ(box->isOpen, c.openAfter);
        EXPECT_EQ(box->isStoredOnShelf, c.storedAfter);
        EXPECT_EQ(box->itemType, c.boxTypeAfter);
        if (c.storedAfter) {
            EXPECT_EQ(box->GetStoredCompartment(), target);
            EXPECT_EQ(box->GetStoredShelfIndex(), target->GetWarehouseShelfIndex());
            // MakeTarget hands out the rack's compartment 0, so a stored box must report that
            // index.
            EXPECT_EQ(box->GetStoredCompartmentIndex(), 0);
        }
        // Nothing is lost on the way: items leave one side only to join the other.
        if (target && target->holdsItems && c.warning == kNone && c.box.open) {
            // The 5 is what MakeTarget puts on ShelfOfPacks and ShelfOfRare. Putting one pack
            // gives 9 + 6 = 10 + 5, and an empty box taking a rare pack gives 1 + 4 = 0 + 5. The
            // full shelf of 32 does not get here because its row expects a warning.
            EXPECT_EQ(Count(box) + target->itemCount, c.box.items + (c.target == Target::EmptyShelf ? 0 : 5));
        }
        RunFrames(1);
    }
}

TEST_F(BoxWarningTest, WorkersMeetTheSameRefusalsSilentlyAndNeverOpenABox) {
    ShelfCompartment* rare = MakeTarget(Target::ShelfOfRare);
    ItemPackagingBox* box = NewBox(kPacks, 10);
    box->SetOpen(true, false);
    TakeWarning();
    // The first argument tells whether the player acts; false stands for a worker. The box holds
    // basic packs and the shelf rare ones, so both directions are refused, and the counts of 10
    // and 5 must stay as they were.
    box->PutItemFromBox(false, rare);
    box->TakeItemIntoBox(false, rare);
    EXPECT_EQ(TakeWarning(), kNone);
    EXPECT_EQ(Count(box), 10);
    EXPECT_EQ(rare->itemCount, 5);

    ItemPackagingBox* closed = NewBox(kPacks, 10);
    // The shelf has the same type and free room, so the closed lid is the only thing that can stop
    // this put. For the player the same call would have opened the box.
    closed->PutItemFromBox(false, MakeTarget(Target::ShelfOfPacks));
    EXPECT_FALSE(closed->isOpen) << "only the player opens a box by putting from it";
    EXPECT_EQ(Count(closed), 10);
}

TEST_F(BoxWarningTest, AFullBoxRefusingHidesItsLabels) {
    ItemPackagingBox* box = NewBox(kPacks, 32);
    box->SetOpen(true, false);
    // The labels are switched on first, so finding them off afterwards can only come from the
    // refused take.
    box->SetLabelsVisible(true);
    box->TakeItemIntoBox(true, MakeTarget(Target::ShelfOfPacks));
    EXPECT_EQ(TakeWarning(), WarningType::BoxNoSlot);
    const PriceTagDisplay* display = Display(*box->itemCompartment.Get());
    ASSERT_NE(display, nullptr);
    EXPECT_FALSE(display->gameObject().activeSelf());
}

TEST_F(BoxWarningTest, AMovedItemFliesIntoTheNextSlotAndTheBoxFillsFromItsFarEnd) {
    ShelfCompartment* shelf = MakeTarget(Target::ShelfOfPacks);
    ItemPackagingBox* box = NewBox(kPacks, 10);
    box->SetOpen(true, false);
    // The item and the slot are read before the put, since the put changes both answers: the box
    // gets a new first item and the shelf a new next free slot.
    ShopItem* first = box->itemCompartment->GetFirstItem();
    engine::Transform* slot = shelf->GetNextFreeSlot();
    box->PutItemFromBox(false, shelf);
    // The item joins the shelf's list at once, while its flight is still running. Position can
    // therefore be checked only after time has passed, but counts and order are right straight
    // away.
    EXPECT_EQ(shelf->GetLastItem(), first);
    EXPECT_TRUE(first->isFlyingToTarget);
    RunFor(1.0f);
    EXPECT_LT(engine::Distance(first->transform().position(), slot->position()), 1e-4f);

    // List order and slot order run opposite ways in a box: the taken item becomes the first in
    // the list but lands in the slot that GetReverseFreeSlot names. The slot must be read before
    // the take fills it.
    engine::Transform* farSlot = box->itemCompartment->GetReverseFreeSlot();
    ShopItem* taken = shelf->GetLastItem();
    box->TakeItemIntoBox(false, shelf);
    EXPECT_EQ(box->itemCompartment->GetFirstItem(), taken) << "a taken item joins the front of the box";
    RunFor(1.0f);
    EXPECT_LT(engine::Distance(taken->transform().position(), farSlot->position()), 1e-4f);
}
