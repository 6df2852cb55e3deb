// Customers saved and loaded through the game's own menus: a shop with
// customers in every state saved from the pause menu into slot 2, back to
// the title, slot 2 loaded from the slot list; and damaged or too many
// records in a slot.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "GameFlowFixture.h"
#include "agents/CustomerManager.h"
#include "agents/Shopper.h"
#include "checkout/CashCounter.h"
#include "core/FormatUtility.h"
#include "core/GameInfo.h"
#include "core/GameState.h"
#include "core/LobbyForm.h"
#include "core/PauseMenu.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "shop/ItemShelf.h"
#include "shop/ShelfCompartment.h"
#include "shop/ShopItem.h"

using engine::Vector3;

namespace {

// Sets up customers in chosen states, sends them through a save and a load, and compares what
// comes back. NewGame empties the shop and stops spawning, so the customers found later are the
// ones a test made. Customer and Carry then build them directly, without waiting for them to walk
// or shop. After a load the manager and its customers are new objects, so LoadSlotTwo fetches the
// manager again and Active lists the customers afresh. Both tests read that list by index, relying
// on customers coming back in the order of their records.
class CustomerSaveLoad : public GameFlowTest {
protected:
    void NewGame() {
        StartNewGameFromTitle();
        manager = CustomerManager::Existing();
        ASSERT_NE(manager, nullptr);
        // Spawning stops before the customers already present are sent away, so none can arrive in
        // between and be saved along with the test's own.
        manager->spawningDisabled = true;
        for (const engine::Ref<Shopper>& ref : manager->GetCustomers())
            if (Shopper* c = ref.Get(); c && c->isActive) c->Despawn();
        GameState::ShopLevel = 5;  // smell notes count from level 4
    }
    // Saves from the pause menu into slot 2, goes back to the title and
    // loads slot 2 from the slot list.
    void SaveAndLoadThroughTheMenus() {
        SaveIntoSlotAndLeave(2);
        // SaveIntoSlotAndLeave can fail fatally and merely return, so this stops the helper from
        // loading a slot that may not have been written.
        if (HasFatalFailure()) return;
        LoadSlotTwo();
    }
    void LoadSlotTwo() {
        LoadSlotFromTitle(2);
        manager = CustomerManager::Existing();
        ASSERT_NE(manager, nullptr);
        // The flag was set on the manager of the old scene; without setting it again, a fresh
        // arrival could upset the counts checked after the load.
        manager->spawningDisabled = true;
    }
    std::vector<Shopper*> Active() const {
        std::vector<Shopper*> out;
        for (const engine::Ref<Shopper>& ref : manager->GetCustomers())
            if (Shopper* c = ref.Get(); c && c->isActive) out.push_back(c);
        return out;
    }
    // A customer standing inside the shop in `state`.
    Shopper* Customer(CustomerState state, const Vector3& at) {
        Shopper* c = manager->ActivatePooledCustomer(false);
        EXPECT_NE(c, nullptr);
        c->transform().set_position(at);
        c->isInside = true;
        c->state = state;
        return c;
    }
    // Looked up on each call and not kept, so the same helper works on the shelf of the loaded
    // shop as well.
    static ShelfCompartment& FirstCompartment() {
        ItemShelf* shelf = ShopObjectManager::Instance()->itemShelves.front().Get();
        return *shelf->GetCompartments().front();
    }
    // Takes n items from the first compartment into the customer's bag at price.
    static void Carry(Shopper& c, int n, float price) {
        ShelfCompartment& from = FirstCompartment();
        for (int i = 0; i < n; ++i) {
            ShopItem* item = from.GetLastItem();
            ASSERT_NE(item, nullptr);
            from.RemoveItem(item);
            item->price = price;
            item->transform().SetParent(c.bagPoint.Get(), false);
            item->gameObject().SetActive(false);
            c.items.emplace_back(item);
        }
    }

    CustomerManager* manager = nullptr;
};

}  // namespace

// First compares the state written to the record for each row, then saves a shop with five
// customers and checks the three that return: one waiting to pay, one that has paid and one that
// smells.
TEST_F(CustomerSaveLoad, EveryStateRowOfTheMappingAndWhatComesBack) {
    NewGame();
    ShelfCompartment& c = FirstCompartment();
    // The type comes first, then the slot grid is rebuilt, and only then are items spawned into
    // it.
    c.SetItemType(ItemType::BasicCardPack);
    c.RebuildSlotGrid();
    c.SpawnItems(12, true);

    struct Row {
        CustomerState state, saved;
    };
    // Queue states fall back to WantToPay, so the customer queues anew. Walking to or taking from
    // a shelf, trading and ending a table game fall back to Idle, while PlayingAtTable is recorded
    // as it is.
    const Row rows[] = {
        {CustomerState::Idle, CustomerState::Idle},
        {CustomerState::WantToBuyItem, CustomerState::WantToBuyItem},
        {CustomerState::WalkToShelf, CustomerState::Idle},
        {CustomerState::TakingItemFromShelf, CustomerState::Idle},
        {CustomerState::WantToPay, CustomerState::WantToPay},
        {CustomerState::QueuingToPay, CustomerState::WantToPay},
        {CustomerState::ReadyToPay, CustomerState::WantToPay},
        {CustomerState::ExitingShop, CustomerState::ExitingShop},
        {CustomerState::ShopNotOpen, CustomerState::Idle},
        {CustomerState::WantToBuyCard, CustomerState::WantToBuyCard},
        {CustomerState::WalkToCardShelf, CustomerState::Idle},
        {CustomerState::WantToPlayGame, CustomerState::WantToPlayGame},
        {CustomerState::PlayingAtTable, CustomerState::PlayingAtTable},
        {CustomerState::EndingPlayTableGame, CustomerState::Idle},
        {CustomerState::WantToTradeCard, CustomerState::Idle},
        {CustomerState::WaitingToTradeCard, CustomerState::Idle},
    };
    std::vector<Shopper*> made;
    // No frame runs between this and CreateSaveData, so the customers cannot leave the state they
    // were given, even though they all stand on one spot.
    for (const Row& row : rows) made.push_back(Customer(row.state, {-2.0f, 0.0f, 5.0f}));
    for (size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(made[i]->CreateSaveData().state, rows[i].saved) << "state " << static_cast<int>(rows[i].state);
    // Cleared away so that none of the mapping customers ends up among the records counted after
    // the load.
    for (Shopper* s : made) s->Despawn();

    // The customers of the saved shop.
    Shopper* queueing = Customer(CustomerState::QueuingToPay, {-2.0f, 0.0f, 5.0f});
    Carry(*queueing, 3, 4.5f);
    // The bill as if all three packs were scanned, 3 x 4.50; it has to be back at zero after the
    // load.
    queueing->billTotal = 13.5f;
    queueing->AddReviewNote(ReviewType::ItemPrice, ItemType::BasicCardPack, 1, 30, false);
    Shopper* paid = Customer(CustomerState::Idle, {1.5f, 0.0f, 4.0f});
    Carry(*paid, 2, 4.0f);
    paid->hasPaid = true;
    paid->spent = 8.0f;
    Shopper* smelly = Customer(CustomerState::WantToBuyItem, {2.0f, 0.0f, 6.0f});
    smelly->MakeSmelly();
    // Written after MakeSmelly so that 7 is the level that gets saved, whatever that call sets.
    smelly->smellLevel = 7;
    Customer(CustomerState::ExitingShop, {0.0f, 0.0f, 7.0f});     // leaving: not saved
    Customer(CustomerState::PlayingAtTable, {0.0f, 0.0f, 3.0f});  // its table brings it back
    // Read after five packs have gone into bags, so it is the count the loaded shelf must show.
    const int stockBefore = c.GetItemCount();

    SaveAndLoadThroughTheMenus();
    RunFor(0.2f);  // the restore waits 0.02 s

    std::vector<Shopper*> back = Active();
    ASSERT_EQ(back.size(), 3u) << "the leaving and the seated customer are not among the records";
    int present = 0;
    // Counted from the customers themselves, so the check holds whether or not one has been
    // counted out since the load.
    for (const Shopper* c : back) present += c->countedOut ? 0 : 1;
    EXPECT_EQ(manager->customerCount, present) << "one place per customer not yet counted out";

    Shopper* q = back[0];
    EXPECT_FALSE(q->hasPaid);
    EXPECT_EQ(q->items.size(), 3u) << "its goods come back";
    for (const engine::Ref<ShopItem>& item : q->items) EXPECT_FLOAT_EQ(item->price, 4.5f);
    EXPECT_EQ(q->billTotal, 0.0f) << "an unpaid customer's goods are scanned again";
    ASSERT_EQ(q->reviewNotes.size(), 1u);
    EXPECT_EQ(q->reviewNotes[0].higherStarChance, 30);
    EXPECT_EQ(q->state, CustomerState::QueuingToPay) << "it comes back wanting to pay and joins the queue at once";
    EXPECT_NE(q->payCounter.Get(), nullptr);
    EXPECT_TRUE(q->isInside);

    Shopper* p = back[1];
    EXPECT_TRUE(p->hasPaid);
    EXPECT_TRUE(p->items.empty()) << "a paid customer's goods are not saved";
    ASSERT_NE(p->bagPoint.Get(), nullptr);
    EXPECT_TRUE(p->bagPoint->gameObject().activeSelf()) << "but it carries its bag";
    EXPECT_FLOAT_EQ(p->spent, 8.0f);
    // The position has a tolerance of 5 cm because 0.2 s of play has passed since the load and the
    // customer may have begun to move.
    EXPECT_NEAR(p->transform().position().x, 1.5f, 0.05f);
    EXPECT_NEAR(p->transform().position().z, 4.0f, 0.05f);

    Shopper* s = back[2];
    EXPECT_TRUE(s->isSmelly);
    EXPECT_EQ(s->smellLevel, 7);
    ASSERT_NE(s->stinkEffect.Get(), nullptr);
    EXPECT_TRUE(s->stinkEffect->activeSelf());
    // Exactly one entry shows that the smelly customer is listed again on load, and not twice.
    ASSERT_EQ(manager->GetSmellyCustomers().size(), 1u);
    EXPECT_EQ(manager->GetSmellyCustomers()[0].Get(), s);
    // The goods in the bags are made from the records. Taking them from the shelf again would
    // leave it three packs short.
    EXPECT_EQ(FirstCompartment().GetItemCount(), stockBefore) << "nothing taken twice from the shelf";
}

// Writes the records by hand, four more than the pool holds and several of them broken, and loads
// them through the title. Each one must still give a customer.
TEST_F(CustomerSaveLoad, MoreRecordsThanThePoolAndDamagedRecordsAreMended) {
    NewGame();
    const size_t pool = manager->GetCustomers().size();
    std::vector<CustomerSaveData> records;
    for (size_t i = 0; i < pool + 4; ++i) {
        CustomerSaveData r;
        r.state = CustomerState::Idle;
        r.isInside = true;
        // Spreads the customers from x = -2.0 to 0.7 in steps of 0.3, starting over after ten.
        r.position = SerializableVector3(-2.0f + 0.3f * static_cast<float>(i % 10), 0.0f, 5.0f);
        r.rotation = SerializableQuaternion(0.0f, 0.0f, 0.0f, 1.0f);
        records.push_back(r);
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    records[0].position = SerializableVector3(nan, 0.0f, 5.0f);
    records[1].position = SerializableVector3(9999.0f, 0.0f, 9999.0f);  // parked
    records[2].position = SerializableVector3(-2.0f, -30.0f, 5.0f);     // far below the floor
    // All four parts zero is not a rotation and cannot be normalised, so the load has to replace
    // it.
    records[3].rotation = SerializableQuaternion(0.0f, 0.0f, 0.0f, 0.0f);
    records[4].state = CustomerState::None;
    records[5].itemTypes = std::vector<ItemType>{ItemType::BasicCardPack, ItemType::BasicCardPack};
    records[5].itemPrices = std::vector<float>{3.0f};  // one price short
    records[7].countedOut = true;
    // Stored directly and not through the pause menu, which would record the customers in the shop
    // in place of these.
    GameState::SavedCustomers = records;
    ASSERT_TRUE(GameInfo::Ins->StoreGameInfo(2));

    builder->LoadGameScene(GameBuilder::kTitleScene, -1);
    RunFor(3.5f);
    LoadSlotTwo();
    RunFor(0.2f);

    std::vector<Shopper*> back = Active();
    ASSERT_EQ(back.size(), records.size()) << "the pool grows: nobody is lost";
    // One less than the records because record 7 is counted out; its customer is active all the
    // same, as the size check above shows.
    EXPECT_EQ(manager->customerCount, static_cast<int>(records.size()) - 1) << "a counted-out record holds no place";
    for (int i : {0, 1, 2}) {
        const Vector3 at = back[static_cast<size_t>(i)]->transform().position();
        // Each limit catches one of the records: isfinite the NaN, the 100 limit the parked 9999,
        // and the floor limit the height of -30.
        EXPECT_TRUE(std::isfinite(at.x) && std::fabs(at.x) < 100.0f && at.y > -1.0f && at.y < 1.0f)
            << "record " << i << " starts at its exit point: " << at.x << " " << at.y << " " << at.z;
    }
    const engine::Quaternion r3 = back[3]->transform().rotation();
    // A quaternion and its negative are the same rotation, so w may be 1 or -1.
    EXPECT_NEAR(std::fabs(r3.w), 1.0f, 1e-4f) << "a zero rotation becomes identity";
    EXPECT_NE(back[4]->state, CustomerState::None);
    // Two types but one price make a single pair; the second pack has no price and is dropped.
    EXPECT_EQ(back[5]->items.size(), 1u) << "parallel lists are read to the shorter length";
    // A record read straight onto a customer: an item type the game has no
    // look for is skipped (the save layer already refuses such values).
    CustomerSaveData odd = records[8];
    odd.itemTypes = std::vector<ItemType>{static_cast<ItemType>(900), ItemType::BasicCardPack};
    odd.itemPrices = std::vector<float>{1.0f, 2.0f};
    Shopper* extra = manager->ActivatePooledCustomer(false);
    ASSERT_NE(extra, nullptr);
    extra->LoadFromSaveData(odd);
    // The unknown type comes first in the list, so finding the pack shows that reading goes on
    // after the skipped entry.
    ASSERT_EQ(extra->items.size(), 1u) << "an item type without a look is skipped";
    EXPECT_EQ(extra->items[0]->itemType, ItemType::BasicCardPack);
    // Mending damaged records must not be logged as an error.
    EXPECT_EQ(log().CountLevel(engine::LogLevel::Error), 0) << log().Dump();
    // (a NaN position may already be mended by the save layer itself)
    EXPECT_GE(log().Count("starts at its exit point"), 2);
}
