// Obstacles are looked at again only when something about them may have
// changed: standing furniture costs nothing per frame, while every kind of
// change (a move of the object or of a part, a part arriving, leaving or
// turning into a trigger, a setting) still moves the cut in the next frame.
#include "NavTestUtil.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;
using namespace nav_test;

namespace {

class ObstacleChangeTest : public engine::testing::EngineTest {
protected:
    std::unique_ptr<Walker> walker;

    void SetUp() override {
        EngineTest::SetUp();
        walker = Walker::Make();
        Floor(20, 20);
    }
    uint64_t Computations() { return NavSystem::Get().obstacleShapeComputations(); }
    // Shape computations made by the next n frames.
    uint64_t ComputationsOver(int n) {
        const uint64_t before = Computations();
        RunFrames(n);
        return Computations() - before;
    }
    bool Blocked(const Vector3& a, const Vector3& b) {
        EXPECT_TRUE(walker->Request(a, b));
        RunFrames(1);
        EXPECT_FALSE(walker->results.empty());
        return !walker->results.empty() && walker->results.back()->points.size() > 2;
    }
    void Settle() {
        for (int i = 0; i < 20 && !NavSystem::Get().obstaclesUpToDate(); ++i) RunFrames(1);
        ASSERT_TRUE(NavSystem::Get().obstaclesUpToDate());
    }
};

// A line along x at z = 0 meets a shelf at the origin.
const Vector3 kLeft{-6, 0, 0}, kRight{6, 0, 0};

TEST_F(ObstacleChangeTest, StandingObstaclesAreNotLookedAtAgain) {
    for (int i = 0; i < 5; ++i) Shelf("Shelf" + std::to_string(i), {-8.0f + 4.0f * i, 0, 6}, {2, 1.5f, 0.5f});
    Bake();
    RunFrames(5);
    EXPECT_EQ(ComputationsOver(30), 0u);

    // Other objects moving, colliders that belong to no obstacle coming and
    // going: still nothing.
    GameObject* crate = Box("Crate", {5, 0.5f, -5}, {1, 1, 1}, 0);
    for (int i = 0; i < 5; ++i) {
        crate->transform().set_position({5.0f - 0.3f * i, 0.5f, -5});
        RunFrames(1);
    }
    crate->SetActive(false);
    EXPECT_EQ(ComputationsOver(3), 0u);
}

TEST_F(ObstacleChangeTest, OnlyTheMovedObstacleIsLookedAtAndItsCutFollows) {
    NavMeshObstacle* moving = Shelf("Moving", {0, 0, 6}, {4, 1.5f, 0.5f});
    for (int i = 0; i < 4; ++i) Shelf("Still" + std::to_string(i), {-8.0f + 5.0f * i, 0, -7}, {2, 1.5f, 0.5f});
    Bake();
    RunFrames(2);
    EXPECT_FALSE(Blocked(kLeft, kRight));

    moving->transform().set_position({0, 0.75f, 0});
    EXPECT_EQ(ComputationsOver(1), 1u);
    Settle();
    EXPECT_TRUE(Blocked(kLeft, kRight));
    EXPECT_EQ(ComputationsOver(5), 0u);
}

TEST_F(ObstacleChangeTest, EveryKindOfChangeOfAPartReachesTheCut) {
    // An obstacle whose only solid part is a child board, away from the line.
    GameObject* unit = GameObject::Create("Unit");
    unit->transform().set_position({0, 0, 6});
    NavMeshObstacle* obstacle = unit->AddComponent<NavMeshObstacle>();
    GameObject* board = Box("Board", {0, 0.75f, 6}, {4, 1.5f, 0.5f}, 0);
    board->transform().SetParent(&unit->transform());
    Bake();
    RunFrames(2);
    ASSERT_FALSE(Blocked(kLeft, kRight));

    struct Step {
        const char* what;
        std::function<void()> change;
        bool blocked;
    };
    GameObject* other = GameObject::Create("Other");
    const std::vector<Step> steps = {
        {"the parent moves",
         [&] {
             unit->transform().set_position({0, 0, 0});
         },
         true},
        {"the part goes to another parent", [&] { board->transform().SetParent(&other->transform()); }, false},
        {"the part comes back", [&] { board->transform().SetParent(&unit->transform()); }, true},
        {"the part turns into a trigger", [&] { board->GetComponent<BoxCollider>()->set_isTrigger(true); }, false},
        {"the part is solid again", [&] { board->GetComponent<BoxCollider>()->set_isTrigger(false); }, true},
        {"the part's box is set aside",
         [&] {
             board->GetComponent<BoxCollider>()->set_center({0, 0, 5});
         },
         false},
        {"the part's box is set back",
         [&] {
             board->GetComponent<BoxCollider>()->set_center({0, 0, 0});
         },
         true},
        {"the part's box gets short",
         [&] {
             board->GetComponent<BoxCollider>()->set_size({4, 0.01f, 0.5f});
         },
         false},
        {"the part's box gets tall",
         [&] {
             board->GetComponent<BoxCollider>()->set_size({4, 1.5f, 0.5f});
         },
         true},
        {"the part is switched off", [&] { board->SetActive(false); }, false},
        {"the part is switched on", [&] { board->SetActive(true); }, true},
        {"carving stops", [&] { obstacle->set_carve(false); }, false},
        {"carving starts", [&] { obstacle->set_carve(true); }, true},
        {"the obstacle is disabled", [&] { obstacle->set_enabled(false); }, false},
        {"the obstacle is enabled", [&] { obstacle->set_enabled(true); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        Settle();
        EXPECT_EQ(Blocked(kLeft, kRight), step.blocked);
    }
}

TEST_F(ObstacleChangeTest, APartMadeAndParentedInOneFrameCounts) {
    // The new part's pose was never read before it moved under the obstacle.
    GameObject* unit = GameObject::Create("Unit");
    unit->AddComponent<NavMeshObstacle>();
    Bake();
    RunFrames(2);
    GameObject* board = Box("Board", {0, 0.75f, 0}, {4, 1.5f, 0.5f}, 0);
    board->transform().SetParent(&unit->transform());
    Settle();
    EXPECT_TRUE(Blocked(kLeft, kRight));
}


// A shelf of many small items: putting, taking, moving and switching items
// one at a time leaves the cut exactly where measuring every collider afresh
// puts it, in the frame after the change (obstaclesUpToDate measures afresh).
TEST_F(ObstacleChangeTest, ItemsPutOnAndTakenFromAShelfKeepTheCutOfAFreshMeasure) {
    NavMeshObstacle* shelf = Shelf("Shelf", {0, 0, 0}, {3, 0.1f, 0.5f});
    Transform& unit = shelf->transform();
    // Items on the board, edge to edge: the outer ones make the cut's ends.
    std::vector<GameObject*> items;
    for (int i = 0; i < 12; ++i) {
        GameObject* item = Box("Item" + std::to_string(i), {-1.4f + 0.25f * i, 0.2f, 0}, {0.2f, 0.2f, 0.2f}, 0);
        item->transform().SetParent(&unit);
        items.push_back(item);
    }
    GameObject* hand = GameObject::Create("Hand");
    hand->transform().set_position({5, 1, 5});
    Bake();
    Settle();

    GameObject* last = items.back();
    GameObject* first = items.front();
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Step> steps = {
        {"the outermost item is taken into a hand", [&] { last->transform().SetParent(&hand->transform(), false); }},
        {"the hand moves it on",
         [&] {
             hand->transform().set_position({6, 1, 5});
         }},
        {"it is put back on the shelf",
         [&] {
             last->transform().SetParent(&unit);
             last->transform().set_position({1.35f, 0.2f, 0});
         }},
        {"it is put on the far end, beyond the board",
         [&] {
             last->transform().set_position({2.0f, 0.2f, 0});
         }},
        {"an item is stacked on top",
         [&] {
             items[5]->transform().set_position({-0.15f, 1.4f, 0});
         }},
        {"it comes down again",
         [&] {
             items[5]->transform().set_position({-0.15f, 0.2f, 0});
         }},
        {"the first item's collider is switched off", [&] { first->GetComponent<BoxCollider>()->set_enabled(false); }},
        {"the first item is moved while off",
         [&] {
             first->transform().set_position({-2.5f, 0.2f, 0});
         }},
        {"its collider is switched on out there", [&] { first->GetComponent<BoxCollider>()->set_enabled(true); }},
        {"it turns into a trigger", [&] { first->GetComponent<BoxCollider>()->set_isTrigger(true); }},
        {"it is solid again and grows",
         [&] {
             BoxCollider* box = first->GetComponent<BoxCollider>();
             box->set_isTrigger(false);
             box->set_size({0.2f, 0.2f, 1.2f});
         }},
        {"it is switched off as an object", [&] { first->SetActive(false); }},
        {"it is destroyed while off", [&] { Destroy(first); }},
        {"a new item is made and put on the shelf",
         [&] {
             GameObject* item = Box("NewItem", {-1.9f, 0.2f, 0}, {0.2f, 0.2f, 0.2f}, 0);
             item->transform().SetParent(&unit);
             items.push_back(item);
         }},
        {"an item is put under the shelf and destroyed in the same frame",
         [&] {
             GameObject* item = Box("Brief", {0, 0.2f, 0.9f}, {0.2f, 0.2f, 0.2f}, 0);
             item->transform().SetParent(&unit);
             Destroy(item);
         }},
        {"the shelf is turned a little", [&] { unit.set_rotation(Euler(0, 20, 0)); }},
        {"an item on the turned shelf is taken", [&] { items[3]->transform().SetParent(&hand->transform()); }},
        {"the shelf is moved",
         [&] {
             unit.set_position({1, 0.05f, -2});
         }},
        {"an item of the moved shelf moves along it",
         [&] {
             items[4]->transform().set_localPosition({0.5f, 2, 0});
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        RunFrames(1);
        EXPECT_TRUE(NavSystem::Get().obstaclesUpToDate());
    }
}

// What a rigidbody moves (an item on a shelf or flying onto it) is no part
// of the shelf's cut: moving it costs no shape and leaves the cut as it is,
// while a standing part moved the same way still moves the cut, and the item
// counts again once it stands on no body.
TEST_F(ObstacleChangeTest, WhatARigidbodyMovesChangesNoCut) {
    NavMeshObstacle* shelf = Shelf("Shelf", {0, 0, 0}, {3, 1, 0.5f});
    Transform& unit = shelf->transform();
    GameObject* item = Box("Item", {0, 1.2f, 0}, {0.4f, 0.4f, 0.4f}, 0);
    item->transform().SetParent(&unit);
    item->AddComponent<Rigidbody>()->set_isKinematic(true);
    GameObject* board = Box("Board", {0, 0.5f, 0}, {0.4f, 0.4f, 0.4f}, 0);
    board->transform().SetParent(&unit);
    Bake();
    Settle();
    // A line along z just past the shelf's end (x = 1.5 plus the radius).
    const Vector3 nearEnd{2.2f, 0, -6}, farEnd{2.2f, 0, 6};
    ASSERT_FALSE(Blocked(nearEnd, farEnd));
    RunFrames(5);
    ASSERT_EQ(ComputationsOver(5), 0u);

    struct Step {
        const char* what;
        std::function<void()> change;
        bool blocked;
        bool costsAShape;
    };
    const std::vector<Step> steps = {
        {"the item flies out over the line",
         [&] {
             item->transform().set_position({2.2f, 0.5f, 0});
         },
         false, false},
        {"it flies on along the line",
         [&] {
             item->transform().set_position({2.2f, 0.5f, 1});
         },
         false, false},
        {"it turns in the air", [&] { item->transform().set_rotation(Euler(0, 30, 10)); }, false, false},
        {"the standing board is moved out over the line",
         [&] {
             board->transform().set_position({2.2f, 0.5f, 0});
         },
         true, true},
        {"the board is put back",
         [&] {
             board->transform().set_position({0, 0.5f, 0});
         },
         false, true},
        {"the item loses its body", [&] { Destroy(item->GetComponent<Rigidbody>()); }, true, true},
        {"it moves on without a body",
         [&] {
             item->transform().set_position({2.2f, 0.5f, -1});
         },
         true, true},
        {"it gets a body again", [&] { item->AddComponent<Rigidbody>()->set_isKinematic(true); }, false, true},
        {"it moves back onto the shelf",
         [&] {
             item->transform().set_position({0, 1.2f, 0});
         },
         false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // (A component destroyed goes at the end of the frame: two frames.)
        EXPECT_EQ(ComputationsOver(2) > 0, step.costsAShape);
        Settle();
        EXPECT_EQ(Blocked(nearEnd, farEnd), step.blocked);
    }
}

}  // namespace
