// Customers in the real shop scene and on its navigation mesh: a visit from
// the street through the doorway to a stocked shelf and out again, the door
// line, a closed sign, a blocked doorway, despawning and spraying.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "agents/CustomerManager.h"
#include "agents/Shopper.h"
#include "checkout/CashCounter.h"
#include "checkout/CashDrawerMoneySlot.h"
#include "checkout/CustomerPaymentObject.h"
#include "checkout/ScannableCounterItem.h"
#include "core/GameBuilder.h"
#include "core/GameState.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/platform/Random.h"
#include "engine/testing/EngineTest.h"
#include "phone_ui/FloatingPriceText.h"
#include "phone_ui/FloatingTextManager.h"
#include "scenes/CardGameScene.h"
#include "scenes/SceneRegistry.h"
#include "shop/ItemShelf.h"
#include "shop/ShelfCompartment.h"
#include "shop/ShopItem.h"
#include "shop/ShopObjectManager.h"

using engine::Vector3;

namespace {

// Plays whole customer visits in the loaded shop scene, frame by frame, with real path finding.
// The fixture loads the scene, lays out a new game and waits for the navigation mesh before a test
// takes a customer from the pool. Most tests then follow that customer while a simulated cashier
// serves the counters, and judge the recorded states and door crossings. Others set the customer's
// fields directly to look at despawning, spraying or speech. Random numbers are seeded, and
// automatic spawning is off, so the counts depend only on customers the test activates.
class CustomerVisit : public engine::testing::EngineTest {
protected:
    static constexpr float kFrame = 1.0f / 30.0f;

    void SetUp() override {
        EngineTest::SetUp();
        // A fixed seed, set before the scene loads, makes the customers' choices the same in each
        // run.
        engine::Random::Seed(20u);
        scenes::RegisterAll();
        engine::SceneManager::LoadScene(cardgame::kSceneName);
        RunFrames(1, kFrame);  // the surface bakes as the scene starts
        ShopObjectManager::SetUpNewGameLayout();
        RunFrames(2, kFrame);
        // Furniture from the new layout has to be cut out of the mesh before anyone asks for a
        // path. The wait is limited to 30 frames, one second of game time, so a stuck update
        // cannot hang the test.
        for (int i = 0; i < 30 && !engine::NavSystem::Get().obstaclesUpToDate(); ++i) RunFrames(1, kFrame);
        manager = CustomerManager::Existing();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use manager
        // without checking it.
        ASSERT_NE(manager, nullptr);
        // Customers arriving on their own would disturb checks such as customerCount being 1 after
        // one activation.
        manager->spawningDisabled = true;
        GameState::ShopSignOpen = true;
        GameState::ShopOpenedToday = true;
    }

    // Every compartment of every item shelf holds `count` of the type.
    void Stock(ItemType type, int count) {
        ShopObjectManager* registry = ShopObjectManager::Instance();
        ASSERT_NE(registry, nullptr);
        int shelves = 0;
        for (const engine::Ref<ItemShelf>& ref : registry->itemShelves) {
            ItemShelf* shelf = ref.Get();
            if (!shelf) continue;
            ++shelves;
            for (const engine::Ref<ShelfCompartment>& c : shelf->GetCompartments())
                if (ShelfCompartment* compartment = c.Get()) {
                    // SpawnItems is given a count but no type, so the compartment must know its
                    // type first, and its slots must be laid out before they are filled.
                    compartment->SetItemType(type);
                    compartment->RebuildSlotGrid();
                    compartment->SpawnItems(count, true);
                }
        }
        // Without this check a layout with no shelves would only show up later, as customers who
        // find nothing to take. It leaves Stock alone; the calling test goes on.
        ASSERT_GT(shelves, 0) << "the new game has item shelves";
    }

    // Runs until the customer's visit is over (or the time is up), noting
    // every change of inside and of state.
    struct Trace {
        // insideChanges and crossings grow together: entry i of one is the new side, entry i of
        // the other the position at that change.
        std::vector<bool> insideChanges;
        std::vector<Vector3> crossings;
        std::vector<CustomerState> states;
        bool ended = false;
        bool walkedOnLegs = false;  // the animator was in its walk state
    };
    // The cashier at every counter, one step a frame: scans the goods, takes
    // the payment, charges the card or hands the change largest piece first
    // and finishes.
    static void ServeAtCounters() {
        for (CashCounter* c : engine::FindObjectsOfType<CashCounter>()) {
            Shopper* s = c->currentCustomer.Get();
            if (!s) continue;
            // Only one branch runs per counter and frame, so the checkout can move to its next
            // state between the cashier's actions.
            if (c->checkoutState == CashierState::ScanningItem) {
                for (const engine::Ref<ShopItem>& item : s->items)
                    if (item && item->scanTag && item->scanTag->NeedsScan()) item->scanTag->OnMouseButtonUp();
            } else if (c->checkoutState == CashierState::TakingCash && s->paymentObject) {
                s->paymentObject->OnMouseButtonUp();
            } else if (c->checkoutState == CashierState::GivingChange) {
                // A card payment needs no change. The exact total is entered, and the rest of this
                // branch must be skipped.
                if (c->isCardPayment) {
                    c->EnterCardAmount(c->totalAmount);
                    continue;
                }
                // Change already handed out is subtracted, so a further pass in the same state
                // does not pay it twice. Paid 20 on a total of 13.50 with nothing given yet leaves
                // 6.50.
                float remaining = c->paidAmount - c->totalAmount - c->changeGiven;
                for (int index : CashDrawerDataAsset::ChangeOrder(GameBuilder::currency)) {
                    CashDrawerMoneySlot* slot = c->moneySlots[size_t(index)].Get();
                    // Hands out the same piece while it still fits, then moves to the next smaller
                    // one. With pieces of 5, 1 and 0.50, an amount of 6.50 takes one of each. The
                    // small tolerance keeps float rounding from withholding the last coin.
                    while (slot->pieceValue <= remaining + 1e-4f) {
                        slot->OnMouseButtonUp();
                        remaining -= slot->pieceValue;
                    }
                }
                // Confirms the change, so it has to come after all the pieces are out.
                c->OnPressSpaceBar();
            }
        }
    }

    // Looks at the customer once per frame and records only differences, starting with the state
    // it has on entry. A state that begins and ends within one frame is not seen. It stops as soon
    // as the customer is inactive, so the time is an upper limit: 240 seconds are at most about
    // 7200 frames.
    Trace Follow(Shopper* customer, float seconds) {
        Trace trace;
        bool inside = customer->isInside;
        CustomerState state = customer->state;
        trace.states.push_back(state);
        for (float t = 0.0f; t < seconds && customer->isActive; t += kFrame) {
            RunFrames(1, kFrame);
            ServeAtCounters();
            if (const engine::Animator* a = customer->animator.Get(); a && a->IsInState("Walk"))
                trace.walkedOnLegs = true;
            if (customer->isInside != inside) {
                inside = customer->isInside;
                trace.insideChanges.push_back(inside);
                // Read after the frame has run, so the point can lie slightly past the door line.
                // Tests need a tolerance for it.
                trace.crossings.push_back(customer->transform().position());
            }
            if (customer->state != state) {
                state = customer->state;
                trace.states.push_back(state);
            }
        }
        // Tells a finished visit from one that ran out of time.
        trace.ended = !customer->isActive;
        return trace;
    }
    static bool Has(const std::vector<CustomerState>& states, CustomerState s) {
        return std::find(states.begin(), states.end(), s) != states.end();
    }

    CustomerManager* manager = nullptr;
};

}  // namespace

TEST_F(CustomerVisit, AVisitGoesFromTheStreetThroughTheDoorToAShelfAndOut) {
    Stock(ItemType::BasicCardPack, 6);
    Shopper* customer = manager->ActivatePooledCustomer(false);
    ASSERT_NE(customer, nullptr);
    EXPECT_EQ(manager->customerCount, 1);
    EXPECT_FALSE(customer->isInside);
    const Trace trace = Follow(customer, 240.0f);

    std::string seen;
    // The state numbers go into the failure messages, so a visit that got stuck shows how far it
    // came.
    for (CustomerState st : trace.states) seen += std::to_string(static_cast<int>(st)) + " ";
    EXPECT_TRUE(trace.ended) << "the visit ends at an exit point; states " << seen;
    // front() and back() below need entries. More than two changes are accepted, as long as the
    // first leads in and the last leads out.
    ASSERT_GE(trace.insideChanges.size(), 2u);
    EXPECT_TRUE(trace.insideChanges.front()) << "in through the door";
    EXPECT_FALSE(trace.insideChanges.back()) << "and out again";
    for (const Vector3& at : trace.crossings) EXPECT_NEAR(at.z, 9.1f, 0.3f) << "crossings happen in the doorway";
    EXPECT_TRUE(Has(trace.states, CustomerState::WalkToShelf));
    EXPECT_TRUE(Has(trace.states, CustomerState::TakingItemFromShelf)) << "states " << seen;
    EXPECT_TRUE(Has(trace.states, CustomerState::ExitingShop));
    EXPECT_TRUE(Has(trace.states, CustomerState::QueuingToPay)) << "states " << seen;
    EXPECT_TRUE(Has(trace.states, CustomerState::ReadyToPay)) << "served at the counter";
    EXPECT_EQ(manager->customerCount, 0) << "counted out once";
    EXPECT_TRUE(trace.walkedOnLegs) << "walking by \"MoveSpeed\"";
    EXPECT_EQ(GameState::TodayReport.customersVisited, 1);
    // A customer back in the pool is moved far outside the shop, not just switched off.
    EXPECT_GT(customer->transform().position().x, 5000.0f) << "parked far away";
}

TEST_F(CustomerVisit, EveryCrossingOfTheDoorwayIsAtTheDoor) {
    // Along the middle line of the doorway (2 m wide at z 9.1), from edge
    // to edge, and up to 0.15 m in front of or behind it.
    for (float x = -0.9f; x <= 0.9f; x += 0.05f)
        for (float dz : {-0.15f, 0.0f, 0.15f})
            EXPECT_TRUE(CustomerManager::IsAtShopDoor({x, 0.0f, 9.1f + dz})) << "x " << x << " dz " << dz;
    EXPECT_FALSE(CustomerManager::IsAtShopDoor({0.0f, 0.0f, 8.0f})) << "inside the shop";
    EXPECT_FALSE(CustomerManager::IsAtShopDoor({2.5f, 0.0f, 9.1f})) << "beside the doorway, in the wall";

    // Paths from the street to the left edge, the middle and the right edge
    // inside carry a point the door test sees.
    auto* agent = engine::GameObject::Create("Walker")->AddComponent<engine::PathAgent>();
    // The start is set three times as far to the side as the goal. For x = -0.8 the straight line
    // from -2.4 would meet z 9.1 at x = -1.44, outside the doorway, so the path has to bend at the
    // door edge. The middle path is straight and must still carry a point at the door.
    for (float x : {-0.8f, 0.0f, 0.8f}) {
        std::shared_ptr<engine::Path> path;
        ASSERT_TRUE(agent->RequestPath({x * 3.0f, 0.0f, 11.5f}, {x, 0.0f, 7.5f},
                                       [&path](const std::shared_ptr<engine::Path>& p) { path = p; }));
        // The path can arrive through the callback some frames after the request, so the loop runs
        // frames until it is there, ten at most.
        for (int i = 0; i < 10 && !path; ++i) RunFrames(1, kFrame);
        ASSERT_TRUE(path && !path->error);
        bool seen = false;
        for (const Vector3& p : path->points) seen = seen || CustomerManager::IsAtShopDoor(p);
        EXPECT_TRUE(seen) << "path to x " << x;
    }
}

TEST_F(CustomerVisit, WithTheSignClosedCustomersWaitOutsideAndGiveUp) {
    // Only the sign changes; ShopOpenedToday stays true from SetUp. The sign alone must keep
    // customers out.
    GameState::ShopSignOpen = false;
    int gaveUp = 0;
    const int visits = 6;
    for (int i = 0; i < visits; ++i) {
        Shopper* customer = manager->ActivatePooledCustomer(false);
        ASSERT_NE(customer, nullptr);
        const Trace trace = Follow(customer, 400.0f);
        EXPECT_TRUE(trace.insideChanges.empty()) << "nobody walks into a closed shop";
        EXPECT_TRUE(Has(trace.states, CustomerState::ShopNotOpen));
        if (trace.ended) ++gaveUp;
        // A customer still waiting when the time is up is sent back, so it cannot take part in the
        // next round.
        if (!trace.ended) customer->Despawn();
    }
    EXPECT_EQ(gaveUp, visits) << "the failure count grows at every waiting point until they leave";
    EXPECT_EQ(GameState::TodayReport.customersVisited, 0);
}

TEST_F(CustomerVisit, ABlockedDoorwaySendsCustomersToWaitAndKeepsThemInside) {
    Stock(ItemType::BasicCardPack, 6);
    engine::GameObject* block = engine::GameObject::Create("DoorBlock");
    block->set_layer(engine::LayerMask::NameToLayer("Obstacles"));
    block->transform().set_position({0.0f, 1.0f, 9.1f});
    // The box is 2.4 m wide in a doorway of 2 m, so it reaches 0.2 m past each side and leaves no
    // gap to slip through.
    block->AddComponent<engine::BoxCollider>()->set_size({2.4f, 2.0f, 0.6f});
    block->AddComponent<engine::NavMeshObstacle>();
    // The block closes the way for path finding only once the mesh has been updated. A customer
    // activated earlier could still get a path through the door.
    for (int i = 0; i < 60 && !engine::NavSystem::Get().obstaclesUpToDate(); ++i) RunFrames(1, kFrame);

    Shopper* customer = manager->ActivatePooledCustomer(false);
    ASSERT_NE(customer, nullptr);
    // A shorter time than in the closed-sign test, because this customer is expected to be still
    // trying at the end.
    const Trace trace = Follow(customer, 60.0f);
    EXPECT_TRUE(trace.insideChanges.empty()) << "nobody gets through the block";
    EXPECT_GE(customer->failCount, 1) << "a blocked door counts as a failure";
    bool blockedNote = false;
    for (const CustomerReviewNote& n : customer->reviewNotes) blockedNote |= n.reviewType == ReviewType::BlockedStore;
    EXPECT_FALSE(trace.ended) << "it keeps trying from the waiting points";
    EXPECT_TRUE(blockedNote) << "the blocked door is noted";

    // One inside, heading out, finds the exit blocked: it stays in and idles.
    if (customer->isActive) customer->Despawn();
    // This may be the same pooled object as before. Its notes start empty on a new visit, so a
    // BlockedStore note found below comes from the exit.
    Shopper* inside = manager->ActivatePooledCustomer(false);
    inside->transform().set_position({0.0f, 0.0f, 6.0f});
    // Set by hand, because the customer was placed behind the door and never crossed it.
    inside->isInside = true;
    inside->LeaveShop();
    const Trace out = Follow(inside, 20.0f);
    EXPECT_TRUE(inside->isInside) << "the blocked exit keeps it inside";
    EXPECT_TRUE(Has(out.states, CustomerState::Idle));
    bool noted = false;
    for (const CustomerReviewNote& n : inside->reviewNotes) noted |= n.reviewType == ReviewType::BlockedStore;
    EXPECT_TRUE(noted);
}

TEST_F(CustomerVisit, ADespawnAddsNoCountersAndNothingSurvivesIntoTheNextVisit) {
    Shopper* customer = manager->ActivatePooledCustomer(false);
    ASSERT_NE(customer, nullptr);
    RunFor(5.0f, kFrame);
    // From here on, fields are filled with leftovers a visit could produce, so that a reset which
    // misses one of them is noticed.
    customer->m_HasTradedCard = true;
    customer->hasPaid = true;
    customer->wasBlocked = true;
    customer->failCount = 4;
    customer->AddReviewNote(ReviewType::ItemPrice, ItemType::None, 1, 30, false);
    if (engine::GameObject* mark = customer->m_ExclaimationMesh.Get()) mark->SetActive(true);
    // A copy taken just before the despawn, so any difference is due to Despawn alone. Although
    // hasPaid is set, the customer must count neither as a buyer nor as one who left with nothing.
    const DayReportData before = GameState::TodayReport;
    customer->Despawn();
    EXPECT_EQ(GameState::TodayReport.customersLeftEmpty, before.customersLeftEmpty);
    EXPECT_EQ(GameState::TodayReport.customersBought, before.customersBought);
    EXPECT_EQ(manager->customerCount, 0);
    EXPECT_FALSE(customer->gameObject().activeSelf());

    // The same pooled object's next visit starts clean.
    Shopper* again = nullptr;
    // The pool may hand out other customers first. They are returned at once, and the loop goes on
    // until the object with the leftovers comes up again.
    while (!again || again != customer) {
        again = manager->ActivatePooledCustomer(false);
        ASSERT_NE(again, nullptr);
        if (again != customer) again->Despawn();
    }
    EXPECT_FALSE(customer->m_HasTradedCard);
    EXPECT_FALSE(customer->hasPaid);
    EXPECT_FALSE(customer->wasBlocked);
    EXPECT_EQ(customer->failCount, 0);
    EXPECT_TRUE(customer->reviewNotes.empty());
    // -1 stands for no seat, since 0 is a valid index.
    EXPECT_EQ(customer->seatIndex, -1);
    EXPECT_FALSE(customer->tradeCounter);
    ASSERT_NE(customer->m_ExclaimationMesh.Get(), nullptr);
    EXPECT_FALSE(customer->m_ExclaimationMesh->activeSelf()) << "no \"!\" from the last visit";
}

TEST_F(CustomerVisit, SprayPotencyReactionEndAndTheEffectSwap) {
    GameState::ShopLevel = 0;
    Shopper* customer = manager->ActivatePooledCustomer(false);
    ASSERT_NE(customer, nullptr);
    customer->MakeSmelly();
    ASSERT_NE(customer->stinkEffect.Get(), nullptr);
    EXPECT_TRUE(customer->stinkEffect->activeSelf());
    const Vector3 at = customer->transform().position();
    // About 5.4 m away in space but 2 m on the ground, inside the radius. A strength of 5 halves
    // the starting level of 10.
    customer->ReceiveSpray(at + Vector3(2.0f, 5.0f, 0.0f), 2.5f, 5);
    EXPECT_TRUE(customer->isBeingSprayed) << "2 m away on the ground, heights ignored";
    EXPECT_EQ(customer->smellLevel, 5);
    const float duration = customer->sprayDuration;
    EXPECT_TRUE(duration >= 1.5f && duration <= 3.5f);
    // Takes the remaining 5 points, so the customer becomes clean and the stink effect must give
    // way to the cleaned effect.
    customer->ReceiveSpray(at, 2.5f, 5);
    EXPECT_FALSE(customer->isSmelly);
    EXPECT_FALSE(customer->stinkEffect->activeSelf());
    EXPECT_TRUE(customer->cleanedEffect->activeSelf());
    EXPECT_TRUE(manager->GetSmellyCustomers().empty());
    EXPECT_EQ(GameState::TodayReport.smellyCustomersCleaned, 1);
    // The duration is read again here, because the second spray can have set a new one. The extra
    // 0.2 seconds are six frames of slack.
    RunFor(customer->sprayDuration + 0.2f, kFrame);
    EXPECT_FALSE(customer->isBeingSprayed) << "the reaction ends after its duration";
}

// What a customer says floats above it readable: the lines stand clear above
// the top of its head and hat (not through them, where the speaker hides
// them from a player behind it), and a long line wraps with every word kept.
TEST_F(CustomerVisit, ASpokenLineFloatsWholeAndClearAboveTheSpeakersHead) {
    constexpr int kFloatingTexts = 8;  // as many customers as the pool has texts, each with its own look
    const std::string longest = "Crazy. Who's gonna buy Basic Card Pack at this price!?";
    FloatingTextManager* texts = FloatingTextManager::Instance();
    ASSERT_NE(texts, nullptr);
    for (int i = 0; i < kFloatingTexts; ++i) {
        Shopper* customer = manager->ActivatePooledCustomer(false);
        ASSERT_NE(customer, nullptr);
        // Set by hand, since the test needs SayLine to succeed for each of the eight customers.
        customer->isTalkative = true;
        ASSERT_TRUE(customer->SayLine({longest}, 100));
        // The text needs a frame to follow its customer before its position can be measured.
        RunFrames(1, kFrame);

        // Starts far below any real height, so the first drawn part replaces it. With nothing
        // drawn it stays there and the check on the character's height fails.
        float headTop = -1e9f;
        std::vector<engine::MeshRenderer*> parts;
        customer->gameObject().GetComponentsInChildren<engine::MeshRenderer>(parts, false);
        // Hidden parts are left out, because their bounds could push the measured top above what
        // is actually seen.
        for (engine::MeshRenderer* part : parts)
            if (part->enabled() && part->gameObject().activeInHierarchy())
                headTop = std::max(headTop, part->bounds().max().y);
        ASSERT_GT(headTop, customer->transform().position().y + 1.5f) << "a whole character is drawn";

        const FloatingPriceText* shown = nullptr;
        // Texts of earlier customers can still be showing the same words, so the right one is
        // found by the transform it follows.
        for (const engine::Ref<FloatingPriceText>& ref : texts->texts)
            if (const FloatingPriceText* t = ref.Get();
                t && t->gameObject().activeSelf() && t->followTarget.Get() == &customer->transform())
                shown = t;
        ASSERT_NE(shown, nullptr) << "customer " << i << " has its line shown";
        engine::Text* label = shown->label.Get();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), longest);
        const engine::RectTransform& rect = engine::EnsureRectTransform(label->gameObject());
        // The preferred height is what the wrapped text needs. If it exceeded the box, the lines
        // at the end could be lost although text() still returns the whole string.
        EXPECT_LE(label->preferredHeight(), rect.rect().height) << "no line of the wrapped text is dropped";
        float bottom = 1e9f;
        // Takes the lowest of the corners in world space, which holds even when the text is
        // tilted.
        for (const Vector3& corner : rect.GetWorldCorners()) bottom = std::min(bottom, corner.y);
        EXPECT_GT(bottom, headTop + 0.02f) << "customer " << i << ": the lines start above the head";
    }
}
