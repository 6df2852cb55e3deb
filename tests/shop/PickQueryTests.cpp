// The registry's pick queries: counters for payment, trades and workers,
// shelves and card shelves for customers, play tables, and the shelf lists
// workers restock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShopFloorFixture.h"
#include "agents/Employee.h"
#include "cards/Card3dObject.h"
#include "cards/CardShelf.h"
#include "cards/PlayTable.h"
#include "checkout/CashCounter.h"

using engine::GameObject;

namespace {

// Fixture for the pick queries of ShopObjectManager. Tests place real objects on the floor, set
// their state fields directly and compare the returned pointer. Where a pick draws random numbers,
// ScriptInts fixes the draws beforehand, so a draw of 0 or 1 names a position in the list the
// query has built.
class PickTest : public ShopFloorTest {
protected:
    // The case tables fill this by position, as in C{true, false, 3}, so the order of the fields
    // is part of every row. The defaults describe an unmanned, usable counter with no queue.
    struct CounterSetup {
        bool player = false;
        bool worker = false;
        int queue = 0;
        bool canCheckout = true;
        bool usable = true;
    };
    // The result keeps the order of the setups, so an index in a case table means the same counter
    // here. Counters stand 3 m apart along x.
    std::vector<CashCounter*> Counters(const std::vector<CounterSetup>& setups) {
        std::vector<CashCounter*> made;
        float x = 0.0f;
        for (const CounterSetup& s : setups) {
            CashCounter* c = Spawn<CashCounter>(ObjectType::CashCounter, {x, 0, 0});
            x += 3.0f;
            c->isPlayerManning = s.player;
            c->isWorkerManning = s.worker;
            // The list and the count are kept equal. The entries all point at the counter's own
            // transform, as only their number matters here.
            for (int q = 0; q < s.queue; ++q) c->queueSpots.emplace_back(&c->transform());
            c->queueSpotCount = s.queue;
            c->SetCanCheckout(s.canCheckout);
            c->isBusy = !s.usable;
            made.push_back(c);
        }
        return made;
    }
    // Null is not in the list and so gives -1, the value the table uses for no pick.
    static int IndexOf(const std::vector<CashCounter*>& list, const CashCounter* c) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == c) return static_cast<int>(i);
        return -1;
    }
};

}  // namespace

// Rows differ in one respect each, so a failing row points at the rule that changed. The order
// tested is a player's counter with a short queue, then the shortest manned queue, then a random
// draw.
TEST_F(PickTest, CounterForPaymentFollowsItsRulesInOrder) {
    using C = CounterSetup;
    struct Case {
        const char* what;
        std::vector<CounterSetup> counters;
        std::vector<int> script;  // the random fallback's draw
        int expected;             // -1: none
    };
    // The player's counter wins outright with 1 in its queue but not with 2. After that only
    // manned counters compete: of queues 5, 0 (unmanned) and 3, the 3 wins. The fallback's draw
    // counts only counters that can check out: in the "checkout off" row counter 0 is left out, so
    // draw 0 gives counter 1.
    const std::vector<Case> cases = {
        {"player counter with a short queue first", {C{false, true, 0}, C{true, false, 1}}, {}, 1},
        {"player queue 2, worker queue 1: the worker's", {C{true, false, 2}, C{false, true, 1}}, {}, 1},
        {"both queues 3: the earlier", {C{true, false, 3}, C{false, true, 3}}, {}, 0},
        {"shortest manned queue", {C{true, false, 5}, C{false, false, 0}, C{false, true, 3}}, {}, 2},
        {"queues of 100 or more do not count", {C{true, false, 100}, C{false, false, 0}}, {1}, 1},
        {"random fallback may pick a manned counter", {C{true, false, 100}, C{false, false, 0}}, {0}, 0},
        {"only an unmanned counter", {C{false, false, 7}}, {0}, 0},
        {"checkout off is never offered", {C{true, false, 0, false}, C{false, false, 4}}, {0}, 1},
        {"an unusable counter is skipped", {C{true, false, 0, true, false}, C{false, true, 1}}, {}, 1},
        {"nothing can check out", {C{true, false, 0, false}, C{false, false, 0, false}}, {}, -1},
        {"no counter", {}, {}, -1},
    };
    for (const Case& k : cases) {
        // Counters left from the case before could otherwise be picked, and IndexOf would report
        // them as -1.
        ShopObjectManager::DestroyAllObjects();
        RunFrames(1);
        const std::vector<CashCounter*> counters = Counters(k.counters);
        ScriptInts(k.script);
        EXPECT_EQ(IndexOf(counters, ShopObjectManager::PickCounterForPayment()), k.expected) << k.what;
    }
}

TEST_F(PickTest, CountersForTradesAndWorkersAndTheQueueTest) {
    // By index: manned by the player, manned by a worker, plain, checkout off, plain. Once c[2]
    // has an assigned worker, c[4] is the only one with nothing against it.
    std::vector<CashCounter*> c = Counters({{true}, {false, true}, {}, {false, false, 0, false}, {}});
    GameObject* worker = GameObject::Create("Worker");
    c[2]->assignedWorker = worker->AddComponent<Employee>();
    EXPECT_EQ(ShopObjectManager::FindCounterForWorker(), c[4]);

    // One obstacle each for the first three. c[3] and c[4] both remain open to a trade, and the
    // earlier one is expected.
    c[0]->SetCanTradeCard(false);
    c[1]->m_IsCustomerTradingCard = true;
    c[2]->isBusy = true;
    EXPECT_EQ(ShopObjectManager::FindCounterForTrade(), c[3]) << "checkout off does not matter for trades";

    EXPECT_FALSE(ShopObjectManager::AnyCustomerQueuing());
    // queueSpotCount stays 0 here, so the answer has to come from the list itself.
    c[2]->queueSpots.emplace_back(&c[2]->transform());  // unusable counters count too
    EXPECT_TRUE(ShopObjectManager::AnyCustomerQueuing());
}

// A is the shelves that have stock and carry a wanted type, B every shelf for sale, here stocked
// and then empty. A roll below 80 plus the offset takes A, so with offset 50 even 99 does.
TEST_F(PickTest, ShelfForACustomerPrefersStockedWantedShelves) {
    ItemShelf* stocked = Spawn<ItemShelf>(ObjectType::Shelf, {0, 0, 0});
    ItemShelf* empty = Spawn<ItemShelf>(ObjectType::Shelf, {3, 0, 0});
    ItemShelf* personal = Spawn<ItemShelf>(ObjectType::PersonalShelfA, {6, 0, 0});
    ItemShelf* moving = Spawn<ItemShelf>(ObjectType::Shelf, {9, 0, 0});
    Fill(*CompartmentAt(*stocked, 0), ItemType::BasicCardPack, 4);
    // Stock and wanted type sit in different compartments, yet the shelf counts for A.
    CompartmentAt(*stocked, 1)->AssignItemType(ItemType::RareCardPack);  // wanted type, no stock there
    // This shelf and the moving one really hold the wanted type, so only being personal or being
    // moved can keep them out.
    Fill(*CompartmentAt(*personal, 0), ItemType::RareCardPack, 4);
    Fill(*CompartmentAt(*moving, 0), ItemType::RareCardPack, 4);
    moving->isMovable = true;
    moving->StartMoving();

    struct Case {
        const char* what;
        std::vector<ItemType> wanted;
        int offset;
        std::vector<int> script;  // roll, then the choice
        ItemShelf* expected;
    };
    // In the last row A is empty, but the roll is still drawn: the 0 is used up by it and the 1
    // chooses from B.
    const std::vector<Case> cases = {
        {"roll 79 takes A", {ItemType::RareCardPack}, 0, {79, 0}, stocked},
        {"roll 80 takes B", {ItemType::RareCardPack}, 0, {80, 1}, empty},
        {"roll 80 may still land on A's shelf in B", {}, 0, {80, 0}, stocked},
        {"offset 50 always takes A", {ItemType::RareCardPack}, 50, {99, 0}, stocked},
        {"nothing wanted anywhere: B", {ItemType::Deodorant}, 50, {0, 1}, empty},
    };
    for (const Case& k : cases) {
        ScriptInts(k.script);
        EXPECT_EQ(ShopObjectManager::PickShelfForCustomer(k.wanted, k.offset, false), k.expected) << k.what;
    }

    // With true, only shelves with a compartment already assigned to the type are listed; with
    // false, the unassigned empty shelf comes too.
    const std::vector<ItemShelf*> forRare = ShopObjectManager::GetShelvesForItem(ItemType::RareCardPack, true);
    EXPECT_EQ(forRare, (std::vector<ItemShelf*>{stocked})) << "not the personal or the moving shelf";
    EXPECT_EQ(ShopObjectManager::GetShelvesForItem(ItemType::RareCardPack, false),
              (std::vector<ItemShelf*>{stocked, empty}));

    // The personal and the moving shelf are still there, and neither may serve as a last resort.
    stocked->OnDestroyed();
    empty->OnDestroyed();
    EXPECT_EQ(ShopObjectManager::PickShelfForCustomer({}, 0, true), nullptr) << "no shelf for sale";
}

TEST_F(PickTest, CardShelfForACustomerPrefersShelvesShowingACard) {
    CardShelf* bare = Spawn<CardShelf>(ObjectType::CardShelf, {0, 0, 0});
    CardShelf* showing = Spawn<CardShelf>(ObjectType::CardShelf, {3, 0, 0});
    CardShelf* privateShelf = Spawn<CardShelf>(ObjectType::CardShelf, {6, 0, 0});
    privateShelf->noPriceTags = true;
    ScriptInts({0});
    EXPECT_EQ(ShopObjectManager::PickCardShelfForCustomer(), bare) << "no card anywhere: a shelf of B";

    Card3dObject* card = Spawn<Card3dObject>(ObjectType::Card3d);
    // A card in any slot should do, so it goes in the fourth, not the first. The same card is
    // listed on the private shelf, leaving noPriceTags as the only reason to pass that one over.
    showing->slots[3]->cards.push_back(card);
    privateShelf->slots[0]->cards.push_back(card);
    // Draw 0 is showing in A but bare in B, so the two results tell which list was used on either
    // side of the 79/80 boundary.
    ScriptInts({79, 0});
    EXPECT_EQ(ShopObjectManager::PickCardShelfForCustomer(), showing);
    ScriptInts({80, 0});
    EXPECT_EQ(ShopObjectManager::PickCardShelfForCustomer(), bare);
    showing->isBusy = true;
    bare->isBusy = true;
    EXPECT_EQ(ShopObjectManager::PickCardShelfForCustomer(), nullptr);
}

TEST_F(PickTest, PlayTablesForCustomersAndTheNextDayReset) {
    PlayTable* waiting = Spawn<PlayTable>(ObjectType::PlayTable, {0, 0, 0});
    PlayTable* emptyTable = Spawn<PlayTable>(ObjectType::PlayTable, {3, 0, 0});
    PlayTable* full = Spawn<PlayTable>(ObjectType::PlayTable, {6, 0, 0});
    // One of two seats taken means a player is waiting; both taken, as on the full table, does
    // not.
    waiting->seatTaken = {true, false};
    waiting->seatBooked = {true, false};
    full->seatTaken = {true, true};
    full->seatQueued = {true, true};

    EXPECT_TRUE(ShopObjectManager::AnyTableWithPlayerWaiting());
    // A roll of 99 would take the wider list, but the argument true limits the pick to tables with
    // a player waiting.
    ScriptInts({99, 0});
    EXPECT_EQ(ShopObjectManager::PickPlayTableForCustomer(true), waiting);
    ScriptInts({80, 1});
    EXPECT_EQ(ShopObjectManager::PickPlayTableForCustomer(false), emptyTable);
    ScriptInts({79, 0});
    EXPECT_EQ(ShopObjectManager::PickPlayTableForCustomer(false), waiting);

    waiting->isBusy = true;
    EXPECT_FALSE(ShopObjectManager::AnyTableWithPlayerWaiting());
    EXPECT_EQ(ShopObjectManager::PickPlayTableForCustomer(true), nullptr)
        << "an empty table never counts as one with a player waiting";

    for (PlayTable* t : {waiting, emptyTable, full}) t->isPlaying = true;
    ShopObjectManager::ResetPlayTablesForNextDay();
    for (PlayTable* t : {waiting, emptyTable, full}) {
        EXPECT_FALSE(t->IsGameRunning());
        // The comparison covers the length too: two cleared flags per table, including the busy
        // one and the one whose seats were never set here.
        EXPECT_EQ(t->GetSeatTakenFlags(), (std::vector<bool>{false, false}));
    }
}
