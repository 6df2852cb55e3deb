// Warehouse shelves: storing boxes sorted by fill and handing out the
// emptiest, the compartment search for a box, the registry's numbering with
// the stored boxes' saved numbers, usability while the shelf is moved, and
// what destroying a shelf does to the boxes on it.
#include <gtest/gtest.h>

#include <vector>

#include "BoxTestFloor.h"
#include "checkout/PriceTagDisplay.h"
#include "checkout/PriceTagManager.h"
#include "engine/core/GameObject.h"
#include "player/PlayerController.h"
#include "shop/ShopItemPool.h"
#include "shop/WarehouseBoxSlot.h"

namespace {

constexpr ItemType kPacks = ItemType::BasicCardPack;

class WarehouseTest : public BoxFloorTest {
protected:
    WarehouseShelf* Rack(float x = 8.0f) { return Spawn<WarehouseShelf>(ObjectType::WarehouseShelf, {x, 0.0f, -3.0f}); }

    // A closed box stored in the compartment, as workers do it (picked up first).
    ItemPackagingBox* Store(ShelfCompartment& c, ItemType type, int items, bool big = false) {
        ItemPackagingBox* box = NewBox(type, items, big);
        box->SetPhysicsEnabled(false);
        box->PutIntoCompartment(false, &c);
        EXPECT_TRUE(box->isStoredOnShelf) << "not stored";
        return box;
    }

    static std::vector<int> Fills(const ShelfCompartment& c) {
        std::vector<int> fills;
        for (const engine::Ref<InteractableObject>& box : c.GetStoredBoxes())
            fills.push_back(dynamic_cast<const ItemPackagingBox*>(box.Get())->GetItemCount());
        return fills;
    }
};

}  // namespace

TEST_F(WarehouseTest, StoredBoxesLandFullestFirstAndTheSlotHandsOutTheEmptiest) {
    WarehouseShelf* rack = Rack();
    ShelfCompartment* c = rack->GetCompartment(0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(rack->GetBoxSlots().at(0)->GetCompartment(), c) << "slot n pairs with compartment n";
    ItemPackagingBox* ten = Store(*c, kPacks, 10);
    ItemPackagingBox* full = Store(*c, kPacks, 32);
    ItemPackagingBox* five = Store(*c, kPacks, 5);
    RunFor(0.5f);  // every box has landed and sorted the compartment
    EXPECT_EQ(Fills(*c), (std::vector<int>{32, 10, 5}));
    for (size_t n = 0; n < 3; ++n)
        EXPECT_LT(engine::Distance(c->GetStoredBoxes()[n]->transform().position(), c->slots[n]->position()), 1e-4f);
    EXPECT_EQ(c->GetTopBox(), five);
    (void)ten, (void)full;

    // The player clicks the slot with an empty hand.
    engine::GameObject* playerObject = engine::GameObject::Create("Player");
    auto* player = playerObject->AddComponent<PlayerController>();
    player->boxHoldPoint = &engine::GameObject::Create("BoxHoldPoint", &playerObject->transform())->transform();
    WarehouseBoxSlot* slot = rack->GetBoxSlots().at(0).Get();
    slot->OnMouseButtonUp();
    EXPECT_EQ(Fills(*c), (std::vector<int>{32, 10}));
    EXPECT_FALSE(five->isStoredOnShelf);
    EXPECT_TRUE(five->isBusy) << "carried";
    EXPECT_EQ(five->transform().parent(), player->boxHoldPoint.Get());

    // A box still flying into place is not handed out.
    ItemPackagingBox* flying = Store(*c, kPacks, 1);
    slot->OnMouseButtonUp();
    EXPECT_TRUE(flying->isStoredOnShelf);
    EXPECT_EQ(c->GetStoredBoxes().size(), 3u);
}

TEST_F(WarehouseTest, AStoredBoxKeepsItsLabelsHiddenAndTheShelfsLabelShowsTheStock) {
    WarehouseShelf* rack = Rack();
    ShelfCompartment* c = rack->GetCompartment(2);
    const PriceTagDisplay* shelfLabel = Display(*c);
    ASSERT_NE(shelfLabel, nullptr);
    EXPECT_FALSE(shelfLabel->gameObject().activeSelf()) << "an unused compartment shows no label";
    ItemPackagingBox* open = NewBox(kPacks, 12);
    open->SetPhysicsEnabled(false);
    open->SetOpen(true, false);
    open->PutIntoCompartment(false, c);
    Store(*c, kPacks, 7);
    EXPECT_FALSE(open->isOpen) << "closed before it is stored";
    RunFor(1.0f);  // the closing lid would show the box's labels again
    EXPECT_FALSE(Display(*open->itemCompartment.Get())->gameObject().activeSelf());
    EXPECT_TRUE(shelfLabel->gameObject().activeSelf());
    EXPECT_EQ(shelfLabel->amount, 19);

    // Boxes destroyed while stored (a layout rebuild) leave the compartment.
    RestockDeliveryManager::DestroyAllBoxes();
    EXPECT_TRUE(c->GetStoredBoxes().empty());
    EXPECT_EQ(c->itemCount, 0);
    EXPECT_EQ(shelfLabel->amount, 0);
}

TEST_F(WarehouseTest, TheBoxSearchMatchesTypeSizeAndRoomAndReLaysOutAnEmptyCompartment) {
    WarehouseShelf* rack = Rack();
    ShelfCompartment* kept = rack->GetCompartment(0);
    ItemPackagingBox* small = Store(*kept, kPacks, 4);
    kept->RemoveBox(small);
    small->OnDestroyed();
    // Empty, still carrying its type (kept when emptied, or given back by a
    // layout restore), and laid out for small boxes.
    kept->SetItemType(kPacks);
    ASSERT_EQ(kept->GetItemCount(), 0);
    ASSERT_FALSE(kept->holdsBigBoxes);

    // Only the compartment that kept the type counts when untyped ones are ignored.
    EXPECT_EQ(rack->GetCompartmentForBox(kPacks, true, true), kept);
    EXPECT_TRUE(kept->holdsBigBoxes) << "laid out again for big boxes";
    EXPECT_EQ(kept->GetCapacity(), 2);
    EXPECT_EQ(rack->GetCompartmentsForBox(kPacks, true, true), std::vector<ShelfCompartment*>{kept});
    EXPECT_EQ(rack->GetCompartmentForBox(ItemType::RareCardPack, true, true), nullptr);
    // Counting untyped and empty ones, every compartment of the rack qualifies.
    EXPECT_EQ(rack->GetCompartmentsForBox(ItemType::RareCardPack, false, false).size(), rack->GetCompartments().size());

    // A compartment holding a big box takes no small one; a full one takes none.
    Store(*kept, kPacks, 40, true);
    EXPECT_EQ(rack->GetCompartmentForBox(kPacks, false, true), nullptr);
    EXPECT_EQ(rack->GetCompartmentForBox(kPacks, true, true), kept);
    Store(*kept, kPacks, 40, true);
    EXPECT_EQ(rack->GetCompartmentForBox(kPacks, true, true), nullptr);

    // The registry asks usable shelves only.
    WarehouseShelf* other = Rack(12.0f);
    EXPECT_EQ(ShopObjectManager::GetWarehouseShelvesForBox(kPacks, false, false),
              (std::vector<WarehouseShelf*>{rack, other}));
    other->isMoving = true;
    EXPECT_EQ(ShopObjectManager::GetWarehouseShelvesForBox(kPacks, false, false), std::vector<WarehouseShelf*>{rack});
}

TEST_F(WarehouseTest, RemovingAShelfRenumbersTheOthersAndTheSavedNumbersOfTheirBoxes) {
    WarehouseShelf* first = Rack(6.0f);
    WarehouseShelf* second = Rack(9.0f);
    WarehouseShelf* third = Rack(12.0f);
    EXPECT_EQ(first->GetIndex(), 0);
    EXPECT_EQ(second->GetIndex(), 1);
    EXPECT_EQ(third->GetIndex(), 2);
    ItemPackagingBox* onSecond = Store(*second->GetCompartment(1), kPacks, 8);
    ItemPackagingBox* onThird = Store(*third->GetCompartment(4), kPacks, 9);
    EXPECT_EQ(onSecond->GetStoredShelfIndex(), 1);
    EXPECT_EQ(onThird->GetStoredShelfIndex(), 2);
    EXPECT_EQ(onThird->GetStoredCompartmentIndex(), 4);

    first->OnDestroyed();
    EXPECT_EQ(second->GetIndex(), 0);
    EXPECT_EQ(third->GetIndex(), 1);
    EXPECT_EQ(onSecond->GetStoredShelfIndex(), 0);
    EXPECT_EQ(onSecond->GetStoredCompartmentIndex(), 1);
    EXPECT_EQ(onThird->GetStoredShelfIndex(), 1);
    EXPECT_EQ(onThird->GetStoredCompartmentIndex(), 4);
    EXPECT_EQ(Registry().warehouseShelves.size(), 2u);
}

TEST_F(WarehouseTest, AStoredBoxIsUsableOnlyWhileItsShelfIs) {
    WarehouseShelf* rack = Rack();
    ItemPackagingBox* box = Store(*rack->GetCompartment(0), kPacks, 6);
    EXPECT_TRUE(box->IsUsable());
    EXPECT_EQ(RestockDeliveryManager::GetBoxesWithItems(true), std::vector<ItemPackagingBox*>{box});
    EXPECT_TRUE(RestockDeliveryManager::GetBoxesWithItems(false).empty()) << "stored boxes are left out";
    rack->isMoving = true;
    EXPECT_FALSE(box->IsUsable());
    EXPECT_TRUE(RestockDeliveryManager::GetBoxesWithItems(true).empty());
    rack->isMoving = false;
    rack->isBoxed = true;
    EXPECT_FALSE(box->IsUsable());
}

TEST_F(WarehouseTest, DestroyingAShelfReturnsTheItemsOfItsBoxesAndTakesTheBoxesAndLabelsAlong) {
    WarehouseShelf* rack = Rack();
    ItemPackagingBox* a = Store(*rack->GetCompartment(0), kPacks, 12);
    ItemPackagingBox* b = Store(*rack->GetCompartment(3), ItemType::RareCardPack, 7);
    ItemPackagingBox* loose = NewBox(kPacks, 3);
    std::vector<engine::Ref<ShopItem>> items;
    for (ItemPackagingBox* box : {a, b})
        for (const engine::Ref<ShopItem>& item : box->itemCompartment->items) items.push_back(item);
    const engine::Ref<ItemPackagingBox> boxA(a);
    const engine::Ref<engine::Transform> labelsA = a->companionObject;
    ASSERT_TRUE(labelsA);
    ASSERT_EQ(items.size(), 19u);

    rack->OnDestroyed();
    RunFrames(1);
    ShopItemPool* pool = ShopItemPool::Instance();
    engine::Transform* poolRoot = pool->poolRoot ? pool->poolRoot.Get() : &pool->transform();
    for (const engine::Ref<ShopItem>& item : items) {
        ASSERT_TRUE(item) << "items are pooled, never destroyed";
        EXPECT_FALSE(item->gameObject().activeSelf());
        EXPECT_EQ(item->transform().parent(), poolRoot);
    }
    EXPECT_FALSE(boxA);
    EXPECT_FALSE(labelsA) << "a stored box's labels go with it";
    EXPECT_EQ(RestockDeliveryManager::GetItemBoxes().size(), 1u);
    EXPECT_EQ(RestockDeliveryManager::GetItemBoxes().front().Get(), loose);
    EXPECT_TRUE(Registry().warehouseShelves.empty());
}
