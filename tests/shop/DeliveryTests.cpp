// Stock delivery, the box side: paid orders arrive as filled boxes at the
// delivery points, boxes never hold more than they have room for, boxes that
// left the shop come back, and orders still on their way survive a save and
// a load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoxTestFloor.h"
#include "core/CSaveLoad.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/GameInfo.h"
#include "engine/io/CheckedFrame.h"
#include "engine/io/RecordJson.h"
#include "engine/physics/Rigidbody.h"
#include "checkout/PriceTagDisplay.h"
#include "core/SaveRecordFields.h"

namespace {

// Long enough for one delivery interval: the first test shows that a box arrives after 0.02 s but
// not after 0.01 s, so each frame of this length can bring one box.
constexpr float kFrame = 0.02f;

// Fills in only what a delivery needs to know, the item and the box size; the other fields keep
// their defaults.
RestockData Row(ItemType type, bool big) {
    RestockData row;
    row.itemType = type;
    row.isBigBox = big;
    return row;
}

class DeliveryTest : public BoxFloorTest {
protected:
    // Skips references whose box is gone and keeps the order of the manager's list. The tests rely
    // on that order when they match names to indexes or look only at the boxes added last.
    static std::vector<ItemPackagingBox*> Boxes() {
        std::vector<ItemPackagingBox*> boxes;
        for (const engine::Ref<ItemPackagingBox>& ref : RestockDeliveryManager::GetItemBoxes())
            if (ref) boxes.push_back(ref.Get());
        return boxes;
    }
};

}  // namespace

TEST_F(DeliveryTest, APaidOrderArrivesBoxByBoxAtTheDeliveryPointsFilledAndNamed) {
    RestockDeliveryManager::QueueDelivery(Row(ItemType::BasicCardPack, false), 3);
    RunFrames(1, 0.01f);
    EXPECT_TRUE(Boxes().empty()) << "the interval has not passed";
    // The second half step completes the 0.02 s and brings exactly one box, not the whole order.
    RunFrames(1, 0.01f);
    ASSERT_EQ(Boxes().size(), 1u);
    // Two boxes are still due, and four frames leave room for more. A count of three therefore
    // also shows that the order stops when it is done.
    RunFrames(4, kFrame);
    const std::vector<ItemPackagingBox*> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 3u) << "one box per interval until the order is done";
    for (size_t n = 0; n < boxes.size(); ++n) {
        SCOPED_TRACE(n);
        ItemPackagingBox* box = boxes[n];
        // The number in the name comes from a counter that starts at 0, so the nth arrival carries
        // the number n.
        EXPECT_EQ(box->gameObject().name(), "PackageBoxSmall" + std::to_string(n));
        EXPECT_EQ(box->itemType, ItemType::BasicCardPack);
        EXPECT_EQ(box->GetItemCount(), RestockDeliveryManager::GetItemsPerBox(ItemType::BasicCardPack, false));
        EXPECT_FALSE(box->isBigBox);
        EXPECT_FALSE(box->isOpen);
        EXPECT_FALSE(box->itemCompartment->gameObject().activeSelf()) << "a closed box hides its items";
        const PriceTagDisplay* label = Display(*box->itemCompartment.Get());
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->gameObject().activeSelf()) << "a closed box shows what it holds";
    }
    RunFor(1.5f, kFrame);  // the boxes fall and rest by the points
    for (ItemPackagingBox* box : Boxes())
        EXPECT_TRUE(NearPoint(box->transform().position())) << box->gameObject().name();
    EXPECT_TRUE(Delivery().orderQueue.empty());
}

// The amount asked for is only an upper wish: the box holds what its slots allow, and zero or a
// negative amount gives an empty box.
TEST_F(DeliveryTest, ABoxNeverHoldsMoreItemsThanItHasRoomFor) {
    struct Case {
        ItemType type;
        int amount;
        bool big;
        int held;
    };
    // A cell block of 2 x 2 x 1 takes four slots, so the big box with 64 slots holds 64 / 4 = 16
    // card boxes and the small one with 32 holds 8.
    const Case cases[] = {
        {ItemType::BasicCardPack, 500, false, 32},  // 4 x 8 x 1 slots
        {ItemType::BasicCardPack, 500, true, 64},   // 4 x 8 x 2
        {ItemType::BasicCardBox, 64, true, 16},     // cells of 2 x 2 x 1
        {ItemType::BasicCardBox, 32, false, 8},
        {ItemType::Deodorant, 64, false, 32},  // double height in a box counts its half cells
        {ItemType::BasicCardPack, 0, false, 0},
        {ItemType::BasicCardPack, -5, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ItemTypeName(c.type)) + " x " + std::to_string(c.amount));
        ItemPackagingBox* box = NewBox(c.type, c.amount, c.big);
        EXPECT_EQ(box->GetItemCount(), c.held);
        EXPECT_EQ(box->itemCompartment->items.size(), static_cast<size_t>(c.held));
        EXPECT_LE(box->GetItemCount(), box->itemCompartment->GetCapacity());
        if (c.held == 0) {
            EXPECT_FALSE(Display(*box->itemCompartment.Get())->gameObject().activeSelf())
                << "an empty box shows no label";
            // An empty box still has room, so the refusal below would not apply to it.
            continue;
        }
        // Taking more into the full box is refused and leaves both sides alone.
        box->SetOpen(true, false);
        // The box was opened first and the shelf gets the same item type, so neither a closed lid
        // nor a wrong type can explain the refusal. Lack of room is the only reason left.
        ShopItem* extra = LooseItem(c.type);
        ItemShelf* shelf = Spawn<ItemShelf>(ObjectType::Shelf, {6.0f, 0.0f, 3.0f});
        ShelfCompartment* source = CompartmentAt(*shelf, 0);
        source->AssignItemType(c.type);
        source->AddItem(extra, false);
        box->TakeItemIntoBox(false, source);
        EXPECT_EQ(box->GetItemCount(), c.held);
        // The item must still be on the shelf: a refused transfer may not take it from the source
        // either.
        EXPECT_EQ(source->itemCount, 1);
    }
    // The queue's boxes hold what the restock app charges for.
    EXPECT_EQ(RestockDeliveryManager::GetItemsPerBox(ItemType::BasicCardPack, true), 64);
}

// Five boxes start in different places, and after one check period only the one lying in the shop
// may still be where it was put. The same spots are then used again under changed conditions, once
// held and once with the warehouse open.
TEST_F(DeliveryTest, BoxesThatLeftTheShopComeBackWithinFiveSeconds) {
    ItemPackagingBox* outside = NewBox(ItemType::BasicCardPack, 5);
    ItemPackagingBox* fallen = NewBox(ItemType::BasicCardPack, 5);
    ItemPackagingBox* inWarehouse = NewBox(ItemType::BasicCardPack, 5);
    ItemPackagingBox* inShop = NewBox(ItemType::BasicCardPack, 5);
    ItemPackagingBox* behindBackWall = NewBox(ItemType::BasicCardPack, 5);
    outside->transform().set_position({18.0f, 0.5f, 3.0f});
    // Carried through the back wall (a carried box has no physics) and left there.
    behindBackWall->body->set_isKinematic(true);
    behindBackWall->transform().set_position({6.0f, 1.0f, -7.2f});
    fallen->transform().set_position({3.0f, -3.0f, 3.0f});
    // Already falling fast below the floor, so it cannot come back by itself.
    fallen->body->set_velocity({0.0f, -10.0f, 0.0f});
    inWarehouse->transform().set_position({2.0f, 0.3f, -3.0f});
    inShop->transform().set_position({6.0f, 0.2f, 3.0f});
    GameState::WarehouseUnlocked = false;

    // Slightly longer than the five seconds in which lost boxes have to be back, so one check
    // falls into this run wherever the period began.
    RunFor(5.1f, kFrame);
    EXPECT_TRUE(NearPoint(outside->transform().position()));
    EXPECT_TRUE(NearPoint(fallen->transform().position()));
    EXPECT_TRUE(NearPoint(inWarehouse->transform().position())) << "the locked warehouse is out of bounds";
    EXPECT_TRUE(NearPoint(behindBackWall->transform().position())) << "nobody can reach behind the back wall";
    EXPECT_FALSE(NearPoint(inShop->transform().position()));
    // Compared with floor height although it was placed at 0.2, since it drops a little; the
    // tolerance covers its resting height.
    EXPECT_LT(engine::Distance(inShop->transform().position(), {6.0f, 0.0f, 3.0f}), 0.15f) << "left where it lies";

    // A box in hand may poke through a wall while it is held: it stays held.
    auto* hold = engine::GameObject::Create("HoldPoint");
    // The very spot from which this box was fetched back a moment ago. Being held is the only
    // thing that differs now.
    hold->transform().set_position({6.0f, 1.0f, -7.2f});
    behindBackWall->PickUp(false, &hold->transform());
    RunFor(5.1f, kFrame);
    EXPECT_LT(engine::Distance(behindBackWall->transform().position(), {6.0f, 1.0f, -7.2f}), 0.05f);

    // Once the warehouse is open a box may lie there.
    GameState::WarehouseUnlocked = true;
    // Nearly the same place as before, so the unlocked flag alone decides that the box may stay.
    inWarehouse->transform().set_position({2.0f, 0.2f, -3.0f});
    RunFor(5.1f, kFrame);
    EXPECT_LT(engine::Distance(inWarehouse->transform().position(), {2.0f, 0.0f, -3.0f}), 0.15f);
}

TEST_F(DeliveryTest, OrdersStillOnTheirWaySurviveASaveAndALoad) {
    RestockDeliveryManager::QueueDelivery(Row(ItemType::BasicCardPack, false), 3);
    RestockDeliveryManager::QueueDelivery(Row(ItemType::RareCardPack, true), 2);
    // One of the three small boxes is delivered, so the save must hold the remaining two and not
    // the number first ordered.
    RunFrames(1, kFrame);  // one box has arrived
    const std::vector<PendingDeliveryData> pending = {{ItemType::BasicCardPack, false, 2},
                                                      {ItemType::RareCardPack, true, 2}};
    EXPECT_EQ(GameState::PendingDeliveries, pending) << "the store follows the queue";
    ASSERT_TRUE(GameInfo::Ins->StoreGameInfo(1));

    // The game is left: the shop scene's manager and the store go.
    engine::Destroy(&Delivery().gameObject());
    // The frame lets the destruction finish, so that the old manager is gone before the store is
    // reset and a new one is asked for.
    RunFrames(1, kFrame);
    GameState::NewGameReset(false);
    // Makes sure the store is really empty; otherwise the orders found after the load could be
    // left over from before it.
    ASSERT_TRUE(GameState::PendingDeliveries.empty());
    const size_t boxesBefore = Boxes().size();

    // Loading the slot again: the record into the store, then the shop's game-loaded event.
    RestockDeliveryManager* manager = RestockDeliveryManager::Instance();
    ASSERT_TRUE(CSaveLoad::StartLoad(1));
    ASSERT_EQ(GameInfo::Ins->ApplyLoadedData(*CSaveLoad::m_SavedGame), GameInfo::ApplyResult::Applied);
    EXPECT_EQ(GameState::PendingDeliveries, pending);
    EventBus::Raise<GameLoadedEvent>();
    // A frame far shorter than the delivery interval: the queue is restored, but no box has
    // arrived yet, so both orders still count two.
    RunFrames(1, 0.001f);
    EXPECT_EQ(manager->orderBoxCounts, (std::vector<int>{2, 2}));
    RunFrames(6, kFrame);
    const std::vector<ItemPackagingBox*> boxes = Boxes();
    ASSERT_EQ(boxes.size(), boxesBefore + 4);
    int small = 0, big = 0;
    // Starts behind the boxes that were there before the load, so only the four new arrivals are
    // sorted by size.
    for (size_t n = boxesBefore; n < boxes.size(); ++n) {
        (boxes[n]->isBigBox ? big : small)++;
        EXPECT_EQ(boxes[n]->itemType, boxes[n]->isBigBox ? ItemType::RareCardPack : ItemType::BasicCardPack);
    }
    EXPECT_EQ(small, 2);
    EXPECT_EQ(big, 2);
    EXPECT_TRUE(GameState::PendingDeliveries.empty());
}

// First reads a record that lacks the field altogether, then restores a queue from entries of
// which most are unusable. Neither may bring back orders that do not belong to the loaded game.
TEST_F(DeliveryTest, ARecordOfAnOlderBuildReadsWithNoOrderOnTheWay) {
    // An older build wrote format 1 without the pending orders.
    GameInfo written;
    written.m_RecordValid = true;
    written.m_PendingDeliveries = std::vector<PendingDeliveryData>{{ItemType::BasicCardPack, false, 4}};
    engine::record::Json document;
    engine::record::Write(document, written);
    // Removes the key from the encoded document instead of leaving the list empty. A missing field
    // and an empty list are different cases, and the reader has to accept the first.
    document.erase("m_PendingDeliveries");
    const std::string oldFile = engine::WrapCheckedFrame(CSaveLoad::kFrameMagic, 1, engine::record::ToCbor(document));

    GameInfo read;
    std::string error;
    ASSERT_TRUE(CSaveLoad::DecodeBinary(oldFile, "old file", read, error)) << error;
    EXPECT_FALSE(read.m_PendingDeliveries.has_value());
    // A leftover order that the load must clear. If a missing field were simply skipped, these
    // nine boxes would turn up in the loaded game.
    GameState::PendingDeliveries = {{ItemType::RareCardPack, true, 9}};  // from the game played before
    ASSERT_EQ(GameInfo::Ins->ApplyLoadedData(read), GameInfo::ApplyResult::Applied);
    EXPECT_TRUE(GameState::PendingDeliveries.empty());

    // Saved orders that make no sense are dropped when the queue is restored.
    GameState::PendingDeliveries = {{ItemType::None, false, 3},
                                    {static_cast<ItemType>(4000), false, 1},
                                    {ItemType::BasicCardPack, false, 0},
                                    {ItemType::Deodorant, true, 2}};
    RestockDeliveryManager* manager = RestockDeliveryManager::Instance();
    EventBus::Raise<GameLoadedEvent>();
    RunFrames(1, 0.001f);
    // Of the four entries, the one without a type, the one with the unknown type 4000 and the one
    // with no boxes left are dropped. Only the two big deodorant boxes remain.
    EXPECT_EQ(manager->orderBoxCounts, std::vector<int>{2});
    ASSERT_EQ(manager->orderQueue.size(), 1u);
    EXPECT_EQ(manager->orderQueue.front().itemType, ItemType::Deodorant);
    EXPECT_TRUE(manager->orderQueue.front().isBigBox);
    // The store is brought in line with the cleaned queue, so the dropped entries are not saved
    // again.
    EXPECT_EQ(GameState::PendingDeliveries, (std::vector<PendingDeliveryData>{{ItemType::Deodorant, true, 2}}));
}

// The six boxes differ in just what the lists look at: type, fill and whether somebody carries
// them. The carried one matches the half-full one in content, so only being held keeps it out of
// both lists.
TEST_F(DeliveryTest, TheBoxListsForWorkersAndTheBench) {
    ItemPackagingBox* full = NewBox(ItemType::BasicCardPack, 32);
    ItemPackagingBox* some = NewBox(ItemType::BasicCardPack, 5);
    ItemPackagingBox* rare = NewBox(ItemType::RareCardPack, 5);
    ItemPackagingBox* untyped = NewBox(ItemType::None, 0);
    ItemPackagingBox* emptied = NewBox(ItemType::RareCardPack, 0);
    ItemPackagingBox* carried = NewBox(ItemType::BasicCardPack, 5);
    carried->PickUp(false, &engine::GameObject::Create("WorkerHands")->transform());

    EXPECT_EQ(RestockDeliveryManager::GetBoxesWithItems(false), (std::vector<ItemPackagingBox*>{full, some, rare}));
    // The box with rare packs inside is left out because it still holds another type, while the
    // emptied one of that same type is offered.
    EXPECT_EQ(RestockDeliveryManager::GetBoxesToFillWith(ItemType::BasicCardPack),
              (std::vector<ItemPackagingBox*>{some, untyped, emptied}))
        << "a full box of the type has no room; an empty one of another type takes any";

    // Removing all boxes also restarts the name counter, so the next box is number 0 again.
    RestockDeliveryManager::DestroyAllBoxes();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Delivery().boxNameCounter, 0);
    EXPECT_EQ(NewBox(ItemType::BasicCardPack, 1)->gameObject().name(), "PackageBoxSmall0");
}
