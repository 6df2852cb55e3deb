// The world follows only what changed: queries after moves made through
// parents, re-parenting or bodies arriving see the new state, and a trigger
// pair whose shapes stand still keeps its Stay calls without being tested
// again, while every change of either shape ends or starts the pair as before.
#include "PhysicsTestUtil.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;
using namespace physics_test;

namespace {

using ChangeTrackingTest = engine::testing::EngineTest;
constexpr float kDt = 0.02f;

// The collider a ray straight down from (x, 10, z) hits first, or null.
Collider* HitBelow(float x, float z, Vector3* point = nullptr, Rigidbody** body = nullptr) {
    RaycastHit hit;
    if (!Physics::Raycast({x, 10, z}, {0, -1, 0}, hit, 100.0f)) return nullptr;
    if (point) *point = hit.point;
    if (body) *body = hit.rigidbody;
    return hit.collider;
}

uint64_t Tests() { return PhysicsWorld::Get().triggerShapeTests(); }

// An item (kinematic body) resting inside a shelf's trigger volume.
struct Shelf {
    BoxCollider* volume;
    ContactLog* volumeLog;
    Rigidbody* item;
    ContactLog* itemLog;
    Shelf() {
        volume = MakeBox("volume", {0, 0, 0}, {2, 2, 2});
        volume->set_isTrigger(true);
        volumeLog = volume->gameObject().AddComponent<ContactLog>();
        BoxCollider* box = MakeBox("item", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
        item = box->gameObject().AddComponent<Rigidbody>();
        item->set_isKinematic(true);
        itemLog = box->gameObject().AddComponent<ContactLog>();
    }
};

}  // namespace

TEST_F(ChangeTrackingTest, QueriesSeeMovesMadeThroughParentsAndNewParents) {
    GameObject* shelf = GameObject::Create("shelf");
    BoxCollider* board = MakeBox("board", {0, 1, 0}, {1, 0.2f, 1});
    board->transform().SetParent(&shelf->transform());
    EXPECT_EQ(HitBelow(0, 0), board);

    // The parent moves: the board with it.
    shelf->transform().set_position({5, 0, 0});
    EXPECT_EQ(HitBelow(0, 0), nullptr);
    Vector3 p;
    EXPECT_EQ(HitBelow(5, 0, &p), board);
    ExpectNear(p, {5, 1.1f, 0});

    // Twice between two queries, then a turn of the grandparent.
    GameObject* room = GameObject::Create("room");
    shelf->transform().SetParent(&room->transform());
    shelf->transform().set_position({6, 0, 0});
    shelf->transform().set_position({7, 0, 0});
    EXPECT_EQ(HitBelow(6, 0), nullptr);
    EXPECT_EQ(HitBelow(7, 0), board);
    room->transform().set_rotation(Euler(0, 90, 0));  // x 7 turns to z -7
    EXPECT_EQ(HitBelow(7, 0), nullptr);
    EXPECT_EQ(HitBelow(0, -7), board);

    // A body added above the board carries it from then on.
    Rigidbody* body = room->AddComponent<Rigidbody>();
    body->set_isKinematic(true);
    Rigidbody* hitBody = nullptr;
    EXPECT_EQ(HitBelow(0, -7, nullptr, &hitBody), board);
    EXPECT_EQ(hitBody, body);
    EXPECT_EQ(board->attachedRigidbody(), body);
    body->set_enabled(false);
    EXPECT_EQ(HitBelow(0, -7, nullptr, &hitBody), board);
    EXPECT_EQ(hitBody, nullptr);
}

TEST_F(ChangeTrackingTest, ARestingPairKeepsItsStayWithoutBeingTestedAgain) {
    Shelf s;
    RunFrames(3, kDt);
    const uint64_t settled = Tests();
    const size_t stays = s.volumeLog->lines.size();
    RunFrames(20, kDt);
    EXPECT_EQ(Tests(), settled);
    EXPECT_EQ(s.volumeLog->lines.size(), stays + 20);
    EXPECT_EQ(s.volumeLog->Count("TriggerEnter item"), 1);
    EXPECT_EQ(s.itemLog->Count("TriggerStay volume"), s.volumeLog->Count("TriggerStay item"));

    // Either shape changing is tested again and ends the pair as before.
    struct Change {
        const char* what;
        std::function<void()> out;
        std::function<void()> in;
    };
    const std::vector<Change> changes = {
        // Turned by 45 degrees, the volume's bounding box reaches past its
        // corners: an item there is inside the box, outside the volume.
        {"the item moves into a corner of the turned volume's box",
         [&] {
             s.volume->transform().set_rotation(Euler(0, 45, 0));
             s.item->transform().set_position({1.2f, 0, 1.2f});
         },
         [&] {
             s.volume->transform().set_rotation(QuaternionIdentity());
             s.item->transform().set_position({0, 0, 0});
         }},
        {"the item moves",
         [&] {
             s.item->transform().set_position({3, 0, 0});
         },
         [&] {
             s.item->transform().set_position({0, 0, 0});
         }},
        {"the volume moves",
         [&] {
             s.volume->transform().set_position({0, 3, 0});
         },
         [&] {
             s.volume->transform().set_position({0, 0, 0});
         }},
        {"the volume shrinks",
         [&] {
             s.volume->set_center({0, 1.5f, 0});
         },
         [&] {
             s.volume->set_center({0, 0, 0});
         }},
        {"the item's scale",
         [&] {
             s.item->transform().set_localScale({0.01f, 0.01f, 0.01f});
         },
         [&] {
             s.item->transform().set_localScale({1, 1, 1});
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        s.volumeLog->lines.clear();
        const uint64_t before = Tests();
        c.out();
        RunFrames(2, kDt);
        c.in();
        RunFrames(2, kDt);
        EXPECT_GT(Tests(), before);
        const std::vector<std::string> expected =
            c.what == std::string("the item's scale")
                // A tiny item still inside the volume.
                ? std::vector<std::string>{"TriggerStay item", "TriggerStay item", "TriggerStay item",
                                           "TriggerStay item"}
                : std::vector<std::string>{"TriggerExit item", "TriggerEnter item", "TriggerStay item"};
        EXPECT_EQ(s.volumeLog->lines, expected);
    }
}

TEST_F(ChangeTrackingTest, AReceiverAddedToAnOverlappingObjectGetsStayThenExit) {
    Shelf s;
    s.volume->gameObject().GetComponent<ContactLog>()->set_enabled(false);
    Destroy(s.itemLog);
    RunFrames(3, kDt);
    auto* late = s.item->gameObject().AddComponent<ContactLog>();
    RunFrames(2, kDt);
    s.item->transform().set_position({5, 0, 0});
    RunFrames(1, kDt);
    const std::vector<std::string> expected = {"TriggerStay volume", "TriggerStay volume", "TriggerExit volume"};
    EXPECT_EQ(late->lines, expected);
}
