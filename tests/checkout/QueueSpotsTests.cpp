// The queue at a counter: spots handed out from the start point, moving up
// after the front customer (poses and the walk-up one after another), and a
// customer at the back switching to a counter the registry prefers.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "CounterFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Random.h"
#include "shop/ShopItem.h"

using namespace engine;

namespace {

class QueueSpots : public CounterTest {
protected:
    Shopper* Queued(const char* name) {
        auto* s = GameObject::Create(name)->AddComponent<Shopper>();
        s->isActive = true;
        s->items.emplace_back(GameObject::Create(std::string(name) + "Item")->AddComponent<ShopItem>());
        s->payCounter = counter;
        return s;
    }
};

}  // namespace

TEST_F(QueueSpots, TheQueueMovesUpOneSpotAndTheCustomersWalkUpOneAfterAnother) {
    std::vector<Transform*> spots;
    std::vector<Shopper*> customers;
    for (const char* name : {"A", "B", "C"}) {
        spots.push_back(counter->AddQueueSpot());
        ASSERT_NE(spots.back(), nullptr);
        customers.push_back(Queued(name));
        customers.back()->target = spots.back();
        counter->AddQueuedCustomer(customers.back());
    }
    EXPECT_LT(Distance(spots[0]->position(), counter->queueStartPoint->position()), 1e-5f);
    EXPECT_NEAR(Distance(spots[1]->position(), spots[0]->position()), 1.0f, 1e-4f) << "one metre apart";
    EXPECT_TRUE(counter->IsFirstInQueue(customers[0]));
    EXPECT_TRUE(counter->IsLastInQueue(customers[2]));
    const Vector3 firstPose = spots[0]->position(), secondPose = spots[1]->position();

    // The front customer leaves; the walk-up step is 0.3 s.
    auto scripted = std::make_unique<ScriptedRandom>();
    for (int i = 0; i < 4; ++i) scripted->PushFloat(0.3f);
    Random::SetSource(std::move(scripted));
    for (Shopper* s : customers) s->arrived = true;
    counter->RemoveQueuedCustomer(customers[0]);
    counter->AdvanceQueue();
    EXPECT_EQ(counter->GetQueueLength(), 2);
    EXPECT_EQ(counter->GetQueueSpotCount(), 2);
    EXPECT_FALSE(spots[0]->gameObject().activeSelf()) << "the front marker goes back to the pool";
    EXPECT_LT(Distance(spots[1]->position(), firstPose), 1e-5f) << "each spot takes the pose ahead";
    EXPECT_LT(Distance(spots[2]->position(), secondPose), 1e-5f);
    EXPECT_TRUE(counter->IsAtQueueStart(customers[1]->target->position()));
    EXPECT_FALSE(customers[1]->arrived) << "the new front walks at once";
    EXPECT_TRUE(customers[2]->arrived);
    RunFor(0.2f);
    EXPECT_TRUE(customers[2]->arrived) << "the next one waits its turn";
    RunFor(0.25f);
    EXPECT_FALSE(customers[2]->arrived);

    // Freed spots are handed out again.
    counter->RemoveLastQueueSpot();
    EXPECT_EQ(counter->GetQueueLength(), 1);
    EXPECT_NE(counter->AddQueueSpot(), nullptr);
}

TEST_F(QueueSpots, TheLastOfTwoInAQueueSwitchesToTheCounterTheRegistryPrefers) {
    CashCounter* other = Spawn<CashCounter>(ObjectType::CashCounter, {6.0f, 0.0f, 0.0f});
    RunFrames(1);
    Shopper* front = Queued("Front");
    Shopper* back = Queued("Back");
    for (Shopper* s : {front, back}) {
        s->target = counter->AddQueueSpot();
        counter->AddQueuedCustomer(s);
        s->state = CustomerState::QueuingToPay;
    }
    // Not the last one, or a queue of one: nobody moves.
    front->TrySwitchQueue();
    EXPECT_EQ(front->payCounter.Get(), counter);
    // The other counter is manned by the player: the registry picks it.
    other->isPlayerManning = true;
    back->TrySwitchQueue();
    EXPECT_EQ(back->payCounter.Get(), other);
    EXPECT_EQ(back->state, CustomerState::QueuingToPay);
    EXPECT_EQ(counter->GetQueueLength(), 1) << "its old spot is freed";
    EXPECT_EQ(counter->queuedCustomers.size(), 1u);
    EXPECT_EQ(other->GetQueueLength(), 1);
    EXPECT_TRUE(other->IsFirstInQueue(back));
}

TEST_F(QueueSpots, TheQueueNeverGrowsThroughTheTradeStandAndTheTraderStandsApart) {
    ASSERT_EQ(counter->m_TradeCardStandLocList.size(), 2u);
    const Vector3 start = counter->queueStartPoint->position();
    const Vector3 player = counter->playerStandPoint->position();
    auto flat = [](const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); };
    for (const Ref<Transform>& stand : counter->m_TradeCardStandLocList) {
        const Vector3 p = stand->position();
        EXPECT_GE(flat(p, start), 1.0f) << "clear of the customer being served";
        EXPECT_GE(std::abs(p.x - player.x), 0.5f) << "not straight across from the player's place";
        EXPECT_LT(p.z, -0.4f) << "in front of the counter";
        EXPECT_LE(std::abs(p.x), 0.9f + 1e-4f) << "within the counter's width";
    }
    // Every way the queue can turn (the free candidates are drawn at random):
    // no spot lies where a waiting trader would stand in it.
    for (unsigned seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(seed);
        Random::Seed(seed);
        for (int i = 0; i < 6; ++i) {
            Transform* spot = counter->AddQueueSpot();
            if (!spot) break;
            for (const Ref<Transform>& stand : counter->m_TradeCardStandLocList)
                EXPECT_GE(flat(spot->position(), stand->position()), 0.6f) << "spot " << i;
        }
        while (counter->GetQueueSpotCount() > 0) counter->RemoveLastQueueSpot();
    }
}
