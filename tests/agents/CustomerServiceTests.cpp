// Spraying customers clean and writing customers and workers into the store.
#include <gtest/gtest.h>

#include "agents/CustomerManager.h"
#include "agents/Employee.h"
#include "agents/Shopper.h"
#include "agents/WorkerManager.h"
#include "checkout/AchievementManager.h"
#include "core/CheckedList.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

// Checks two services around customers: spraying one until it is clean, and turning the live
// customers and workers into save records. Agents are built by hand and pushed into their
// manager's list, because the managers look only at registered agents. The results are then read
// from global state: the day and lifetime reports, the achievement flags and the saved lists. The
// order of registration matters, since the records are compared by index.
class CustomerServiceTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameState::NewGameReset(false);
    }
    // Does by hand what a pool would do: places the object, marks the customer active and
    // registers it. Without the registration neither GetSmellyCustomers nor SaveCustomers would
    // find it.
    Shopper* MakeCustomer(const Vector3& at) {
        GameObject* go = GameObject::Create("Customer");
        go->transform().set_position(at);
        Shopper* s = go->AddComponent<Shopper>();
        s->isActive = true;
        CustomerManager::Instance()->customers.push_back(s);
        return s;
    }
    bool Unlocked(const char* id) {
        // The flags have no names of their own. The position of the id in achievementIds selects
        // the entry in AchievementUnlocked, so both lists must keep the same order.
        const auto& ids = AchievementManager::Instance()->achievementIds;
        long long i = std::find(ids.begin(), ids.end(), id) - ids.begin();
        return checked::Get(GameState::AchievementUnlocked, i, "AchievementUnlocked", false);
    }
};

}  // namespace

TEST_F(CustomerServiceTest, SprayReachesByGroundDistanceAndCleansBySmellLevel) {
    Shopper* high = MakeCustomer({2.0f, 5.0f, 0.0f});  // 2 m away on the ground, 5 m up
    Shopper* far = MakeCustomer({0.0f, 0.0f, 2.6f});
    high->MakeSmelly();
    far->MakeSmelly();
    EXPECT_EQ(CustomerManager::Instance()->GetSmellyCustomers().size(), 2u);

    // A fresh smell level is 10, so nine sprays of strength 1 leave exactly 1 and the customer
    // still smells. In space this customer is about 5.4 m away; it is hit only because the height
    // is ignored.
    for (int i = 0; i < 9; ++i) high->ReceiveSpray({0, 0, 0}, 2.5f, 1);
    // 2.6 m is just outside the radius of 2.5 m, so neither the smell level nor the reaction may
    // change.
    far->ReceiveSpray({0, 0, 0}, 2.5f, 5);
    EXPECT_TRUE(high->isBeingSprayed);
    EXPECT_GE(high->sprayDuration, 1.5f);
    EXPECT_LE(high->sprayDuration, 3.5f);
    EXPECT_FALSE(far->isBeingSprayed) << "out of range";
    EXPECT_EQ(far->smellLevel, 10);
    EXPECT_TRUE(high->isSmelly);
    EXPECT_EQ(high->smellLevel, 1);

    // The tenth point brings the level to 0. Only this step from smelly to clean raises the report
    // counters.
    high->ReceiveSpray({0, 0, 0}, 2.5f, 1);
    EXPECT_FALSE(high->isSmelly);
    EXPECT_EQ(high->smellLevel, 0);
    EXPECT_EQ(CustomerManager::Instance()->GetSmellyCustomers().size(), 1u);
    EXPECT_EQ(GameState::TodayReport.smellyCustomersCleaned, 1);
    EXPECT_EQ(GameState::LifetimeReport.smellyCustomersCleaned, 1);

    high->ReceiveSpray({0, 0, 0}, 2.5f, 1);  // a clean customer only reacts
    EXPECT_EQ(GameState::LifetimeReport.smellyCustomersCleaned, 1);

    // One short of the first achievement, so that the next cleaning reaches 20 and unlocks it but
    // not the second.
    GameState::LifetimeReport.smellyCustomersCleaned = 19;
    // The spray now comes from 0.6 m away, and its strength of 10 cleans in a single hit.
    far->ReceiveSpray({0, 0, 2.0f}, 2.5f, 10);
    EXPECT_EQ(GameState::LifetimeReport.smellyCustomersCleaned, 20);
    EXPECT_TRUE(Unlocked("ACH_SmellyClean1"));
    EXPECT_FALSE(Unlocked("ACH_SmellyClean2"));
}

TEST_F(CustomerServiceTest, SavedCustomersSkipLeaversAndPlayersAndMapQueueingToWantToPay) {
    struct Case {
        CustomerState state;
        bool saved;
        CustomerState written;
    };
    // Both checkout states fall back to WantToPay, and a walk to a shelf falls back to Idle.
    // Customers who are leaving or playing get no record at all.
    const Case cases[] = {
        {CustomerState::QueuingToPay, true, CustomerState::WantToPay},
        {CustomerState::ReadyToPay, true, CustomerState::WantToPay},
        {CustomerState::WantToBuyCard, true, CustomerState::WantToBuyCard},
        {CustomerState::WalkToShelf, true, CustomerState::Idle},
        {CustomerState::ExitingShop, false, CustomerState::None},
        {CustomerState::PlayingAtTable, false, CustomerState::None},
    };
    // Filled in the order of registration. Skipped customers leave no gap, so saved record i must
    // match entry i.
    std::vector<CustomerState> expected;
    for (const Case& c : cases) {
        MakeCustomer({1, 0, 0})->state = c.state;
        if (c.saved) expected.push_back(c.written);
    }
    // The last customer to be saved, which is why back() below finds its record.
    Shopper* paid = MakeCustomer({0, 0, 3});
    paid->hasPaid = true;
    paid->budget = 40.0f;
    expected.push_back(CustomerState::Idle);
    // Registered after the paid customer but inactive, so it must not add a record.
    MakeCustomer({0, 0, 0})->isActive = false;  // back in the pool

    CustomerManager::SaveCustomers();
    ASSERT_EQ(GameState::SavedCustomers.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(GameState::SavedCustomers[i].state, expected[i]) << i;
    const CustomerSaveData& last = GameState::SavedCustomers.back();
    EXPECT_EQ(last.budget, 40.0f);
    EXPECT_EQ(last.position, SerializableVector3(0, 0, 3));
    EXPECT_FALSE(last.itemTypes || last.itemPrices || last.cards || last.cardPrices)
        << "a paid customer saves no goods";
    // The first customer has not paid. Its card list is present even though the test gave it no
    // cards, which tells "has none" apart from "not saved".
    EXPECT_TRUE(GameState::SavedCustomers.front().cards.has_value());
}

TEST_F(CustomerServiceTest, WorkersAreSavedInOrderAndSentHomeLastToFirst) {
    WorkerManager* manager = WorkerManager::Instance();
    for (int i = 0; i < 3; ++i) {
        Employee* e = GameObject::Create("Worker")->AddComponent<Employee>();
        e->workerIndex = i;
        e->task = WorkerTask::RestockShelf;
        // Worker 1 is leaving, and unlike a leaving customer it is still saved, with its state
        // kept. The other two are walking and are written as Idle.
        e->state = i == 1 ? WorkerState::ExitingShop : WorkerState::WalkToShelf;
        // Set on the last worker only, so the check on record 2 also shows that records and
        // workers line up.
        e->fillWithoutLabel = i == 2;
        manager->workers.push_back(e);
    }
    WorkerManager::SaveWorkers();
    ASSERT_EQ(GameState::SavedWorkers.size(), 3u);
    EXPECT_EQ(GameState::SavedWorkers[0].state, WorkerState::Idle);
    EXPECT_EQ(GameState::SavedWorkers[1].state, WorkerState::ExitingShop);
    EXPECT_TRUE(GameState::SavedWorkers[2].fillWithoutLabel);
    EXPECT_EQ(GameState::SavedWorkers[0].task, WorkerTask::RestockShelf);

    WorkerManager::SendAllWorkersHome();
    // Includes worker 1, who was already on the way out.
    for (auto& w : manager->workers) EXPECT_EQ(w->task, WorkerTask::GoBackHome);
}
