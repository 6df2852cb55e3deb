// Restocking workers on the real shop floor with real paths: a delivery box
// carried to a shelf and emptied into it, then thrown away; a box no shelf
// wants stored on the warehouse shelf; a box that fits nowhere dropped; two
// workers never sharing a box or a compartment; boxes out of reach or opened
// by the player left alone; no usable bin.
#include <set>
#include <string>
#include <vector>

#include "WorkerFloor.h"
#include "shop/RestockDeliveryManager.h"
#include "shop/RoomExpansionManager.h"

using engine::Vector3;

namespace {

// Starts with no room on the shelves for the test boxes, so a box can go only where a test opens a
// compartment or to the warehouse.
class WorkerRestock : public WorkerFloor {
protected:
    void SetUp() override {
        WorkerFloor::SetUp();
        ShopObjectManager* registry = ShopObjectManager::Instance();
        for (const engine::Ref<ItemShelf>& ref : registry->itemShelves)
            if (ItemShelf* shelf = ref.Get()) shelves.push_back(shelf);
        ASSERT_FALSE(shelves.empty());
        // Every compartment holds another item type, full, unless a test
        // opens one for the boxes' type.
        for (ItemShelf* shelf : shelves)
            for (const engine::Ref<ShelfCompartment>& c : shelf->GetCompartments())
                if (ShelfCompartment* compartment = c.Get()) Fill(compartment, ItemType::RareCardPack, 1000);
    }

    // The order matters: the old items go back to the pool while the list still holds them, and
    // the type is set before the grid is rebuilt and filled. A count of 0 leaves an empty
    // compartment that keeps its type.
    static void Fill(ShelfCompartment* c, ItemType type, int count) {
        c->ReturnItemsToPool();
        c->itemCount = 0;
        c->items.clear();
        c->SetItemType(type);
        c->RebuildSlotGrid();
        c->SpawnItems(count, true);
    }

    // Both lookups use at(), so a wrong index throws instead of reading past the end.
    ShelfCompartment* OpenCompartment(int shelf, int index, ItemType type) {
        ShelfCompartment* c = shelves.at(size_t(shelf))->GetCompartments().at(size_t(index)).Get();
        Fill(c, type, 0);
        return c;
    }

    // Returns a value, so it cannot use a fatal assertion; it records the failure and returns
    // null. The position is set after spawning and replaces the delivery place.
    ItemPackagingBox* Box(ItemType type, int amount, const Vector3& at) {
        ItemPackagingBox* box = RestockDeliveryManager::SpawnDeliveryBox(type, amount, false);
        EXPECT_NE(box, nullptr);
        if (box) box->transform().set_position(at);
        return box;
    }

    // A restocking worker already inside the shop, near the delivery points.
    Employee* Restocker(int index, const Vector3& at = {-2.5f, 0.0f, 6.5f}) {
        Employee* w = Hire(index, WorkerTask::RestockShelf);
        w->transform().set_position(at);
        // Moved together with the transform, so that the jump does not count as a distance walked.
        w->lastPosition = at;
        return w;
    }

    void UnlockWarehouse() {
        RoomExpansionManager::SetWarehouseUnlocked(true);
        // Unlocking changes the floor, and workers need a current mesh to find a path. The wait
        // ends after 60 frames at the latest.
        for (int i = 0; i < 60 && !engine::NavSystem::Get().obstaclesUpToDate(); ++i) RunFrames(1, kFrame);
        RunFrames(5, kFrame);
    }

    std::vector<ItemShelf*> shelves;
};

}  // namespace

TEST_F(WorkerRestock, ABoxIsEmptiedIntoTheShelfOneItemAtATimeThenThrownAway) {
    // The only compartment open to this type, so all six items have to end up here.
    ShelfCompartment* target = OpenCompartment(0, 0, ItemType::BasicCardPack);
    ItemPackagingBox* box = Box(ItemType::BasicCardPack, 6, {-3.0f, 0.3f, 7.5f});
    // Turns empty when the box is destroyed, whereas the raw pointer would then dangle.
    engine::Ref<ItemPackagingBox> boxRef(box);
    Employee* w = Restocker(0);
    std::vector<WorkerState> states;
    const bool done = RunUntil(
        [&] {
            // Noted once per frame and only on a change, which keeps the list short enough to
            // print.
            if (states.empty() || states.back() != w->state) states.push_back(w->state);
            return !boxRef && w->state == WorkerState::WalkingToRestOutside;
        },
        120.0f);
    std::string seen;
    for (WorkerState s : states) seen += std::to_string(int(s)) + " ";
    ASSERT_TRUE(done) << "states " << seen;
    EXPECT_EQ(target->itemCount, 6) << "every item went onto the shelf";
    EXPECT_EQ(target->itemType, ItemType::BasicCardPack);
    // Checks that each state was seen, not the order.
    for (WorkerState s : {WorkerState::SearchingForBox, WorkerState::WalkToShelf, WorkerState::RestockingShelf,
                          WorkerState::TrashingBox, WorkerState::ReadyToTrashBox})
        EXPECT_NE(std::find(states.begin(), states.end(), s), states.end())
            << "state " << int(s) << " missing from " << seen;
    EXPECT_EQ(w->heldBox.Get(), nullptr);
}

TEST_F(WorkerRestock, ABoxNoShelfWantsIsStoredOnTheWarehouseShelf) {
    // No compartment is opened in this test, so the warehouse is the only place left.
    UnlockWarehouse();
    ItemPackagingBox* box = Box(ItemType::BasicCardPack, 6, {-3.0f, 0.3f, 7.5f});
    Employee* w = Restocker(0);
    // The new warehouse shelf is untyped: only a worker told to fill
    // unlabelled places may start it.
    w->fillWithoutLabel = true;
    std::string seen;
    ASSERT_TRUE(RunUntil(
        [&] {
            // The trail of states serves only the failure message.
            const std::string s = std::to_string(int(w->state)) + " ";
            if (seen.size() < s.size() || seen.substr(seen.size() - s.size()) != s) seen += s;
            // The raw pointer can be read here because a stored box is kept, unlike one thrown
            // away.
            return box->isStoredOnShelf;
        },
        150.0f))
        << "states " << seen << " warehouse shelves " << ShopObjectManager::Instance()->warehouseShelves.size();
    EXPECT_EQ(w->heldBox.Get(), nullptr);
    EXPECT_EQ(box->GetItemCount(), 6) << "stored whole";
}

TEST_F(WorkerRestock, ABoxThatFitsNowhereIsDroppedAndTheWorkerRests) {
    // The warehouse is locked: no warehouse shelf is usable.
    ItemPackagingBox* box = Box(ItemType::BasicCardPack, 6, {-3.0f, 0.3f, 7.5f});
    // Half a second for the box to settle before it is picked up by hand.
    RunFrames(10, kFrame);
    Employee* w = Restocker(0);
    // Picking up the box and setting heldBox puts the worker where a normal fetch would have, so
    // the shelf search can be called directly.
    box->PickUp(false, w->boxHoldPoint.Get());
    w->heldBox = box;
    w->FindShelfToRestock();
    EXPECT_EQ(w->heldBox.Get(), nullptr);
    EXPECT_FALSE(box->isBusy) << "dropped where the worker stands";
    EXPECT_EQ(w->state, WorkerState::WalkingToRestOutside);
    // Two more seconds, in which the worker could pick the same box again and start an endless
    // round.
    RunFrames(40, kFrame);
    EXPECT_NE(w->state, WorkerState::SearchingForBox) << "it does not fetch the box again while nothing wants it";
}

TEST_F(WorkerRestock, TwoWorkersNeverShareABoxOrACompartment) {
    // One compartment on each of two shelves, so both workers can be busy at once without sharing.
    OpenCompartment(0, 0, ItemType::BasicCardPack);
    OpenCompartment(1, 0, ItemType::BasicCardPack);
    ItemPackagingBox* a = Box(ItemType::BasicCardPack, 4, {-3.2f, 0.3f, 7.6f});
    ItemPackagingBox* b = Box(ItemType::BasicCardPack, 4, {-2.6f, 0.3f, 7.2f});
    engine::Ref<ItemPackagingBox> ra(a), rb(b);
    Employee* w1 = Restocker(0, {-2.5f, 0.0f, 6.5f});
    Employee* w2 = Restocker(1, {-1.5f, 0.0f, 6.0f});
    bool bothCarried = false;
    // A plain loop instead of RunUntil, because the rules must be checked after every frame.
    for (float t = 0.0f; t < 120.0f && (ra || rb); t += kFrame) {
        RunFrames(1, kFrame);
        // Compared only when both have a target; two empty ones would count as equal.
        if (w1->targetBox && w2->targetBox) ASSERT_NE(w1->targetBox.Get(), w2->targetBox.Get()) << "t " << t;
        // The compartments are compared only while both workers walk to a shelf or fill it, when
        // the target is in use.
        const bool atShelf1 = w1->state == WorkerState::WalkToShelf || w1->state == WorkerState::RestockingShelf;
        const bool atShelf2 = w2->state == WorkerState::WalkToShelf || w2->state == WorkerState::RestockingShelf;
        if (atShelf1 && atShelf2) {
            bothCarried = true;
            ASSERT_NE(w1->targetCompartment.Get(), w2->targetCompartment.Get()) << "t " << t;
        }
    }
    EXPECT_FALSE(ra) << "both boxes emptied and thrown away";
    EXPECT_FALSE(rb);
    // Without this the test could pass with one worker doing everything alone.
    EXPECT_TRUE(bothCarried) << "the two worked at the same time";
}

TEST_F(WorkerRestock, BoxesHigherThanTwoMetresOrOpenedByThePlayerAreLeftAlone) {
    OpenCompartment(0, 0, ItemType::BasicCardPack);
    struct Row {
        float height;
        bool openedByPlayer;
        bool taken;
    };
    // The first two rows break one condition each, the height or the player's opening. The last
    // stays below two metres and unopened, so it must be taken.
    const Row rows[] = {{2.3f, false, false}, {0.3f, true, false}, {1.8f, false, true}};
    int k = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE("row " + std::to_string(k));
        ItemPackagingBox* box = Box(ItemType::BasicCardPack, 4, {-3.0f, row.height, 7.5f});
        box->SetPhysicsEnabled(false);  // it stays at its height
        box->openedByPlayer = row.openedByPlayer;
        // A new worker for each row, so nothing is carried over; the three rows use up the three
        // workers SetUp vouches for.
        Employee* w = Restocker(k++);
        RunFrames(2, kFrame);
        w->ChooseWork();  // a second search, which includes the warehouse
        EXPECT_EQ(w->targetBox.Get() == box, row.taken);
        EXPECT_EQ(w->state == WorkerState::SearchingForBox, row.taken);
        // The worker stops before its box goes, and the extra frame lets both changes settle, so
        // the next row finds neither.
        w->Deactivate();
        box->OnDestroyed();
        RunFrames(1, kFrame);
    }
}

TEST_F(WorkerRestock, WithoutARegisteredBinTheDefaultBinIsUsedAndWithoutAnyTheBoxIsDropped) {
    ShopObjectManager* registry = ShopObjectManager::Instance();
    // Walks over a copy, since destroying a bin can change the registry's list during the loop.
    for (const engine::Ref<TrashBin>& ref : std::vector<engine::Ref<TrashBin>>(registry->trashBins))
        if (TrashBin* bin = ref.Get(); bin && bin != manager->defaultTrashBin.Get()) bin->OnDestroyed();
    RunFrames(1, kFrame);
    // An amount of 0 gives a box that is ready for the bin.
    ItemPackagingBox* empty = Box(ItemType::BasicCardPack, 0, {-3.0f, 0.3f, 7.5f});
    RunFrames(10, kFrame);
    Employee* w = Restocker(0);
    empty->PickUp(false, w->boxHoldPoint.Get());
    w->heldBox = empty;
    ASSERT_NE(manager->defaultTrashBin.Get(), nullptr);
    w->GoTrashBox();
    EXPECT_EQ(w->state, WorkerState::TrashingBox);
    EXPECT_EQ(w->targetTrashBin.Get(), manager->defaultTrashBin.Get()) << "the fixed bin of the scene";
    // Watches for the box being destroyed, which is how a finished throw shows.
    engine::Ref<ItemPackagingBox> ref(empty);
    ASSERT_TRUE(RunUntil([&] { return !ref; }, 120.0f)) << "thrown into it; state " << int(w->state);

    // No usable bin at all: the empty box is dropped and the worker rests
    // (it would otherwise shuttle with it for ever).
    manager->defaultTrashBin->OnDestroyed();
    RunFrames(1, kFrame);
    ItemPackagingBox* second = Box(ItemType::BasicCardPack, 0, {-3.0f, 0.3f, 7.5f});
    RunFrames(10, kFrame);
    // The same worker carries on with a second empty box, now with the default bin gone as well.
    second->PickUp(false, w->boxHoldPoint.Get());
    w->heldBox = second;
    w->GoTrashBox();
    EXPECT_EQ(w->heldBox.Get(), nullptr);
    // The box was dropped, not destroyed, so it can still be read.
    EXPECT_FALSE(second->isBusy);
    EXPECT_EQ(w->state, WorkerState::WalkingToRestOutside);
}
