// Shelf compartments: the grid and its capacity, slot placement, the add,
// take and free-slot invariants in item and box mode, the empty rule, row
// culling and the labels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShopFloorFixture.h"
#include "engine/render/Renderer.h"

using engine::Vector3;

namespace {

class CompartmentTest : public ShopFloorTest {
protected:
    // The big item box's compartment: 64 slot transforms.
    ShelfCompartment* BigBoxCompartment() {
        InteractableObject* box = Spawn(ObjectType::PackageBoxBig);
        return ShelfCompartment::BoxContents(*box);
    }
    // Each call spawns a shelf of its own, so two compartments fetched in one test belong to
    // different shelves, even with different n.
    ShelfCompartment* ShelfCompartmentOf(ObjectType type = ObjectType::Shelf, size_t n = 0) {
        ItemShelf* shelf = Spawn<ItemShelf>(type);
        return CompartmentAt(*shelf, n);
    }
};

// Compares per axis with a small tolerance, since the positions come out of float arithmetic
// through transforms.
void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

}  // namespace

TEST_F(CompartmentTest, GridAndCapacityFollowTheCellSizeWithHalvesRoundedToEven) {
    struct Case {
        const char* what;
        int baseColumns, baseRows, baseLayers;
        Vector3 cell;
        bool doubleHeight, honourDoubleHeight;
        int columns, rows, layers, capacity;
    };
    // Each axis is the base count divided by the cell size, rounded, with exact halves going to
    // the even neighbour: 0.5 to 0, 1.5 to 2, 2.5 to 2. An honoured double height halves the
    // layers once more, so 1 / 0.5 = 2 layers become 1. Capacity is the product, limited by the
    // slot transforms: 8 x 8 x 2 = 128 stops at 64.
    const std::vector<Case> cases = {
        {"one cell per unit", 4, 8, 1, {1, 1, 1}, false, true, 4, 8, 1, 32},
        {"two by two", 4, 8, 1, {2, 2, 1}, false, true, 2, 4, 1, 8},
        {"wide item", 4, 8, 1, {4, 1, 1}, false, true, 1, 8, 1, 8},
        {"half a layer rounds to 0", 4, 8, 1, {1, 1, 2}, false, true, 4, 8, 0, 0},
        {"4 / 1.6 = 2.5 -> 2 columns", 4, 8, 1, {1.6f, 1, 1}, false, true, 2, 8, 1, 16},
        {"8 / 3.2 = 2.5 -> 2 rows", 4, 8, 1, {1, 3.2f, 1}, false, true, 4, 2, 1, 8},
        {"3 / 2 = 1.5 -> 2 columns", 3, 8, 1, {2, 1, 1}, false, true, 2, 8, 1, 16},
        {"two layers", 4, 8, 2, {1, 1, 1}, false, true, 4, 8, 2, 64},
        {"double height of half cells: one layer", 4, 8, 1, {1, 1, 0.5f}, true, true, 4, 8, 1, 32},
        {"double height of half cells, not honoured", 4, 4, 1, {1, 1, 0.5f}, true, false, 4, 4, 2, 32},
        {"double height in one layer: no room", 4, 8, 1, {1, 1, 1}, true, true, 4, 8, 0, 0},
        {"double height in two layers", 4, 8, 2, {2, 2, 1}, true, true, 2, 4, 1, 8},
        {"more cells than slot transforms", 8, 8, 2, {1, 1, 1}, false, true, 8, 8, 2, 64},
    };
    ShelfCompartment* c = BigBoxCompartment();
    // The last case relies on this number as its upper limit.
    ASSERT_EQ(c->slots.size(), 64u);
    for (const Case& k : cases) {
        // A reference to the item's shared data, so the compartment sees the changed cell size at
        // the next assignment.
        PartInfo& info = ItemData(ItemType::Deodorant);
        info.cellSize = k.cell;
        info.isDoubleHeight = k.doubleHeight;
        c->baseColumns = k.baseColumns;
        c->baseRows = k.baseRows;
        c->baseLayers = k.baseLayers;
        c->honourDoubleHeight = k.honourDoubleHeight;
        // Drops the type left by the previous case, so the assignment below starts from an untyped
        // compartment with the new base counts.
        c->ClearItemType(false);
        ASSERT_EQ(c->AssignItemType(ItemType::Deodorant), ItemType::Deodorant) << k.what;
        EXPECT_EQ(c->columns, k.columns) << k.what;
        EXPECT_EQ(c->rows, k.rows) << k.what;
        EXPECT_EQ(c->layers, k.layers) << k.what;
        EXPECT_EQ(c->GetCapacity(), k.capacity) << k.what;
        EXPECT_EQ(c->slotPositions.size(), static_cast<size_t>(k.capacity)) << k.what;
        // A grid rounded down to zero cells has no free slot, even though the compartment is empty
        // and has a type.
        EXPECT_EQ(c->HasFreeSlot(), k.capacity > 0) << k.what;
    }
}

TEST_F(CompartmentTest, SlotsRunAlongTheOriginsLeftForwardAndUpAxes) {
    PartInfo& info = ItemData(ItemType::BasicCardBox);  // cells (2, 2, 1)
    info.placementOffset = 0.01f;
    info.slotScaleBonus = 0.5f;
    ShelfCompartment* c = BigBoxCompartment();
    c->baseLayers = 2;
    c->useItemPlacement = true;
    c->AssignItemType(ItemType::BasicCardBox);
    ASSERT_EQ(c->GetCapacity(), 2 * 4 * 2);

    const engine::Transform& o = *c->gridOrigin.Get();
    const float w = c->width, d = c->depth, h = c->height;
    EXPECT_GT(w, 0.0f);
    EXPECT_GT(h, 0.0f);
    // The offset is given in local units and scaled by the compartment's world height scale. It is
    // subtracted below, so with upward stacking the slots sit lower by it.
    const float lift = 0.01f * c->transform().lossyScale().y;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 2; ++k) {
                // Columns run fastest, then rows, then layers: layer 1, row 2, column 1 is slot (1
                // * 4 + 2) * 2 + 1 = 13.
                const int n = (i * 4 + j) * 2 + k;
                // Slots sit at cell centres. With two columns each cell is w / 2 wide, so the
                // centres lie at w / 4 and 3w / 4 from the origin, towards its left.
                const Vector3 expected = o.position() - o.right() * (w / 2 * 0.5f * float(2 * k + 1)) +
                                         o.forward() * (d / 4 * 0.5f * float(2 * j + 1)) +
                                         o.up() * (h / 2 * 0.5f * float(2 * i + 1) - lift);
                const engine::Transform& slot = *c->slots[size_t(n)].Get();
                ExpectNear(slot.position(), expected, ("slot " + std::to_string(n)).c_str());
                ExpectNear(slot.localScale(), Vector3(1.5f), "slot scale");
                // A quaternion and its negative describe the same rotation, so the absolute dot
                // product is compared with 1.
                EXPECT_NEAR(std::abs(glm::dot(slot.rotation(), o.rotation())), 1.0f, 1e-5f);
            }

    // Stacking downward mirrors the layers about the origin.
    c->ClearItemType(false);
    // The direction takes effect when the grid is laid out, hence the clearing before and the
    // assignment after.
    c->stackUpward = false;
    c->AssignItemType(ItemType::BasicCardBox);
    // The loop's formula for slot 0, with i, j and k all 0 and the up term negated as a whole, so
    // the offset now raises the slot.
    const Vector3 bottom = o.position() - o.right() * (w / 4) + o.forward() * (d / 8) - o.up() * (h / 4 - lift);
    ExpectNear(c->slots[0]->position(), bottom, "first slot stacking down");
}

// Follows one compartment from empty to full and back to empty, checking after each kind of change
// that item count, list and free slots agree.
TEST_F(CompartmentTest, ItemModeAddTakeAndFreeSlotKeepTheInvariants) {
    ShelfCompartment* c = ShelfCompartmentOf();
    ItemData(ItemType::BasicCardBox).cellSize = {2, 2, 1};
    EXPECT_EQ(c->AssignItemType(ItemType::BasicCardBox), ItemType::BasicCardBox);
    ASSERT_EQ(c->GetCapacity(), 8);

    std::vector<ShopItem*> added;
    for (int n = 0; n < 8; ++n) {
        // With n items held, the next free slot is slot n from the front and slot 7 - n from the
        // back, so both ends are given by the count alone.
        EXPECT_EQ(c->GetNextFreeSlot(), c->slots[size_t(n)].Get());
        EXPECT_EQ(c->GetReverseFreeSlot(), c->slots[size_t(7 - n)].Get());
        ShopItem* item = LooseItem(ItemType::BasicCardBox);
        // False appends at the back of the list, so added stays in the same order as the
        // compartment's items.
        ASSERT_TRUE(c->AddItem(item, false));
        added.push_back(item);
        EXPECT_EQ(c->GetItemCount(), n + 1);
    }
    EXPECT_FALSE(c->HasFreeSlot());
    EXPECT_EQ(c->GetNextFreeSlot(), nullptr);
    EXPECT_EQ(c->GetReverseFreeSlot(), nullptr);

    // Refusals leave everything as it was.
    ShopItem* extra = LooseItem(ItemType::BasicCardBox);
    EXPECT_FALSE(c->AddItem(extra, true));
    // False takes from the front, which is the item added first. It also frees a slot, so the
    // refusals that follow cannot be due to a full compartment.
    ShopItem* first = c->TakeItem(false);
    EXPECT_EQ(first, added.front());
    EXPECT_FALSE(c->AddItem(added[3], false)) << "an item already held";
    EXPECT_FALSE(c->AddItem(LooseItem(ItemType::BasicCardPack), false)) << "another item type";
    EXPECT_EQ(c->GetItemCount(), 7);
    c->RemoveItem(extra);
    EXPECT_EQ(c->GetItemCount(), 7) << "removing an item the compartment does not hold";

    // True inserts at the front, so the new item becomes the first and the last one stays where it
    // was.
    EXPECT_TRUE(c->AddItem(extra, true));
    EXPECT_EQ(c->GetFirstItem(), extra);
    EXPECT_EQ(c->GetLastItem(), added.back());
    EXPECT_EQ(c->TakeItem(true), added.back());
    // An item can also be removed from the middle: 8 held, minus the one taken from the back,
    // minus this one, leaves 6.
    c->RemoveItem(added[3]);
    EXPECT_EQ(c->GetItemCount(), 6);
    EXPECT_EQ(int(c->items.size()), c->GetItemCount());
    while (c->GetItemCount() > 0) ASSERT_NE(c->TakeItem(true), nullptr);
    // Taking from an empty compartment gives null, so callers have to check the result.
    EXPECT_EQ(c->TakeItem(true), nullptr);
    EXPECT_EQ(c->GetLastItem(), nullptr);
    EXPECT_EQ(c->GetFirstItem(), nullptr);
    EXPECT_EQ(c->GetNextFreeSlot(), c->slots[0].Get());
}

TEST_F(CompartmentTest, TheEmptyRuleKeepsOrForgetsTheTypeAndAKeptTypeYieldsToTheNextAssignment) {
    ShelfCompartment* keeps = ShelfCompartmentOf(ObjectType::Shelf, 0);
    ShelfCompartment* forgets = ShelfCompartmentOf(ObjectType::Shelf, 1);
    // The one setting in which the two compartments differ; both then go through the same fill and
    // take.
    forgets->keepTypeWhenEmpty = false;
    for (ShelfCompartment* c : {keeps, forgets}) {
        Fill(*c, ItemType::BasicCardPack, 1);
        ASSERT_TRUE(c->priceTags.front()->gameObject().activeSelf());
        ShopItem* item = c->TakeItem(true);
        ASSERT_NE(item, nullptr);
        item->ReturnToPool();
    }
    // The tag follows the type rather than the stock: a kept type leaves the tag visible at zero
    // items, a forgotten one hides it.
    EXPECT_EQ(keeps->GetItemType(), ItemType::BasicCardPack);
    EXPECT_TRUE(keeps->priceTags.front()->gameObject().activeSelf());
    EXPECT_EQ(forgets->GetItemType(), ItemType::None);
    EXPECT_FALSE(forgets->priceTags.front()->gameObject().activeSelf());

    // The kept type gives way to another type with a new grid.
    EXPECT_EQ(keeps->AssignItemType(ItemType::BasicCardBox), ItemType::BasicCardBox);
    // The pack's grid had 32 slots, so 8 shows that the grid was laid out anew for the box's
    // larger cells.
    EXPECT_EQ(keeps->GetCapacity(), 8);
    // A stocked compartment keeps its type, its grid and its items.
    Fill(*keeps, ItemType::BasicCardBox, 3);
    // The call returns the type the compartment has afterwards, so a result other than the
    // requested type means the request was refused.
    EXPECT_EQ(keeps->AssignItemType(ItemType::BasicCardPack), ItemType::BasicCardBox);
    // Clearing is ignored while items are held; otherwise they would be left in a compartment
    // without a type.
    keeps->ClearItemType(false);
    EXPECT_EQ(keeps->GetItemType(), ItemType::BasicCardBox);
    EXPECT_EQ(keeps->GetItemCount(), 3);
}

TEST_F(CompartmentTest, SpawnedItemsFillTheGridFromTheFrontOrTheBack) {
    ShelfCompartment* front = ShelfCompartmentOf(ObjectType::Shelf, 0);
    ShelfCompartment* back = ShelfCompartmentOf(ObjectType::Shelf, 1);
    // The surplus of 8 is dropped without an error and the count stops at capacity.
    Fill(*front, ItemType::BasicCardPack, 40);  // more than the 32 slots
    EXPECT_EQ(front->GetItemCount(), 32);
    EXPECT_EQ(front->items.size(), 32u);
    back->SetItemType(ItemType::BasicCardPack);
    // Type and grid have to be in place before spawning, because the new items take both their
    // type and their positions from them.
    back->RebuildSlotGrid();
    back->SpawnItems(3, false);
    ASSERT_EQ(back->GetItemCount(), 3);
    for (int n = 0; n < 3; ++n) {
        // items[0] is the one farthest in: the last slot is filled first and ends up last.
        const ShopItem* item = back->items[size_t(n)].Get();
        EXPECT_EQ(item->GetItemType(), ItemType::BasicCardPack);
        EXPECT_TRUE(item->gameObject().activeSelf());
        EXPECT_EQ(item->transform().parent(), back->GetItemParent());
        // Three items in 32 slots fill from the back, so they take slots 32 - 3 = 29, 30 and 31,
        // in list order.
        ExpectNear(item->transform().position(), back->slots[size_t(29 + n)]->position(), "back fill");
    }
    back->SpawnItems(-4, true);
    EXPECT_EQ(back->GetItemCount(), 3) << "a negative amount adds nothing";
}

TEST_F(CompartmentTest, CullingHidesEverySecondRowOnlyAboveEightItems) {
    ShelfCompartment* c = ShelfCompartmentOf();
    Fill(*c, ItemType::BasicCardPack, 12);
    ASSERT_EQ(c->columns, 4);
    // Lists the indices whose renderer is on. Culling touches renderers only, so the items stay in
    // the list and still count.
    auto shown = [&] {
        std::vector<int> on;
        for (size_t n = 0; n < c->items.size(); ++n)
            if (c->items[n]->meshRenderer->enabled()) on.push_back(int(n));
        return on;
    };
    c->SetItemCulling(false);
    // With four columns, twelve items form rows 0 to 3, 4 to 7 and 8 to 11; the odd row in the
    // middle is hidden.
    EXPECT_EQ(shown(), (std::vector<int>{0, 1, 2, 3, 8, 9, 10, 11}));
    c->SetItemCulling(true);
    EXPECT_EQ(shown().size(), 12u);

    ShelfCompartment* few = ShelfCompartmentOf(ObjectType::Shelf, 1);
    // Exactly eight items is the limit case: the second row would be hidden if the threshold
    // included it.
    Fill(*few, ItemType::BasicCardPack, 8);
    few->SetItemCulling(false);
    for (const auto& item : few->items) EXPECT_TRUE(item->meshRenderer->enabled());
}

// The culling is applied again each time something could have undone it, and
// the same verdict over the same items is then seen to hold.
TEST_F(CompartmentTest, CullingFollowsEveryChangeOfTheItemsTheirRenderersAndTheColumns) {
    ShelfCompartment* c = ShelfCompartmentOf();
    Fill(*c, ItemType::BasicCardPack, 10);
    ASSERT_EQ(c->columns, 4);
    // The rows a culled compartment shows, from its items as they are now.
    auto expectCulled = [&](const char* what) {
        SCOPED_TRACE(what);
        for (size_t n = 0; n < c->items.size(); ++n)
            EXPECT_EQ(c->items[n]->meshRenderer->enabled(), (static_cast<int>(n) / c->columns) % 2 == 0) << n;
    };
    c->SetItemCulling(false);
    expectCulled("culled");
    c->SetItemCulling(false);
    expectCulled("culled again, nothing changed");

    // Item 5 lies in row 5 / 4 = 1, which is hidden. Item list and columns are unchanged here, so
    // a check of those alone would miss the renderer.
    c->items[5]->meshRenderer->set_enabled(true);
    c->SetItemCulling(false);
    expectCulled("a hidden renderer switched on elsewhere");

    // Each remaining item moves down one index: old item 4 becomes 3 and must appear, old item 8
    // becomes 7 and must vanish. Nine items are left, still above the limit.
    ShopItem* taken = c->TakeItem(false);
    ASSERT_NE(taken, nullptr);
    c->SetItemCulling(false);
    expectCulled("the front item taken: the rows moved up");
    taken->ReturnToPool();

    c->SpawnItems(3, false);
    c->SetItemCulling(false);
    expectCulled("items added");

    // Changes the row division without touching the items: item 3 moves to row 1 and is hidden,
    // item 6 moves to row 2 and is shown.
    c->columns = 3;
    c->SetItemCulling(false);
    expectCulled("other columns");

    c->SetItemCulling(true);
    for (const auto& item : c->items) EXPECT_TRUE(item->meshRenderer->enabled());
    // The same outside interference in the other direction: asking again to show everything must
    // not be skipped because it was the last request.
    c->items[0]->meshRenderer->set_enabled(false);
    c->SetItemCulling(true);
    EXPECT_TRUE(c->items[0]->meshRenderer->enabled()) << "shown again after it was hidden elsewhere";
}

TEST_F(CompartmentTest, LabelsShowTypeAmountAndPriceOfTheCompartment) {
    // Set before the compartment is filled, so the label has a known price to pick up once the
    // type is assigned.
    GameState::SetItemPrice(ItemType::BasicCardPack, 2.5f);
    ShelfCompartment* c = ShelfCompartmentOf();
    PriceTagDisplay* display = Display(*c);
    ASSERT_NE(display, nullptr);
    EXPECT_FALSE(c->priceTags.front()->gameObject().activeSelf()) << "hidden until typed";
    Fill(*c, ItemType::BasicCardPack, 5);
    EXPECT_TRUE(display->gameObject().activeSelf());
    EXPECT_EQ(display->itemType, ItemType::BasicCardPack);
    EXPECT_EQ(display->amount, 5);
    EXPECT_FLOAT_EQ(display->price, 2.5f);
    // No refresh is called, so taking an item must update the label by itself.
    c->TakeItem(true)->ReturnToPool();
    EXPECT_EQ(display->amount, 4);
}

TEST_F(CompartmentTest, SavedItemTypesOutsideTheEnumerationAreRefused) {
    ShelfCompartment* c = ShelfCompartmentOf();
    for (int bad : {-2, kItemTypeCount, 1000}) {
        // Cleared for each value, so the count below means exactly one error per refused type.
        log().Clear();
        EXPECT_FALSE(c->SetItemType(static_cast<ItemType>(bad)));
        EXPECT_EQ(c->GetItemType(), ItemType::None);
        EXPECT_EQ(log().CountLevel(engine::LogLevel::Error), 1) << bad;
    }
    // The counterpart to the refusals: a listed type is accepted, and so is None, which takes the
    // type away again.
    EXPECT_TRUE(c->SetItemType(ItemType::Boardgame_Dadarevov_ZodideVezi2));
    EXPECT_TRUE(c->SetItemType(ItemType::None));
}

// --- box mode -------------------------------------------------------------------------------

namespace {

// Works on a warehouse compartment, where each slot holds a whole box and each box has a
// compartment of its own for its items.
class BoxModeTest : public CompartmentTest {
protected:
    void SetUp() override {
        CompartmentTest::SetUp();
        InteractableObject* rack = Spawn(ObjectType::WarehouseShelf);
        // The rack's compartments sit in its rows; take the first.
        slot = rack->gameObject().GetComponentInChildren<ShelfCompartment>();
        ASSERT_NE(slot, nullptr);
        ASSERT_TRUE(slot->holdsBoxes);
        // The rack's own labels get their displays the way racks make them.
        ShelfPriceTag* tag = slot->priceTags.at(0).Get();
        // The label needs a display before its amount can be read, as the test of adding and
        // removing boxes does.
        tag->display = PriceTagManager::Instance()->SpawnWarehouseShelfPriceTag(rack->transform(), tag->transform());
    }
    // With None the box stays empty and untyped, and the item number is ignored.
    InteractableObject* Box(ItemType type, int items, bool big = false) {
        InteractableObject* box = Spawn(big ? ObjectType::PackageBoxBig : ObjectType::PackageBoxSmall);
        ShelfCompartment* contents = ShelfCompartment::BoxContents(*box);
        if (type != ItemType::None) Fill(*contents, type, items);
        return box;
    }
    // Counts the items inside a box, whereas the slot's own GetItemCount counts boxes.
    static int Count(InteractableObject* box) { return ShelfCompartment::BoxContents(*box)->GetItemCount(); }

    ShelfCompartment* slot = nullptr;
};

}  // namespace

TEST_F(BoxModeTest, BoxSizeLaysOutTheGridAndAStoredBigBoxKeepsItsSize) {
    // The result tells whether the compartment is now laid out for big boxes, not whether the call
    // succeeded: false is the expected answer to a request for small ones.
    EXPECT_FALSE(slot->PrepareForBoxSize(false));
    EXPECT_EQ(slot->GetCapacity(), 4);  // (8 / 4) x (4 / 4) x (2 / 1)
    EXPECT_TRUE(slot->PrepareForBoxSize(true));
    EXPECT_EQ(slot->GetCapacity(), 2);  // (8 / 4) x (4 / 4) x (2 / 2)
    ASSERT_TRUE(slot->AddBox(Box(ItemType::BasicCardPack, 64, true)));
    EXPECT_TRUE(slot->PrepareForBoxSize(false)) << "a compartment holding a big box refuses small ones";
    EXPECT_EQ(slot->GetCapacity(), 2);
    // Once the big box is gone, nothing ties the compartment to its size and the small layout is
    // possible again.
    slot->RemoveBox(slot->GetTopBox());
    EXPECT_FALSE(slot->PrepareForBoxSize(false));
}

TEST_F(BoxModeTest, AddRemoveAndTopBoxKeepTheInvariants) {
    slot->PrepareForBoxSize(false);
    InteractableObject* a = Box(ItemType::BasicCardPack, 10);
    InteractableObject* b = Box(ItemType::BasicCardPack, 20);
    // Has to be asked before the first box goes in, since that box gives the compartment its type.
    EXPECT_TRUE(slot->AcceptsBoxOfType(ItemType::RareCardPack)) << "an empty compartment takes any box";
    ASSERT_TRUE(slot->AddBox(a));
    EXPECT_EQ(slot->GetItemType(), ItemType::BasicCardPack);
    EXPECT_FALSE(slot->AcceptsBoxOfType(ItemType::RareCardPack));
    EXPECT_FALSE(slot->AddBox(Box(ItemType::RareCardPack, 5))) << "another item type";
    EXPECT_FALSE(slot->AddBox(a)) << "a box already stored";
    EXPECT_FALSE(slot->AddBox(Box(ItemType::None, 0))) << "an empty box has no item type to match";
    ASSERT_TRUE(slot->AddBox(b));
    ASSERT_TRUE(slot->AddBox(Box(ItemType::BasicCardPack, 1)));
    ASSERT_TRUE(slot->AddBox(Box(ItemType::BasicCardPack, 2)));
    EXPECT_EQ(slot->GetItemCount(), 4);
    EXPECT_FALSE(slot->HasFreeSlot());
    EXPECT_FALSE(slot->AddBox(Box(ItemType::BasicCardPack, 3))) << "full";
    // Four boxes with 10 + 20 + 1 + 2 = 33 items: the label shows items while GetItemCount shows
    // boxes.
    EXPECT_EQ(Display(*slot)->amount, 33) << "the labels count the items of every stored box";

    slot->RemoveBox(b);
    EXPECT_EQ(slot->GetItemCount(), 3);
    slot->RemoveBox(b);
    EXPECT_EQ(slot->GetItemCount(), 3) << "removing a box the compartment does not hold";
    // Destroys the last box added, the one with 2 items, without calling RemoveBox. The box with 1
    // item must then be on top, leaving two boxes: that one and a.
    engine::Destroy(&slot->GetTopBox()->gameObject());
    EXPECT_EQ(Count(slot->GetTopBox()), 1) << "a destroyed box no longer counts";
    EXPECT_EQ(slot->GetItemCount(), 2);
    EXPECT_EQ(int(slot->GetStoredBoxes().size()), slot->GetItemCount());
    while (InteractableObject* top = slot->GetTopBox()) slot->RemoveBox(top);
    EXPECT_EQ(slot->GetItemCount(), 0);
    // The type outlives the last box, so emptying the compartment is not the same as clearing it.
    EXPECT_EQ(slot->GetItemType(), ItemType::BasicCardPack) << "warehouse compartments keep their type";
}

TEST_F(BoxModeTest, SortingPutsTheFullestFirstAndTheLaterOfEqualBoxesBefore) {
    slot->PrepareForBoxSize(false);
    // Two boxes with equal contents, one added before and one after the fullest, make the order
    // among equals visible.
    InteractableObject* b10 = Box(ItemType::BasicCardPack, 10);
    InteractableObject* b32 = Box(ItemType::BasicCardPack, 32);
    InteractableObject* b10late = Box(ItemType::BasicCardPack, 10);
    InteractableObject* b5 = Box(ItemType::BasicCardPack, 5);
    for (InteractableObject* box : {b10, b32, b10late, b5}) ASSERT_TRUE(slot->AddBox(box));
    slot->SortBoxes();
    const std::vector<InteractableObject*> expected{b32, b10late, b10, b5};
    for (size_t n = 0; n < expected.size(); ++n) {
        EXPECT_EQ(slot->GetStoredBoxes()[n].Get(), expected[n]) << n;
        // Sorting must also move the boxes, so list index and slot index still match afterwards.
        ExpectNear(expected[n]->transform().position(), slot->slots[n]->position(), "box in its slot");
    }
    // The top box is the last in the list, so after sorting the box with the fewest items is on
    // top.
    EXPECT_EQ(slot->GetTopBox(), b5);
}
