// Item shelves: compartments and labels made at Init, the stock queries,
// the compartment searches, the customer's pick of a compartment and the
// refill from saved records.
#include <gtest/gtest.h>

#include <vector>

#include "ShopFloorFixture.h"

namespace {

class ItemShelfTest : public ShopFloorTest {
protected:
    // The base fixture has to be set up before Spawn is used. A failed ASSERT here keeps the test
    // body from running, so the tests can use the shelf and the indices 0 to 7 without checking
    // them again.
    void SetUp() override {
        ShopFloorTest::SetUp();
        shelf = Spawn<ItemShelf>(ObjectType::Shelf);
        ASSERT_NE(shelf, nullptr);
        ASSERT_EQ(shelf->GetCompartments().size(), 8u);
    }
    ShelfCompartment* C(size_t n) const { return CompartmentAt(*shelf, n); }

    ItemShelf* shelf = nullptr;
};

}  // namespace

TEST_F(ItemShelfTest, InitBindsEveryCompartmentAndMakesOneHiddenDisplayPerLabel) {
    EXPECT_EQ(shelf->priceTagDisplays.size(), 8u);
    ASSERT_TRUE(shelf->companionObject);
    for (size_t n = 0; n < 8; ++n) {
        ShelfCompartment* c = C(n);
        EXPECT_EQ(c->ownerShelf.Get(), shelf);
        ShelfPriceTag* tag = c->priceTags.front().Get();
        EXPECT_EQ(tag->compartment.Get(), c);
        ASSERT_TRUE(tag->display);
        // The displays hang under the companion object, not under the shelf, so the shelf has to
        // destroy that holder itself when it goes.
        EXPECT_EQ(tag->display->transform().parent(), shelf->companionObject.Get());
        // The compartments have no item type yet, and their labels stay hidden.
        EXPECT_FALSE(tag->gameObject().activeSelf());
        EXPECT_NEAR(c->standPoint->position().y, 0.0f, 1e-6f);
    }
    // Compartments come row by row: the first row is the lowest.
    EXPECT_LT(C(0)->transform().position().y, C(2)->transform().position().y);

    ItemShelf* personal = Spawn<ItemShelf>(ObjectType::PersonalShelfA, {5, 0, 0});
    EXPECT_TRUE(personal->noPriceTags);
    EXPECT_TRUE(personal->priceTagDisplays.empty());
    for (const auto& c : personal->GetCompartments()) {
        EXPECT_TRUE(c->noPriceTags);
        // Filling gives the compartment a type, so the label check below covers a stocked
        // compartment and not just an empty one.
        Fill(*c, ItemType::BasicCardPack, 2);
        EXPECT_FALSE(c->priceTags.front()->gameObject().activeSelf()) << "no labels even when typed";
    }
}

TEST_F(ItemShelfTest, StockQueries) {
    EXPECT_FALSE(shelf->HasAnyItem());
    EXPECT_TRUE(shelf->HasFreeCompartment());
    EXPECT_TRUE(shelf->HasAnyItemType({})) << "an empty list matches even an empty shelf";
    EXPECT_FALSE(shelf->HasAnyItemType({ItemType::RareCardPack}));

    // A type without stock is enough for HasAnyItemType, while HasAnyItem asks for real items; the
    // two checks below hold the queries apart.
    C(2)->AssignItemType(ItemType::RareCardPack);  // typed, no stock
    EXPECT_TRUE(shelf->HasAnyItemType({ItemType::Deodorant, ItemType::RareCardPack}));
    EXPECT_FALSE(shelf->HasAnyItem());
    Fill(*C(5), ItemType::BasicCardPack, 1);
    EXPECT_TRUE(shelf->HasAnyItem());

    for (size_t n = 0; n < 8; ++n) Fill(*C(n), ItemType::BasicCardBox, 8);  // 8 fills a (2, 2, 1) grid
    EXPECT_FALSE(shelf->HasFreeCompartment());
    // Seven of eight items remain, yet the compartment counts as free again: free means room for
    // one more item, not empty.
    C(7)->TakeItem(true)->ReturnToPool();
    EXPECT_TRUE(shelf->HasFreeCompartment());
}

TEST_F(ItemShelfTest, CompartmentSearchPrefersTheFirstUntypedOrEmptyOneUnlessAskedForTheTypeOnly) {
    C(0)->AssignItemType(ItemType::Deodorant);  // empty, typed Y
    Fill(*C(1), ItemType::BasicCardPack, 32);   // X, full
    Fill(*C(2), ItemType::BasicCardPack, 4);    // X with room
    Fill(*C(3), ItemType::RareCardPack, 1);     // another type, stocked
    Fill(*C(4), ItemType::BasicCardPack, 1);    // X with room

    // Compartment 0 is typed for something else but empty, so it may be given the new type. With
    // the flag set, the next line passes over it and over the full compartment 1, and stops at 2.
    EXPECT_EQ(shelf->GetCompartmentForItem(ItemType::BasicCardPack, false), C(0));
    EXPECT_EQ(shelf->GetCompartmentForItem(ItemType::BasicCardPack, true), C(2));
    const std::vector<ShelfCompartment*> typeOnly = shelf->GetCompartmentsForItem(ItemType::BasicCardPack, true);
    EXPECT_EQ(typeOnly, (std::vector<ShelfCompartment*>{C(2), C(4)}));
    const std::vector<ShelfCompartment*> any = shelf->GetCompartmentsForItem(ItemType::BasicCardPack, false);
    // Left out are 1, which is full, and 3, which holds stock of another type. Compartments 5 to 7
    // are untyped and so qualify.
    EXPECT_EQ(any, (std::vector<ShelfCompartment*>{C(0), C(2), C(4), C(5), C(6), C(7)}));
    EXPECT_EQ(shelf->GetCompartmentForItem(ItemType::EpicCardPack, true), nullptr);
}

TEST_F(ItemShelfTest, CustomersPickAStockedWantedCompartmentElseAnyCompartment) {
    Fill(*C(1), ItemType::BasicCardPack, 3);
    Fill(*C(4), ItemType::RareCardPack, 3);
    Fill(*C(6), ItemType::BasicCardPack, 3);
    C(3)->AssignItemType(ItemType::EpicCardPack);  // wanted but empty: not a candidate

    // The scripted number is an index into the candidate list, not a compartment number.
    // Compartments 1 and 6 hold a wanted type, so index 1 gives compartment 6.
    ScriptInts({1});
    EXPECT_EQ(shelf->PickCompartmentToBuyFrom({ItemType::BasicCardPack, ItemType::EpicCardPack}), C(6));
    // An empty wish list accepts each stocked type: the candidates are 1, 4 and 6, and index 2
    // gives 6.
    ScriptInts({2});
    EXPECT_EQ(shelf->PickCompartmentToBuyFrom({}), C(6)) << "any stocked compartment: 1, 4, 6";
    // With no wanted type in stock the draw falls back to the whole shelf, where index 3 is
    // compartment 3, although it is empty. A caller has to be ready for a compartment without
    // stock.
    ScriptInts({3});
    EXPECT_EQ(shelf->PickCompartmentToBuyFrom({ItemType::Deodorant}), C(3)) << "nothing wanted in stock: any of 8";
}

TEST_F(ItemShelfTest, LoadingRefillsWhatMatchesAndRefusesUnknownTypes) {
    // Ten records for eight compartments: the last two have nowhere to go and must be ignored
    // without reading past the compartments.
    std::vector<CompartmentSaveData> saved(10);
    saved[0] = {ItemType::BasicCardPack, 5};
    saved[1] = {ItemType::BasicCardBox, 50};  // more than the 8 that fit
    saved[2] = {static_cast<ItemType>(500), 3};
    saved[3] = {ItemType::None, 0};
    // A negative count still assigns the type but adds no items.
    saved[4] = {ItemType::Deodorant, -2};
    for (size_t n = 5; n < saved.size(); ++n) saved[n] = {ItemType::RareCardPack, 1};
    shelf->LoadCompartments(saved);

    EXPECT_EQ(C(0)->GetItemCount(), 5);
    EXPECT_EQ(C(1)->GetItemCount(), 8);
    EXPECT_EQ(C(2)->GetItemType(), ItemType::None);
    EXPECT_EQ(C(2)->GetItemCount(), 0);
    // The one error belongs to the unknown type in record 2. The oversized count, the negative
    // count and the surplus records are handled without an error.
    EXPECT_EQ(log().CountLevel(engine::LogLevel::Error), 1) << log().Dump();
    EXPECT_EQ(C(3)->GetItemCount(), 0);
    EXPECT_EQ(C(4)->GetItemType(), ItemType::Deodorant);
    EXPECT_EQ(C(4)->GetItemCount(), 0);
    for (size_t n = 5; n < 8; ++n) EXPECT_EQ(C(n)->GetItemCount(), 1);

    // Fewer records than compartments fill what they cover.
    ItemShelf* other = Spawn<ItemShelf>(ObjectType::ShelfSmall, {4, 0, 0});
    other->LoadCompartments({{ItemType::BasicCardPack, 2}});
    EXPECT_EQ(CompartmentAt(*other, 0)->GetItemCount(), 2);
    EXPECT_EQ(CompartmentAt(*other, 1)->GetItemCount(), 0);
}

TEST_F(ItemShelfTest, DestroyingTheShelfReturnsItsItemsAndDestroysItsLabels) {
    Fill(*C(0), ItemType::BasicCardPack, 6);
    // The references are copied first, because the shelf's own list cannot be relied on once the
    // shelf is destroyed.
    std::vector<engine::Ref<ShopItem>> items = C(0)->items;
    // A Ref turns false when its object is gone, which is how the destruction of the labels'
    // holder is seen after the next frame.
    engine::Ref<engine::Transform> holder = shelf->companionObject;
    shelf->OnDestroyed();
    RunFrames(1);
    EXPECT_FALSE(holder);
    for (const auto& item : items) {
        ASSERT_TRUE(item) << "items outlive their shelf";
        EXPECT_FALSE(item->gameObject().activeSelf());
        // Being inactive is not enough: an item still parented under the shelf would be destroyed
        // together with it, so it has to hang under the pool root.
        EXPECT_EQ(item->transform().parent(), ShopItemPool::Instance()->poolRoot.Get());
    }
    EXPECT_TRUE(Registry().itemShelves.empty());
}
