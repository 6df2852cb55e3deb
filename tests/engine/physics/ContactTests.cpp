// Trigger and collision callbacks: sequences, normals, receivers, order, and
// robustness when callbacks disable or destroy colliders.
#include <algorithm>
#include <cmath>

#include "PhysicsTestUtil.h"
#include "engine/physics/Physics.h"

using namespace engine;
using namespace physics_test;

namespace {

using ContactTest = engine::testing::EngineTest;
constexpr float kDt = 0.02f;

// A kinematic box the test moves by hand, and a trigger volume.
struct TriggerScene {
    Rigidbody* mover;
    ContactLog* moverLog;
    ContactLog* doorLog;
    BoxCollider* door;
    TriggerScene() {
        door = MakeBox("door", {0, 0, 0}, {2, 2, 2});
        door->set_isTrigger(true);
        doorLog = door->gameObject().AddComponent<ContactLog>();
        BoxCollider* m = MakeBox("player", {-5, 0, 0}, {1, 1, 1});
        mover = m->gameObject().AddComponent<Rigidbody>();
        mover->set_isKinematic(true);
        moverLog = m->gameObject().AddComponent<ContactLog>();
    }
};

// Keeps, for every collision call, its point count and the height of its
// highest point.
class PointLog : public Component {
public:
    ENGINE_COMPONENT(PointLog)
    std::vector<std::pair<int, float>> calls;
    void OnCollisionEnter(const Collision& c) override { Add(c); }
    void OnCollisionStay(const Collision& c) override { Add(c); }
    void Add(const Collision& c) {
        float top = -1e9f;
        for (int i = 0; i < c.contactCount(); ++i) top = std::max(top, c.GetContact(i).point.y);
        calls.emplace_back(c.contactCount(), top);
    }
};

}  // namespace

// A ball and then a box land on the floor and come to rest there, and a
// second ball lands and is taken away again, so the step's pairs come and
// go: every collision call carries the points of its own step only (at most
// Bullet's four a pair, all where the body meets the floor).
TEST_F(ContactTest, EveryCollisionCallCarriesOnlyThePointsOfItsOwnStep) {
    MakeBox("floor", {0, -0.5f, 0}, {20, 1, 20});
    SphereCollider* ball = MakeSphere("ball", {0, 1, 0}, 0.5f);
    ball->gameObject().AddComponent<Rigidbody>();
    PointLog* ballLog = ball->gameObject().AddComponent<PointLog>();
    RunFor(0.5f, kDt);
    BoxCollider* box = MakeBox("box", {3, 2, 0}, {1, 1, 1});
    box->gameObject().AddComponent<Rigidbody>();
    PointLog* boxLog = box->gameObject().AddComponent<PointLog>();
    RunFor(0.5f, kDt);
    SphereCollider* other = MakeSphere("other", {-3, 1, 0}, 0.5f);
    other->gameObject().AddComponent<Rigidbody>();
    RunFor(0.5f, kDt);
    other->transform().set_position({-3, 5, 0});
    RunFor(1.0f, kDt);
    for (PointLog* log : {ballLog, boxLog}) {
        ASSERT_GT(log->calls.size(), 20u);
        for (auto [count, top] : log->calls) {
            EXPECT_GE(count, 1);
            EXPECT_LE(count, 4);
            EXPECT_LT(std::fabs(top), 0.07f);
        }
    }
}

TEST_F(ContactTest, TriggerEnterStayExitSequence) {
    TriggerScene s;
    RunFrames(2, kDt);
    EXPECT_TRUE(s.doorLog->lines.empty());
    s.mover->transform().set_position({0.5f, 0, 0});
    RunFrames(3, kDt);
    s.mover->transform().set_position({5, 0, 0});
    RunFrames(2, kDt);
    std::vector<std::string> expected = {"TriggerEnter player", "TriggerStay player", "TriggerStay player",
                                         "TriggerExit player"};
    EXPECT_EQ(s.doorLog->lines, expected);
    std::vector<std::string> expectedMover = {"TriggerEnter door", "TriggerStay door", "TriggerStay door",
                                              "TriggerExit door"};
    EXPECT_EQ(s.moverLog->lines, expectedMover);
    // Touching the volume's face is not inside it.
    s.mover->transform().set_position({1.5f, 0, 0});
    RunFrames(2, kDt);
    EXPECT_EQ(s.doorLog->lines.size(), 4u);
}

TEST_F(ContactTest, StaticCollidersDoNotTriggerEachOther) {
    BoxCollider* zone = MakeBox("zone", {0, 0, 0}, {2, 2, 2});
    zone->set_isTrigger(true);
    ContactLog* log = zone->gameObject().AddComponent<ContactLog>();
    MakeBox("wall", {0, 0, 0}, {1, 1, 1});
    RunFrames(3, kDt);
    EXPECT_TRUE(log->lines.empty());
}

TEST_F(ContactTest, LeavingTheWorldEndsThePairWithExitButDestructionDoesNot) {
    TriggerScene s;
    s.mover->transform().set_position({0, 0, 0});
    RunFrames(1, kDt);
    ASSERT_EQ(s.doorLog->Count("TriggerEnter player"), 1);
    s.mover->gameObject().SetActive(false);
    RunFrames(1, kDt);
    EXPECT_EQ(s.doorLog->lines.back(), "TriggerExit player");
    EXPECT_EQ(s.moverLog->Count("TriggerExit door"), 0);  // its object is inactive
    s.mover->gameObject().SetActive(true);
    RunFrames(1, kDt);
    EXPECT_EQ(s.doorLog->lines.back(), "TriggerEnter player");
    Destroy(&s.mover->gameObject());
    RunFrames(2, kDt);
    EXPECT_EQ(s.doorLog->lines.back(), "TriggerEnter player");
}

// Turns a collider off from inside its own callback.
class DisableOnEnter : public Component {
public:
    ENGINE_COMPONENT(DisableOnEnter)
    Collider* target = nullptr;
    bool destroyInstead = false;
    void OnTriggerEnter(Collider&) override {
        if (destroyInstead)
            Destroy(&target->gameObject());
        else
            target->set_enabled(false);
    }
};

TEST_F(ContactTest, DisablingOrDestroyingInsideACallbackStopsFurtherCalls) {
    for (bool destroy : {false, true}) {
        Runtime::Shutdown();
        Runtime::Create();
        std::vector<std::string> calls;
        TriggerScene s;
        s.moverLog->sink = &calls;
        // A second trigger overlapping the player too; its pair comes later.
        BoxCollider* other = MakeBox("zone2", {0, 0, 0}, {2, 2, 2});
        other->set_isTrigger(true);
        other->gameObject().AddComponent<ContactLog>()->sink = &calls;
        auto* killer = s.door->gameObject().AddComponent<DisableOnEnter>();
        killer->target = s.mover->GetComponent<Collider>();
        killer->destroyInstead = destroy;
        s.mover->transform().set_position({0, 0, 0});
        RunFrames(3, kDt);
        // The door heard the enter and turned the player off: the player's side
        // of that pair and the whole later pair never came.
        EXPECT_EQ(s.doorLog->lines.front(), "TriggerEnter player") << destroy;
        EXPECT_TRUE(calls.empty()) << destroy << ": " << calls.front();
        EXPECT_EQ(log().CountLevel(LogLevel::Error), 0) << log().Dump();
    }
}

TEST_F(ContactTest, CollisionEnterNormalsPointAtTheReceiver) {
    BoxCollider* floor = MakeBox("floor", {0, -0.5f, 0}, {10, 1, 10});
    ContactLog* floorLog = floor->gameObject().AddComponent<ContactLog>();
    SphereCollider* ball = MakeSphere("ball", {0, 2, 0}, 0.5f);
    ball->gameObject().AddComponent<Rigidbody>();
    ContactLog* ballLog = ball->gameObject().AddComponent<ContactLog>();
    RunFor(1.0f, kDt);

    ASSERT_EQ(ballLog->collisions.size(), 1u);
    const Collision& onBall = ballLog->collisions[0];
    EXPECT_EQ(onBall.collider, floor);
    EXPECT_EQ(onBall.rigidbody, nullptr);
    ASSERT_GE(onBall.contactCount(), 1);
    ExpectNear(onBall.GetContact(0).normal, {0, 1, 0}, 1e-3f);  // up, towards the ball
    // Between the surfaces, which have sunk into each other by one step's fall at most.
    ExpectNear(onBall.GetContact(0).point, {0, 0, 0}, 0.07f);
    EXPECT_EQ(onBall.GetContact(0).thisCollider, ball);
    EXPECT_GT(onBall.relativeVelocity.y, 4.0f);  // the floor comes up at the falling ball

    ASSERT_EQ(floorLog->collisions.size(), 1u);
    const Collision& onFloor = floorLog->collisions[0];
    EXPECT_EQ(onFloor.collider, ball);
    EXPECT_EQ(onFloor.rigidbody, ball->attachedRigidbody());
    ExpectNear(onFloor.GetContact(0).normal, {0, -1, 0}, 1e-3f);  // down, towards the floor
    EXPECT_GT(ballLog->Count("CollisionStay floor"), 10);
    EXPECT_EQ(ballLog->Count("CollisionExit floor"), 0);

    ball->attachedRigidbody()->set_velocity({0, 5, 0});
    RunFrames(5, kDt);
    EXPECT_EQ(ballLog->Count("CollisionExit floor"), 1);
    EXPECT_EQ(floorLog->Count("CollisionExit ball"), 1);
}

TEST_F(ContactTest, BodyObjectHearsContactsOfItsChildColliders) {
    MakeBox("floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* crate = GameObject::Create("crate");
    crate->transform().set_position({0, 1, 0});
    crate->AddComponent<Rigidbody>();
    ContactLog* crateLog = crate->AddComponent<ContactLog>();
    GameObject* leftFoot = GameObject::Create("leftFoot", &crate->transform());
    leftFoot->transform().set_localPosition({-1, 0, 0});
    leftFoot->AddComponent<BoxCollider>()->set_size({0.5f, 0.5f, 0.5f});
    ContactLog* leftLog = leftFoot->AddComponent<ContactLog>();
    GameObject* rightFoot = GameObject::Create("rightFoot", &crate->transform());
    rightFoot->transform().set_localPosition({1, 0.5f, 0});
    rightFoot->AddComponent<BoxCollider>()->set_size({0.5f, 0.5f, 0.5f});
    ContactLog* rightLog = rightFoot->AddComponent<ContactLog>();
    for (int i = 0; i < 100 && crateLog->collisions.empty(); ++i) RunFrames(1, kDt);
    // The left foot lands first; the body's object hears it too.
    EXPECT_EQ(leftLog->Count("CollisionEnter floor"), 1);
    EXPECT_EQ(crateLog->Count("CollisionEnter floor"), 1);
    ASSERT_FALSE(crateLog->collisions.empty());
    EXPECT_EQ(crateLog->collisions[0].GetContact(0).thisCollider, leftFoot->GetComponent<Collider>());
    EXPECT_EQ(rightLog->Count("CollisionEnter floor"), 0);
    // Then the crate tips over onto its right foot; the body's object hears
    // every foot's calls.
    RunFor(1.0f, kDt);
    EXPECT_GE(rightLog->Count("CollisionEnter floor"), 1);
    EXPECT_EQ(crateLog->Count("CollisionEnter floor"),
              leftLog->Count("CollisionEnter floor") + rightLog->Count("CollisionEnter floor"));
    EXPECT_EQ(crateLog->Count("CollisionExit floor"),
              leftLog->Count("CollisionExit floor") + rightLog->Count("CollisionExit floor"));
}

TEST_F(ContactTest, KinematicAndStaticSolidsExchangeNoCollisionCalls) {
    BoxCollider* wall = MakeBox("wall", {0, 0, 0}, {1, 1, 1});
    ContactLog* log = wall->gameObject().AddComponent<ContactLog>();
    BoxCollider* k = MakeBox("k", {0.5f, 0, 0}, {1, 1, 1});
    k->gameObject().AddComponent<Rigidbody>()->set_isKinematic(true);
    RunFrames(3, kDt);
    EXPECT_TRUE(log->lines.empty());
}

TEST_F(ContactTest, CallbacksComeInCreationOrderTriggersFirst) {
    // Three dynamic balls on one floor, made in this order; one trigger zone.
    BoxCollider* floor = MakeBox("floor", {0, -0.5f, 0}, {20, 1, 20});
    ContactLog* floorLog = floor->gameObject().AddComponent<ContactLog>();
    BoxCollider* zone = MakeBox("zone", {0, 0, 0}, {20, 0.5f, 20});
    zone->set_isTrigger(true);
    zone->gameObject().AddComponent<ContactLog>();
    for (const char* name : {"c", "a", "b"}) {
        SphereCollider* s = MakeSphere(name, {0, 0.49f, 0}, 0.5f);
        s->transform().set_position({static_cast<float>(name[0] - 'a') * 3, 0.49f, 0});
        s->gameObject().AddComponent<Rigidbody>();
    }
    RunFrames(1, kDt);
    std::vector<std::string> expected = {"CollisionEnter c", "CollisionEnter a", "CollisionEnter b"};
    EXPECT_EQ(floorLog->lines, expected);
    auto* zoneLog = zone->gameObject().GetComponent<ContactLog>();
    std::vector<std::string> expectedZone = {"TriggerEnter c", "TriggerEnter a", "TriggerEnter b"};
    EXPECT_EQ(zoneLog->lines, expectedZone);
}

// A volume turned half a right angle hears only of shapes that
// really go into it: a hair inside its edge is in, a hair or a few
// millimetres outside is not, for every kind of shape, and one that moves
// out by a hair leaves it.
TEST_F(ContactTest, ATurnedVolumeHearsOnlyShapesThatReallyGoIntoIt) {
    enum class Shape { Box, Sphere, Capsule };
    struct Case {
        Shape shape;
        float gap;  // from the volume's edge; below zero it goes in
        bool inside;
    };
    const std::vector<Case> cases = {
        {Shape::Box, -0.001f, true},     {Shape::Box, 0.0005f, false},     {Shape::Box, 0.005f, false},
        {Shape::Sphere, -0.001f, true},  {Shape::Sphere, 0.0005f, false},  {Shape::Sphere, 0.005f, false},
        {Shape::Capsule, -0.001f, true}, {Shape::Capsule, 0.0005f, false}, {Shape::Capsule, 0.005f, false},
    };
    const float edge = std::sqrt(2.0f);  // the turned 2 m box's vertical edge along +x
    const float half = 0.25f;            // the mover's half width along x
    struct Placed {
        ContactLog* log;
        Transform* mover;
        Vector3 at;
    };
    std::vector<Placed> placed;
    for (size_t i = 0; i < cases.size(); ++i) {
        const Vector3 centre(0, 0, 10.0f * static_cast<float>(i));
        BoxCollider* volume = MakeBox("volume", centre, {2, 2, 2});
        volume->transform().set_rotation(Euler(0, 45, 0));
        volume->set_isTrigger(true);
        const Vector3 at = centre + Vector3(edge + half + cases[i].gap, 0, 0);
        GameObject* g = GameObject::Create("mover");
        g->transform().set_position(at);
        switch (cases[i].shape) {
            case Shape::Box: g->AddComponent<BoxCollider>()->set_size({2 * half, 0.5f, 0.5f}); break;
            case Shape::Sphere: g->AddComponent<SphereCollider>()->set_radius(half); break;
            case Shape::Capsule: {
                auto* c = g->AddComponent<CapsuleCollider>();
                c->set_radius(half);
                c->set_height(1.0f);
                break;
            }
        }
        g->AddComponent<Rigidbody>()->set_isKinematic(true);
        placed.push_back({volume->gameObject().AddComponent<ContactLog>(), &g->transform(), at});
    }
    RunFrames(2, kDt);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        EXPECT_EQ(placed[i].log->Count("TriggerEnter mover"), cases[i].inside ? 1 : 0);
        placed[i].log->lines.clear();
        placed[i].mover->set_position(placed[i].at + Vector3(0.0015f, 0, 0));
    }
    RunFrames(1, kDt);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        EXPECT_EQ(placed[i].log->lines,
                  cases[i].inside ? std::vector<std::string>{"TriggerExit mover"} : std::vector<std::string>{});
    }
}

// A body held inside a wall touches it without a trigger between them; a
// trigger flag switched on (on either side, or on a collider added to the
// body) makes their overlap heard in the next step, and switched off ends it.
TEST_F(ContactTest, ATriggerFlagSwitchedOnWhereTwoObjectsAlreadyMeetIsHeardInTheNextStep) {
    struct Case {
        const char* what;
        std::function<void(BoxCollider& wall, SphereCollider& ball, bool on)> set;
        const char* heard;  // the name the wall hears of
    };
    const std::vector<Case> cases = {
        {"the wall", [](BoxCollider& wall, SphereCollider&, bool on) { wall.set_isTrigger(on); }, "ball"},
        {"the ball", [](BoxCollider&, SphereCollider& ball, bool on) { ball.set_isTrigger(on); }, "ball"},
        {"a collider added to the ball",
         [](BoxCollider&, SphereCollider& ball, bool on) {
             Transform* child = ball.transform().Find("sensor");
             if (!child) {
                 GameObject* g = GameObject::Create("sensor");
                 g->transform().SetParent(&ball.transform(), false);
                 child = &g->transform();
             }
             auto* sensor = child->gameObject().GetComponent<SphereCollider>();
             if (!sensor) sensor = child->gameObject().AddComponent<SphereCollider>();
             sensor->set_radius(0.4f);
             sensor->set_isTrigger(on);
         },
         "sensor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Runtime::Shutdown();
        Runtime::Create();
        BoxCollider* wall = MakeBox("wall", {0, 0, 0}, {2, 2, 2});
        ContactLog* log = wall->gameObject().AddComponent<ContactLog>();
        SphereCollider* ball = MakeSphere("ball", {0.9f, 0, 0}, 0.3f);
        auto* body = ball->gameObject().AddComponent<Rigidbody>();
        body->set_useGravity(false);
        body->set_constraints(FreezeAll);
        RunFrames(3, kDt);
        ASSERT_GE(log->Count("CollisionEnter ball"), 1);
        log->lines.clear();
        c.set(*wall, *ball, true);
        RunFrames(1, kDt);
        EXPECT_EQ(log->Count(std::string("TriggerEnter ") + c.heard), 1);
        RunFrames(2, kDt);
        EXPECT_EQ(log->Count(std::string("TriggerStay ") + c.heard), 2);
        c.set(*wall, *ball, false);
        RunFrames(1, kDt);
        EXPECT_EQ(log->Count(std::string("TriggerExit ") + c.heard), 1);
    }
}

// Two objects carried towards each other, both moved every frame (neither
// ever rests), hear each other in the step after they first overlap and
// once more when they part.
TEST_F(ContactTest, TwoObjectsMovedEveryFrameHearEachOtherWhenTheyMeetAndPart) {
    BoxCollider* hand = MakeBox("hand", {-5, 1, 0}, {1, 1, 1});
    hand->set_isTrigger(true);
    hand->gameObject().AddComponent<Rigidbody>()->set_isKinematic(true);
    ContactLog* handLog = hand->gameObject().AddComponent<ContactLog>();
    BoxCollider* item = MakeBox("item", {5, 1, 0}, {0.5f, 0.5f, 0.5f});
    item->gameObject().AddComponent<Rigidbody>()->set_isKinematic(true);
    ContactLog* itemLog = item->gameObject().AddComponent<ContactLog>();
    int entered = -1, exited = -1;
    for (int frame = 1; frame <= 80; ++frame) {
        // Their boxes overlap from frame 47 (10 - 0.2 * 47 < 0.75) to 53.
        hand->transform().set_position({-5 + 0.1f * frame, 1, 0});
        item->transform().set_position({5 - 0.1f * frame, 1, 0});
        RunFrames(1, kDt);
        if (entered < 0 && handLog->Count("TriggerEnter item") > 0) entered = frame;
        if (exited < 0 && handLog->Count("TriggerExit item") > 0) exited = frame;
    }
    EXPECT_GE(entered, 47);
    EXPECT_LE(entered, 48);
    EXPECT_GE(exited, 54);
    EXPECT_LE(exited, 55);
    EXPECT_EQ(handLog->Count("TriggerEnter item"), 1);
    EXPECT_EQ(itemLog->Count("TriggerEnter hand"), 1);
    EXPECT_EQ(itemLog->Count("TriggerExit hand"), 1);
}
