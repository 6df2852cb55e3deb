// Objects that stand still cost nothing per step, and waking them changes
// nothing that can be seen: a resting item taken from its shelf, carried and
// thrown collides, triggers and is found by rays as before; an item put down
// rests again; a trigger hears of an object that moved in or out in the step
// after the move, however it was moved.
#include <cmath>
#include <functional>

#include "PhysicsTestUtil.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Random.h"

using namespace engine;
using namespace physics_test;

namespace {

using RestingBodyTest = engine::testing::EngineTest;
constexpr float kDt = 0.02f;

size_t Awake() { return PhysicsWorld::Get().awakeBodyCount(); }
size_t Stepped() { return PhysicsWorld::Get().steppedObjectCount(); }
uint64_t Visits() { return PhysicsWorld::Get().triggerPairVisits(); }

Collider* HitBelow(const Vector3& from, float* height = nullptr) {
    RaycastHit hit;
    if (!Physics::Raycast(from, {0, -1, 0}, hit, 100.0f)) return nullptr;
    if (height) *height = hit.point.y;
    return hit.collider;
}

// A floor, a shelf volume (trigger) holding a row of kinematic items, and a
// second volume (the counter) further along.
struct Shop {
    BoxCollider* floor;
    BoxCollider* shelf;
    ContactLog* shelfLog;
    BoxCollider* counter;
    ContactLog* counterLog;
    std::vector<Rigidbody*> items;
    Shop() {
        floor = MakeBox("floor", {0, -0.5f, 0}, {40, 1, 40});
        shelf = MakeBox("shelf", {0, 1, 0}, {4, 1, 1});
        shelf->set_isTrigger(true);
        shelfLog = shelf->gameObject().AddComponent<ContactLog>();
        counter = MakeBox("counter", {10, 1, 0}, {2, 1, 2});
        counter->set_isTrigger(true);
        counterLog = counter->gameObject().AddComponent<ContactLog>();
        for (int i = 0; i < 6; ++i) {
            BoxCollider* box = MakeBox("item" + std::to_string(i), {-1.5f + 0.6f * i, 1, 0}, {0.3f, 0.3f, 0.3f});
            auto* body = box->gameObject().AddComponent<Rigidbody>();
            body->set_isKinematic(true);
            body->set_useGravity(false);
            items.push_back(body);
        }
    }
};

}  // namespace

TEST_F(RestingBodyTest, RestingItemsCostNothingAndATakenOneActsAsBefore) {
    Shop s;
    RunFrames(3, kDt);
    EXPECT_EQ(Awake(), 0u);
    EXPECT_EQ(Stepped(), 0u);  // floor, volumes and resting items alike
    EXPECT_EQ(s.shelfLog->Count("TriggerEnter item2"), 1);
    // Standing still: no pair is looked at again, the Stays go on.
    const uint64_t visits = Visits();
    s.shelfLog->lines.clear();
    RunFrames(10, kDt);
    EXPECT_EQ(Visits(), visits);
    EXPECT_EQ(s.shelfLog->Count("TriggerStay item2"), 10);
    EXPECT_EQ(HitBelow({-0.3f, 5, 0}), s.items[2]->GetComponent<Collider>());

    // Taken and carried (moved every step) out of the shelf towards a
    // dynamic crate standing in the way: the crate is pushed and told.
    Rigidbody* item = s.items[2];
    BoxCollider* crate = MakeBox("crate", {3, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
    auto* crateBody = crate->gameObject().AddComponent<Rigidbody>();
    auto* crateLog = crate->gameObject().AddComponent<ContactLog>();
    RunFrames(150, kDt);  // the crate settles and sleeps
    EXPECT_TRUE(crateBody->IsSleeping());
    EXPECT_EQ(Stepped(), 1u);
    s.shelfLog->lines.clear();
    Vector3 p = item->transform().position();
    const Vector3 low(p.x, 0.25f, 0);
    item->MovePosition(low);
    RunFrames(1, kDt);
    EXPECT_EQ(Awake(), 1u);
    EXPECT_EQ(Stepped(), 2u);
    EXPECT_EQ(s.shelfLog->Count("TriggerExit item2"), 1);
    float top = 0;
    EXPECT_EQ(HitBelow({-0.3f, 5, 0}, &top), item->GetComponent<Collider>());
    EXPECT_NEAR(top, 0.4f, 1e-4f);
    for (int i = 1; i <= 60; ++i) {
        item->MovePosition(low + Vector3(0.1f * i, 0, 0));
        RunFrames(1, kDt);
    }
    EXPECT_GE(crateLog->Count("CollisionEnter item2"), 1);
    EXPECT_EQ(HitBelow({-0.3f, 5, 0}), s.floor);
    EXPECT_GT(crate->transform().position().x, 3.2f);

    // Thrown: a dynamic body again that flies, lands on the floor and comes
    // to rest, costing nothing from then on.
    item->transform().set_position({8, 3, 5});
    item->set_isKinematic(false);
    item->set_useGravity(true);
    item->set_velocity({2, 0, 0});
    auto* itemLog = item->gameObject().AddComponent<ContactLog>();
    RunFrames(1, kDt);
    EXPECT_GE(Awake(), 1u);
    RunFrames(300, kDt);
    EXPECT_EQ(itemLog->Count("CollisionEnter floor"), 1);
    EXPECT_TRUE(item->IsSleeping());
    RunFrames(60, kDt);
    EXPECT_EQ(Awake(), 0u);
    const Vector3 landed = item->transform().position();
    EXPECT_EQ(HitBelow(landed + Vector3(0, 5, 0)), item->GetComponent<Collider>());

    // Put down on the counter (kinematic again, placed there): the counter
    // hears of it in the next step, and it rests after a still step.
    item->set_isKinematic(true);
    item->transform().set_position({10, 1, 0});
    item->transform().set_rotation(QuaternionIdentity());
    RunFrames(1, kDt);
    EXPECT_EQ(s.counterLog->Count("TriggerEnter item2"), 1);
    RunFrames(1, kDt);
    EXPECT_EQ(Awake(), 0u);
    EXPECT_EQ(Stepped(), 1u);  // the crate's body only
    EXPECT_EQ(HitBelow({10, 5, 0}), item->GetComponent<Collider>());
    // The other items never moved and stayed in the shelf throughout.
    EXPECT_EQ(s.shelfLog->Count("TriggerExit item3"), 0);
    EXPECT_EQ(s.shelfLog->Count("TriggerStay item3"), static_cast<int>(s.shelfLog->Count("TriggerStay item4")));
}

TEST_F(RestingBodyTest, ATriggerSeesAMoveInTheStepAfterItWhateverMovedIt) {
    struct Mover {
        const char* what;
        std::function<void(Rigidbody&, Transform& holder, const Vector3&)> move;
    };
    const std::vector<Mover> movers = {
        {"a transform write", [](Rigidbody& b, Transform&, const Vector3& p) { b.transform().set_position(p); }},
        {"MovePosition", [](Rigidbody& b, Transform&, const Vector3& p) { b.MovePosition(p); }},
        {"its holder moving", [](Rigidbody&, Transform& holder, const Vector3& p) { holder.set_position(p); }},
    };
    // Each case far from the others, in one world.
    float ox = 0;
    for (const Mover& m : movers) {
        SCOPED_TRACE(m.what);
        ox += 100.0f;
        BoxCollider* volume = MakeBox("volume", {ox, 0, 0}, {2, 2, 2});
        volume->set_isTrigger(true);
        auto* log = volume->gameObject().AddComponent<ContactLog>();
        GameObject* holder = GameObject::Create("holder");
        holder->transform().set_position({ox + 5, 0, 0});
        BoxCollider* box = MakeBox("item", {ox + 5, 0, 0}, {0.4f, 0.4f, 0.4f});
        box->transform().SetParent(&holder->transform());
        auto* body = box->gameObject().AddComponent<Rigidbody>();
        body->set_isKinematic(true);
        RunFrames(3, kDt);
        ASSERT_EQ(Awake(), 0u);
        ASSERT_TRUE(log->lines.empty());

        m.move(*body, holder->transform(), {ox, 0, 0});
        RunFrames(1, kDt);
        EXPECT_EQ(log->lines, std::vector<std::string>{"TriggerEnter item"});
        RunFrames(3, kDt);
        EXPECT_EQ(log->Count("TriggerStay item"), 3);
        EXPECT_EQ(Awake(), 0u);
        EXPECT_EQ(Stepped(), 0u);

        log->lines.clear();
        m.move(*body, holder->transform(), {ox + 5, 0, 0});
        RunFrames(1, kDt);
        EXPECT_EQ(log->lines, std::vector<std::string>{"TriggerExit item"});
        RunFrames(3, kDt);
        EXPECT_EQ(log->lines.size(), 1u);
    }
}

namespace {

// Switches its object's collider off when its object leaves a volume.
class OffOnExit : public Component {
public:
    ENGINE_COMPONENT(OffOnExit)
    void OnTriggerExit(Collider&) override { GetComponent<Collider>()->set_enabled(false); }
};

}  // namespace

// A collider that leaves the world ends its own trigger pairs, with an Exit
// where its object is still there to be told, in the step after it left;
// every other pair goes on as it was and is not looked at again. Switched
// off and on again before the step, its pair goes on.
TEST_F(RestingBodyTest, AColliderLeavingTheWorldEndsOnlyItsOwnTriggerPairs) {
    struct Case {
        const char* what;
        std::function<void(Shop&)> leave;
        std::vector<std::string> shelfHears;  // in the step after
        bool fewVisits;
    };
    const std::vector<std::string> stays = {"TriggerStay item0", "TriggerStay item1", "TriggerStay item3",
                                            "TriggerStay item4", "TriggerStay item5"};
    auto with = [&](const std::string& line) {
        std::vector<std::string> lines = stays;
        lines.insert(lines.begin() + 2, line);
        return lines;
    };
    const std::vector<Case> cases = {
        {"its collider switched off", [](Shop& s) { s.items[2]->GetComponent<Collider>()->set_enabled(false); },
         with("TriggerExit item2"), true},
        {"its object switched off", [](Shop& s) { s.items[2]->gameObject().SetActive(false); },
         with("TriggerExit item2"), true},
        {"its body switched off (a standing collider meets no volume)", [](Shop& s) { s.items[2]->set_enabled(false); },
         with("TriggerExit item2"), true},
        {"its object destroyed", [](Shop& s) { Destroy(&s.items[2]->gameObject()); }, stays, false},
        {"switched off and on again",
         [](Shop& s) {
             auto* c = s.items[2]->GetComponent<Collider>();
             c->set_enabled(false);
             c->set_enabled(true);
         },
         with("TriggerStay item2"), true},
        {"the volume switched off",
         [](Shop& s) { s.shelf->set_enabled(false); },
         {"TriggerExit item0", "TriggerExit item1", "TriggerExit item2", "TriggerExit item3", "TriggerExit item4",
          "TriggerExit item5"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Runtime::Shutdown();
        Runtime::Create();
        Shop s;
        RunFrames(3, kDt);
        ASSERT_EQ(s.shelfLog->Count("TriggerEnter item5"), 1);
        s.shelfLog->lines.clear();
        const uint64_t visits = Visits();
        c.leave(s);
        RunFrames(1, kDt);
        EXPECT_EQ(s.shelfLog->lines, c.shelfHears);
        // A destroyed object's components leave with a change to the
        // components, which looks at every pair once.
        if (c.fewVisits) EXPECT_LE(Visits() - visits, 1u);
        s.shelfLog->lines.clear();
        RunFrames(1, kDt);
        const bool itemStays = c.shelfHears == with("TriggerStay item2");
        const bool volumeLeft = c.shelfHears.front() == "TriggerExit item0";
        EXPECT_EQ(s.shelfLog->lines, volumeLeft  ? std::vector<std::string>{}
                                     : itemStays ? with("TriggerStay item2")
                                                 : stays);
    }

    // Switched off from inside the Exit of one of its two volumes: the other
    // volume hears its Exit in the next step.
    Runtime::Shutdown();
    Runtime::Create();
    Shop s;
    BoxCollider* second = MakeBox("second", {-0.3f, 1, 0}, {1, 1, 1});  // over item2 too
    second->set_isTrigger(true);
    auto* secondLog = second->gameObject().AddComponent<ContactLog>();
    s.items[2]->gameObject().AddComponent<OffOnExit>();
    RunFrames(3, kDt);
    ASSERT_EQ(secondLog->Count("TriggerEnter item2"), 1);
    s.shelfLog->lines.clear();
    second->transform().set_position({20, 1, 0});  // leaves item2 and item1
    RunFrames(1, kDt);
    EXPECT_EQ(secondLog->Count("TriggerExit item2"), 1);
    EXPECT_FALSE(s.items[2]->GetComponent<Collider>()->enabled());
    EXPECT_EQ(s.shelfLog->Count("TriggerExit item2"), 0);
    RunFrames(1, kDt);
    EXPECT_EQ(s.shelfLog->Count("TriggerExit item2"), 1);
    RunFrames(1, kDt);
    EXPECT_EQ(s.shelfLog->lines.back(), "TriggerStay item5");
    EXPECT_EQ(s.shelfLog->Count("TriggerExit item2"), 1);
}

// Resting items and standing colliders are left out of the step, yet a body
// that falls onto them meets them as it did: it enters the shelf volume,
// lands on the item and rests there, and falls to the floor (leaving the
// volume) once the item is taken away.
TEST_F(RestingBodyTest, ABodyDroppedOntoARestingItemLandsOnIt) {
    Shop s;
    RunFrames(3, kDt);
    ASSERT_EQ(Stepped(), 0u);
    SphereCollider* ball = MakeSphere("ball", {-1.5f, 3, 0}, 0.1f);
    auto* ballBody = ball->gameObject().AddComponent<Rigidbody>();
    auto* ballLog = ball->gameObject().AddComponent<ContactLog>();
    RunFrames(200, kDt);
    EXPECT_EQ(s.shelfLog->Count("TriggerEnter ball"), 1);
    EXPECT_EQ(ballLog->Count("CollisionEnter item0"), 1);
    EXPECT_EQ(ballLog->Count("CollisionEnter floor"), 0);
    EXPECT_NEAR(ball->transform().position().y, 1.25f, 0.01f);
    EXPECT_TRUE(ballBody->IsSleeping());
    EXPECT_EQ(Stepped(), 1u);
    EXPECT_EQ(HitBelow({-1.5f, 5, 0}), ball);
    // The item taken from under it: the ball wakes and drops to the floor.
    s.items[0]->transform().set_position({-1.5f, 1, 5});
    RunFrames(100, kDt);
    EXPECT_EQ(ballLog->Count("CollisionEnter floor"), 1);
    EXPECT_NEAR(ball->transform().position().y, 0.1f, 0.01f);
    EXPECT_EQ(s.shelfLog->Count("TriggerExit ball"), 1);
}

// More boxes land at once than the world keeps contact room for up front:
// every one of them is held by the floor, comes to rest and is hit by rays.
TEST_F(RestingBodyTest, MoreContactsThanTheWorldKeepsRoomForAllHold) {
    MakeBox("floor", {0, -0.5f, 0}, {40, 1, 40});
    int n = 0;
    std::vector<BoxCollider*> boxes;
    while (n * n <= 2 * PhysicsWorld::kContactPoolSize) ++n;
    for (int x = 0; x < n; ++x)
        for (int z = 0; z < n; ++z) {
            BoxCollider* box = MakeBox("box", {-12 + 0.4f * x, 0.3f, -12 + 0.4f * z}, {0.2f, 0.2f, 0.2f});
            box->gameObject().AddComponent<Rigidbody>();
            boxes.push_back(box);
        }
    RunFrames(200, kDt);
    int held = 0, hit = 0;
    for (BoxCollider* box : boxes) {
        if (std::abs(box->transform().position().y - 0.1f) < 0.005f) ++held;
        const Vector3 p = box->transform().position();
        if (HitBelow({p.x, 5, p.z}) == box) ++hit;
    }
    EXPECT_EQ(held, n * n);
    EXPECT_EQ(hit, n * n);
    EXPECT_EQ(Awake(), 0u);
}

// A standing volume moved over resting items: only the volume changed, yet
// each item is heard of in the step after the move, and each leaves it in
// the step after the volume moved away; nothing joins the step meanwhile.
TEST_F(RestingBodyTest, AVolumeMovedOverRestingItemsSeesThemComeAndGo) {
    Shop s;
    RunFrames(3, kDt);
    s.counterLog->lines.clear();
    s.counter->transform().set_position({-1.5f, 1, 0});  // over item0 and item1 only
    RunFrames(1, kDt);
    EXPECT_EQ(s.counterLog->lines, (std::vector<std::string>{"TriggerEnter item0", "TriggerEnter item1"}));
    EXPECT_EQ(Stepped(), 0u);
    RunFrames(2, kDt);
    EXPECT_EQ(s.counterLog->Count("TriggerStay item0"), 2);
    EXPECT_EQ(s.counterLog->Count("TriggerStay item1"), 2);
    s.counterLog->lines.clear();
    // A small step keeps item0 inside; item1 ends up just outside (closer
    // than the broadphase's margins).
    s.counter->transform().set_position({-2.1f, 1, 0});
    RunFrames(1, kDt);
    EXPECT_EQ(s.counterLog->lines, (std::vector<std::string>{"TriggerStay item0", "TriggerExit item1"}));
    s.counterLog->lines.clear();
    s.counter->transform().set_position({10, 1, 0});
    RunFrames(1, kDt);
    EXPECT_EQ(s.counterLog->lines, std::vector<std::string>{"TriggerExit item0"});
    RunFrames(2, kDt);
    EXPECT_EQ(s.counterLog->lines.size(), 1u);
    EXPECT_EQ(s.shelfLog->Count("TriggerExit item0"), 0);
}

namespace {

// The shop's small delivery box: 0.42 x 0.26 x 0.32 m, 2 kg, its origin at
// the bottom.
Rigidbody* MakeDeliveryBox(const Vector3& position, const Quaternion& rotation) {
    GameObject* g = GameObject::Create("box");
    g->transform().SetPositionAndRotation(position, rotation);
    auto* box = g->AddComponent<BoxCollider>();
    box->set_size({0.42f, 0.26f, 0.32f});
    box->set_center({0, 0.13f, 0});
    auto* body = g->AddComponent<Rigidbody>();
    body->set_mass(2.0f);
    return body;
}

// Every body of each pile sleeps, or (with `rest`) also lies where it lay.
void ExpectPilesAsleep(const std::vector<std::vector<Rigidbody*>>& piles, std::vector<Vector3>* rest, bool unmoved) {
    size_t k = 0;
    for (size_t p = 0; p < piles.size(); ++p) {
        int awake = 0, moved = 0;
        for (Rigidbody* body : piles[p]) {
            awake += !body->IsSleeping();
            if (!unmoved)
                rest->push_back(body->position());
            else
                moved += body->position() != (*rest)[k++];
        }
        EXPECT_EQ(awake, 0) << "pile " << p;
        EXPECT_EQ(moved, 0) << "pile " << p;
    }
}

}  // namespace

// Piles of delivery boxes dropped one after another onto the floor, each
// pile from its own seeded tumble of poses: every pile comes to rest and
// sleeps, and then stays asleep where it lies. (Boxes lying on boxes used to
// lose and regain their contacts by themselves, so a pile could stay awake,
// creeping, for minutes.)
TEST_F(RestingBodyTest, APileOfBoxesComesToRestSleepsAndStaysPut) {
    MakeBox("floor", {0, -0.5f, 0}, {200, 1, 20});
    const uint32_t seeds[] = {1, 2, 3, 4, 5, 6, 7, 8};
    constexpr int kBoxes = 60;
    std::vector<std::vector<Rigidbody*>> piles;
    for (size_t p = 0; p < std::size(seeds); ++p) {
        SeededRandom random(seeds[p]);
        const float x = 12.0f * static_cast<float>(p);
        std::vector<Rigidbody*>& pile = piles.emplace_back();
        for (int i = 0; i < kBoxes; ++i) {
            pile.push_back(MakeDeliveryBox({x + random.RangeFloat(-0.4f, 0.4f), 0.3f + 0.35f * static_cast<float>(i),
                                            random.RangeFloat(-0.4f, 0.4f)},
                                           Euler(random.RangeFloat(-180.0f, 180.0f), random.RangeFloat(-180.0f, 180.0f),
                                                 random.RangeFloat(-180.0f, 180.0f))));
        }
    }
    // The last box lands after about 2 s.
    RunFor(15.0f, kDt);
    std::vector<Vector3> rest;
    ExpectPilesAsleep(piles, &rest, false);
    RunFor(10.0f, kDt);
    ExpectPilesAsleep(piles, &rest, true);
}

// Lost boxes sent back to a delivery point all at once (three points, a dozen
// boxes on each, all in the same place) burst apart into heaps of boxes
// leaning on boxes; each heap comes to rest and sleeps within 11 s and then
// stays put. (Single steps in which a box's contacts flicked it used to keep
// such heaps awake for up to 19 s.)
TEST_F(RestingBodyTest, BoxesSentBackToTheSamePointBurstApartAndComeToRest) {
    MakeBox("floor", {0, -0.5f, 0}, {600, 1, 100});
    std::vector<std::vector<Rigidbody*>> piles;
    for (uint32_t seed = 1; seed <= 16; ++seed) {
        SeededRandom random(seed);
        const float x = 30.0f * static_cast<float>(seed) - 250.0f;
        std::vector<Rigidbody*>& pile = piles.emplace_back();
        for (int i = 0; i < 36; ++i)
            pile.push_back(MakeDeliveryBox({x + 2.0f * static_cast<float>(i % 3), 0, 0},
                                           Euler(0, random.RangeFloat(-180.0f, 180.0f), 0)));
    }
    RunFor(11.0f, kDt);
    std::vector<Vector3> rest;
    ExpectPilesAsleep(piles, &rest, false);
    RunFor(5.0f, kDt);
    ExpectPilesAsleep(piles, &rest, true);
}

// A sleeping ball wakes when an object next to it moves away, however the
// ball came to sleep where it lies: moved there and put to sleep before the
// next step, made there asleep, or fallen asleep there in the steps. Each
// time another object moved first (far from everything), so what the world
// knew of its sleepers before the ball got there is what a stale view would
// use.
namespace {

enum class CameToSleep { MovedThenSleep, MadeAsleep, FellAsleep };

class SleepingNeighbourTest : public engine::testing::EngineTest, public ::testing::WithParamInterface<CameToSleep> {};

}  // namespace

TEST_P(SleepingNeighbourTest, ASleepingBallWakesWhenItsNeighbourMovesAway) {
    MakeBox("floor", {0, -0.5f, 0}, {100, 1, 100});
    auto kinematic = [](const std::string& name, const Vector3& at) {
        auto* body = MakeBox(name, at, {1, 1, 1})->gameObject().AddComponent<Rigidbody>();
        body->set_isKinematic(true);
        return body;
    };
    auto ball = [](const std::string& name, const Vector3& at) {
        auto* body = MakeSphere(name, at, 0.5f)->gameObject().AddComponent<Rigidbody>();
        body->Sleep();
        return body;
    };
    auto syncWithoutStep = [] { HitBelow({0, 5, -40}); };
    Rigidbody* far = kinematic("far", {-30, 0.5f, 0});
    // 2 cm from where the ball ends up.
    Rigidbody* neighbour = kinematic("neighbour", {30, 0.5f, 1.02f});
    ball("other", {10, 0.5f, 0});
    Rigidbody* a = GetParam() == CameToSleep::MadeAsleep ? nullptr : ball("a", {0, 0.5f, 0});
    RunFrames(2, kDt);
    const Vector3 there(30, 0.5f, 0);
    far->transform().set_position({-30, 0.5f, 3});
    switch (GetParam()) {
        case CameToSleep::MovedThenSleep:
            syncWithoutStep();
            a->transform().set_position(there);
            syncWithoutStep();
            a->Sleep();
            break;
        case CameToSleep::MadeAsleep:
            a = ball("a", there);  // built in the same sync as the far move
            syncWithoutStep();
            break;
        case CameToSleep::FellAsleep:
            syncWithoutStep();
            a->transform().set_position(there + Vector3(0, 0.01f, 0));
            RunFor(4.0f, kDt);
            break;
    }
    ASSERT_TRUE(a->IsSleeping());
    neighbour->transform().set_position({30, 0.5f, 6});
    syncWithoutStep();
    EXPECT_FALSE(a->IsSleeping());
}

INSTANTIATE_TEST_SUITE_P(Ways, SleepingNeighbourTest,
                         ::testing::Values(CameToSleep::MovedThenSleep, CameToSleep::MadeAsleep,
                                           CameToSleep::FellAsleep));
