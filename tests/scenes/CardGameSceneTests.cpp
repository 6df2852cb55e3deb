// The shop scene's building: it loads headless, its named points lie where
// they belong, floor, walls, windows and placement areas sit on their layers,
// the delivery points stand over the floor, and the expansion rooms open in
// order, one wall piece at a time, while later rooms stay sealed.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/testing/EngineTest.h"
#include "scenes/CardGameScene.h"
#include "scenes/SceneRegistry.h"

using namespace engine;

namespace {

// World-space box of a collider object (unrotated, scaled unit box).
struct Box2 {
    // x0, z0 is the lower corner and x1, z1 the upper one, which FootprintOf gives for a positive
    // scale. Height is left out.
    float x0, z0, x1, z1;
    // The bounds are strict, so a point on the edge is outside. The margin shrinks the box from
    // each side: with x from 0 to 4 and a margin of 0.3, x must lie between 0.3 and 3.7.
    bool Contains(float x, float z, float margin = 0.0f) const {
        return x > x0 + margin && x < x1 - margin && z > z0 + margin && z < z1 - margin;
    }
};

// Reads the box from the transform alone, taking the position as its centre and the world scale as
// its full size: centre x 2 and scale x 6 give -1 to 5.
Box2 FootprintOf(const GameObject& g) {
    const Vector3 p = g.transform().position();
    const Vector3 s = g.transform().lossyScale();
    return {p.x - s.x / 2, p.z - s.z / 2, p.x + s.x / 2, p.z + s.z / 2};
}

class CardGameSceneTest : public engine::testing::EngineTest {
protected:
    // The scene is loaded by name, so the registration has to come before LoadScene. Each test
    // gets a freshly loaded scene and may switch walls and lights without putting them back.
    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterAll();
        SceneManager::LoadScene(cardgame::kSceneName);
        shopModel = LayerMask::NameToLayer("ShopModel");
        glass = LayerMask::NameToLayer("Glass");
    }

    // The first object of that name in the scene, depth first.
    GameObject* Find(const std::string& name) const {
        GameObject* found = nullptr;
        for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects())
            Walk(*root, [&](GameObject& g) {
                // Walk can't be stopped early, so the check on found keeps the first match while
                // the rest of the tree is still visited.
                if (!found && g.name() == name) found = &g;
            });
        return found;
    }
    // Direct children, in child order. A name that isn't there gives an empty list, and a loop
    // over that checks nothing, so the tests also assert a size where the group must be filled.
    std::vector<GameObject*> ChildrenOf(const std::string& name) const {
        std::vector<GameObject*> out;
        if (GameObject* g = Find(name))
            for (Transform* t : g->transform().children()) out.push_back(&t->gameObject());
        return out;
    }
    // Every object under (and including) g.
    static void Walk(GameObject& g, const std::function<void(GameObject&)>& visit) {
        // Parent before children, and without a look at the active state, so switched-off objects
        // are visited and Find returns them too.
        visit(g);
        for (Transform* t : g.transform().children()) Walk(t->gameObject(), visit);
    }

    // Layer indices, not masks: a query needs 1 << index. They hold -1 until SetUp has looked them
    // up, and must not be shifted before that.
    int shopModel = -1;
    int glass = -1;
};

}  // namespace

TEST_F(CardGameSceneTest, TheSceneLoadsHeadlessWithItsCameraLightsAndAmbient) {
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "CardGame");
    // Both counts are taken before a frame runs, so they cover what was logged during SetUp, the
    // building of the scene included.
    EXPECT_EQ(log().CountLevel(LogLevel::Error), 0) << log().Dump();
    EXPECT_EQ(log().CountLevel(LogLevel::Warning), 0) << log().Dump();
    RunFrames(3);

    // The player's camera is the main camera and hears the shop; the
    // overview camera of the building stays switched off.
    Camera* main = Camera::main();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->gameObject().name(), "PlayerCamera");
    EXPECT_TRUE(main->gameObject().CompareTag("MainCamera"));
    EXPECT_EQ(AudioListener::Current(), main->GetComponent<AudioListener>());
    GameObject* overview = Find(cardgame::kMainCamera);
    ASSERT_NE(overview, nullptr);
    EXPECT_FALSE(overview->activeSelf());

    // By day only the sun and the sky fill shine; the shop, warehouse and
    // street lights wait for their switches.
    int directional = 0, point = 0;
    // The conditional picks which counter to raise. Whatever isn't directional lands in point, so
    // a spot light burning by day would fail the zero check as well.
    for (Light* l : Light::allLights()) (l->type() == LightType::Directional ? directional : point)++;
    EXPECT_EQ(directional, 2);
    EXPECT_EQ(point, 0);
    Light* sun = Find(cardgame::kSun)->GetComponent<Light>();
    EXPECT_EQ(sun->shadows(), LightShadows::Soft);
    // The sun begins exactly in its start pose. The end pose has to differ from it, or a turn from
    // one to the other would not move the light.
    EXPECT_EQ(Find(cardgame::kSun)->transform().rotation(), Find(cardgame::kSunStartPose)->transform().rotation());
    EXPECT_NE(Find(cardgame::kSunStartPose)->transform().rotation(),
              Find(cardgame::kSunEndPose)->transform().rotation());
    for (const char* group : {cardgame::kShopLights, cardgame::kNightLights, cardgame::kWarehouseLights}) {
        GameObject* g = Find(group);
        ASSERT_NE(g, nullptr) << group;
        EXPECT_FALSE(g->activeSelf()) << group;
        std::vector<Light*> lights;
        // The group is switched off at this point, so the search has to be told to take in
        // inactive objects.
        g->GetComponentsInChildren(lights, true);
        EXPECT_GE(lights.size(), 4u) << group;
    }
    // One light per shop area: the base shop's four and one per room.
    std::vector<Light*> shopLights;
    Find(cardgame::kShopLights)->GetComponentsInChildren(shopLights, true);
    EXPECT_EQ(shopLights.size(), 4u + cardgame::kShopRoomCount);
    Find(cardgame::kShopLights)->SetActive(true);
    // Two day lights plus the whole group: switching on the parent is enough, so no light in the
    // group may be switched off on its own.
    EXPECT_EQ(Light::allLights().size(), 2u + shopLights.size());

    EXPECT_GT(RenderSettings::ambientLight().maxColorComponent(), 0.2f);
    GameObject* panel = Find("LampPanel_0");
    ASSERT_NE(panel, nullptr);
    auto lamp = panel->GetComponent<MeshRenderer>()->sharedMaterial();
    EXPECT_TRUE(lamp->HasProperty("_EmissionColor"));
    // The shop light group is already on here. Activating it does not by itself make the panel
    // glow; the material has an emission colour, but its keyword is still off.
    EXPECT_FALSE(lamp->IsKeywordEnabled("_EMISSION"));
}

TEST_F(CardGameSceneTest, NamedPointsLieInsideTheirAreas) {
    const Box2 baseShop = FootprintOf(*Find("BaseShop_ValidArea"));
    auto inShopVolume = [](const Vector3& p) { return p.y <= 8 && p.y >= -1 && p.x >= -4.85f && p.x <= 17.5f; };
    // The two upper limits and the lower z limit cut out the corner behind the base shop that is
    // still locked at the start, so no delivery point may lie there.
    auto inLockedWarehouse = [](const Vector3& p) { return p.x < 4 && p.z > -6.6f && p.z < 1; };
    // In front of the building or beyond either side; a place behind it doesn't count. The side
    // limits lie 0.2 outside those of inShopVolume, so a point within the thickness of a side wall
    // is neither inside nor outside.
    auto outsideTheBuilding = [](const Vector3& p) { return p.z > 9.2f || p.x < -5.05f || p.x > 17.7f; };

    struct Case {
        const char* group;
        std::function<bool(const Vector3&)> where;
        const char* what;
    };
    const Case cases[] = {
        {cardgame::kDeliveryPoints,
         [&](const Vector3& p) {
             // The margin keeps the point 0.3 away from the edges of the base shop, and the height
             // puts it clearly above the floor, whose top is at y 0.
             return inShopVolume(p) && !inLockedWarehouse(p) && baseShop.Contains(p.x, p.z, 0.3f) && p.y > 0.1f;
         },
         "in the base shop, above the floor"},
        {cardgame::kCustomerExitPoints, outsideTheBuilding, "outside"},
        {cardgame::kCustomerOutsideWaitPoints, [&](const Vector3& p) { return outsideTheBuilding(p) && p.z < 14; },
         "on the sidewalk"},
        {cardgame::kCustomerInsideWanderPoints, [&](const Vector3& p) { return baseShop.Contains(p.x, p.z, 0.3f); },
         "in the base shop"},
    };
    for (const Case& c : cases) {
        std::vector<GameObject*> points = ChildrenOf(c.group);
        // Without this an empty or misnamed group would pass, since the loop below would have
        // nothing to check.
        EXPECT_GE(points.size(), 1u) << c.group;
        for (GameObject* p : points)
            EXPECT_TRUE(c.where(p->transform().position())) << p->name() << " is not " << c.what;
    }

    const Vector3 start = Find(cardgame::kPlayerStartPoint)->transform().position();
    EXPECT_TRUE(baseShop.Contains(start.x, start.z, 0.3f));
    // The door point sits in the doorway: nothing solid there, walls to both sides.
    const Vector3 door = Find(cardgame::kShopDoorPoint)->transform().position();
    // One bit for each layer. Glass is included because a window is as solid as a wall.
    const int walls = (1 << shopModel) | (1 << glass);
    // Tested one unit above the point, at body height. The free sphere alone would also hold on an
    // open street; the two rays, which must each meet a wall within 3 units, prove that the point
    // is in an opening.
    EXPECT_TRUE(Physics::OverlapSphere(door + Vector3(0, 1, 0), 0.3f, walls, QueryTriggerInteraction::Ignore).empty());
    EXPECT_TRUE(Physics::Raycast(door + Vector3(0, 1, 0), {1, 0, 0}, 3.0f, walls, QueryTriggerInteraction::Ignore));
    EXPECT_TRUE(Physics::Raycast(door + Vector3(0, 1, 0), {-1, 0, 0}, 3.0f, walls, QueryTriggerInteraction::Ignore));
}

TEST_F(CardGameSceneTest, ARayDownFromEveryDeliveryPointHitsTheFloor) {
    GameObject* floor = Find(cardgame::kFloor);
    ASSERT_NE(floor, nullptr);
    for (GameObject* p : ChildrenOf(cardgame::kDeliveryPoints)) {
        RaycastHit hit;
        // No layer mask is passed, so anything solid between the point and the floor would be hit
        // first and fail the comparison below. The ray is 5 long, which also limits how high a
        // point may hang.
        ASSERT_TRUE(Physics::Raycast(p->transform().position(), {0, -1, 0}, hit, 5.0f)) << p->name();
        EXPECT_EQ(&hit.collider->gameObject(), floor) << p->name();
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
        // The ray goes straight down to y 0, so its length equals the height of the point: one at
        // y 0.5 must report 0.5.
        EXPECT_NEAR(hit.distance, p->transform().position().y, 1e-3f);
    }
}

TEST_F(CardGameSceneTest, FloorWallsWindowsAndAreasSitOnTheirLayers) {
    GameObject* floor = Find(cardgame::kFloor);
    ASSERT_NE(floor->GetComponent<BoxCollider>(), nullptr);
    EXPECT_EQ(LayerMask::LayerToName(floor->layer()), "Ground");
    EXPECT_FALSE(floor->GetComponent<BoxCollider>()->isTrigger());

    // Every piece of every wall: solid on ShopModel (windows on Glass), with a
    // trigger of the same box that blocks placement.
    int pieces = 0, panes = 0;
    auto checkWalls = [&](GameObject& root) {
        Walk(root, [&](GameObject& g) {
            auto* box = g.GetComponent<BoxCollider>();
            // Walk also reaches the trigger children of the wall pieces. They are skipped here and
            // checked through their parent instead, as are plain grouping objects without a
            // collider.
            if (!box || box->isTrigger()) return;
            const std::string layer = LayerMask::LayerToName(g.layer());
            EXPECT_TRUE(layer == "ShopModel" || layer == "Glass") << g.name() << " on " << layer;
            (layer == "Glass" ? panes : pieces)++;
            // Exactly one child, which makes GetChild(0) below valid. A failed assertion leaves
            // just this visit; the walk goes on with the next object.
            ASSERT_EQ(g.transform().childCount(), 1) << g.name();
            GameObject& blocked = g.transform().GetChild(0)->gameObject();
            EXPECT_EQ(LayerMask::LayerToName(blocked.layer()), "MoveStateBlockedArea") << g.name();
            ASSERT_NE(blocked.GetComponent<BoxCollider>(), nullptr);
            EXPECT_TRUE(blocked.GetComponent<BoxCollider>()->isTrigger());
            // World scales are compared, so a child with local scale 1 under an unrotated wall
            // piece passes whatever the size of that piece.
            EXPECT_EQ(blocked.transform().lossyScale(), g.transform().lossyScale());
        });
    };
    for (const char* root : {"Walls", cardgame::kShopRooms, "Warehouse"}) checkWalls(*Find(root));
    EXPECT_GT(pieces, 40);
    EXPECT_EQ(panes, 2);  // the two shop windows

    // Placement areas, as the placement test asks for them (triggers included).
    struct Case {
        Vector3 at;
        const char* layer;
        bool hit;
    };
    // Several spots appear twice, once with a layer that must be found and once with one that must
    // not. This shows that shop and warehouse areas don't overlap there, which a positive check
    // alone would miss.
    const Case cases[] = {
        {{-2, 0.05f, 4}, "MoveStateValidArea", true},  // base shop
        {{-2, 0.05f, 4}, "MoveStateValidWarehouseArea", false},
        {{10, 0.05f, -4}, "MoveStateValidArea", true},                // a shop room
        {{2.5f, 0.05f, -0.8f}, "MoveStateValidWarehouseArea", true},  // the first warehouse room
        {{2.5f, 0.05f, -0.8f}, "MoveStateValidArea", false},
        {{-3, 0.05f, -5}, "MoveStateValidWarehouseArea", true},  // a warehouse room
        {{0, 0.05f, 8.5f}, "MoveStateBlockedArea", true},        // in front of the door
        {{-2, 0.05f, 4}, "MoveStateBlockedArea", false},
        {{0, 0.05f, 12}, "MoveStateValidArea", false},  // the sidewalk
    };
    for (const Case& c : cases) {
        // The box is centred 0.05 above the floor and so reaches both above and below y 0, which
        // lets it meet an area lying flat on the ground. The mask holds the row's layer alone, so
        // a hit can't come from another kind of area.
        auto found = Physics::OverlapBox(c.at, {0.3f, 0.3f, 0.3f}, QuaternionIdentity(), LayerMask::GetMask({c.layer}),
                                         QueryTriggerInteraction::Collide);
        EXPECT_EQ(!found.empty(), c.hit) << c.layer << " at " << c.at.x << ", " << c.at.z;
    }
    // Areas are triggers, so rays for aiming and dropping go through them.
    RaycastHit hit;
    // The same spot as the first row above, where a valid area was found, yet the ray has to
    // report the floor beneath it.
    ASSERT_TRUE(Physics::Raycast({-2, 1, 4}, {0, -1, 0}, hit, 3.0f));
    EXPECT_EQ(&hit.collider->gameObject(), floor);
}

TEST_F(CardGameSceneTest, EveryExpansionRoomHasItsWallPieceAndValidArea) {
    struct Case {
        const char* parent;
        int count;
        // Pointers to the naming functions, so that one loop can check shop rooms and warehouse
        // rooms by the same rules.
        std::string (*room)(int);
        std::string (*wall)(int);
        const char* areaLayer;
    };
    const Case cases[] = {
        {cardgame::kShopRooms, cardgame::kShopRoomCount, cardgame::ShopRoomName, cardgame::ShopRoomWallName,
         "MoveStateValidArea"},
        {cardgame::kWarehouseRooms, cardgame::kWarehouseRoomCount, cardgame::WarehouseRoomName,
         cardgame::WarehouseRoomWallName, "MoveStateValidWarehouseArea"},
    };
    for (const Case& c : cases) {
        // Asserted, not just expected, because the loop below indexes the children up to this
        // count.
        ASSERT_EQ(ChildrenOf(c.parent).size(), static_cast<size_t>(c.count)) << c.parent;
        for (int i = 0; i < c.count; ++i) {
            GameObject* room = ChildrenOf(c.parent)[static_cast<size_t>(i)];
            // A room's number is its place among the children: child 3 has to carry the name made
            // for 3.
            EXPECT_EQ(room->name(), c.room(i));
            // Searched under the room itself, not in the whole scene, so a wall piece that hangs
            // under a neighbouring room fails here.
            Transform* wall = room->transform().Find(c.wall(i));
            ASSERT_NE(wall, nullptr) << c.room(i);
            ASSERT_GE(wall->childCount(), 1) << c.room(i);
            // The named wall is a parent of one or more solid segments. Opening a room means
            // switching off that parent, which takes its segments along; one hung elsewhere would
            // keep blocking the way.
            for (Transform* segment : wall->children()) {
                ASSERT_NE(segment->gameObject().GetComponent<BoxCollider>(), nullptr) << segment->gameObject().name();
                EXPECT_EQ(segment->gameObject().layer(), shopModel);
            }
            Transform* area = room->transform().Find(c.room(i) + "_ValidArea");
            ASSERT_NE(area, nullptr) << c.room(i);
            EXPECT_EQ(LayerMask::LayerToName(area->gameObject().layer()), c.areaLayer);
            EXPECT_TRUE(area->gameObject().GetComponent<BoxCollider>()->isTrigger());
        }
    }
    // Glass doors of rooms 0, 4, 8, 12 and 16 wait, switched off, on the street front.
    std::vector<GameObject*> doors = ChildrenOf(cardgame::kGlassDoors);
    ASSERT_EQ(doors.size(), 5u);
    for (size_t k = 0; k < doors.size(); ++k) {
        EXPECT_EQ(doors[k]->name(), "GlassDoor_" + std::to_string(k));
        EXPECT_FALSE(doors[k]->activeSelf());
        // Door k belongs to room 4k, so door 3 is measured against the valid area of room 12.
        const Box2 room = FootprintOf(*Find(cardgame::ShopRoomName(static_cast<int>(4 * k)) + "_ValidArea"));
        // The first child is measured, not the door object itself, whose own position needn't be
        // where the door stands.
        const Vector3 at = doors[k]->transform().GetChild(0)->position();
        EXPECT_TRUE(at.x > room.x0 && at.x < room.x1) << doors[k]->name();
        EXPECT_GT(at.z, 9.2f);
    }
    // These are the starting states of the locked and unlocked sets. The warehouse test below
    // opens the way by swapping the two.
    EXPECT_TRUE(Find(cardgame::kWarehouseLockedObjects)->activeSelf());
    EXPECT_FALSE(Find(cardgame::kWarehouseUnlockedObjects)->activeSelf());
    EXPECT_FALSE(Find(cardgame::kWarehouseObject)->activeSelf());
}

namespace {

// Where a walker can go at waist height: a 0.5 m grid over the lot, two
// neighbouring points joined when no wall or window lies between them.
class Reach {
public:
    explicit Reach(int wallMask) : mask_(wallMask) {}

    // A breadth-first flood from the grid point nearest to start, returning the points it can walk
    // to. The height of start is ignored; the search runs at y 1.
    std::vector<Vector3> From(const Vector3& start) const {
        // With steps of 0.5 this spans x from -6 to 19 and z from -8 to 12, both ends included.
        const int nx = 51, nz = 41;
        auto at = [&](int i, int k) { return Vector3(-6.0f + 0.5f * i, 1.0f, -8.0f + 0.5f * k); };
        // True when no wall or window covers the point itself. A tiny sphere is enough, since the
        // stretch between points is checked by open.
        auto free = [&](const Vector3& p) {
            return Physics::OverlapSphere(p, 0.05f, mask_, QueryTriggerInteraction::Ignore).empty();
        };
        // A wall thinner than the 0.5 step can stand between two free points, and free alone would
        // walk through it. Both directions have to be clear, so a collider that one ray misses
        // because of where it starts can still be caught by the other.
        auto open = [&](const Vector3& a, const Vector3& b) {
            return !Physics::Raycast(a, b - a, 0.5f, mask_, QueryTriggerInteraction::Ignore) &&
                   !Physics::Raycast(b, a - b, 0.5f, mask_, QueryTriggerInteraction::Ignore);
        };
        // One flag for each grid point, row by row: point (12, 26) is at 26 * 51 + 12 = 1338.
        std::vector<char> seen(static_cast<size_t>(nx * nz), 0);
        std::deque<std::pair<int, int>> queue;
        // Adding 0.5 before the cut to int rounds to the nearest grid line. For start (0, 1, 5)
        // the indices are 12.5 and 26.5, cut to 12 and 26, which is the point (0, 1, 5) again. The
        // start must lie on the lot.
        const int si = static_cast<int>((start.x + 6.0f) / 0.5f + 0.5f);
        const int sk = static_cast<int>((start.z + 8.0f) / 0.5f + 0.5f);
        std::vector<Vector3> reached;
        // A start inside a wall reaches nothing, which the tests see as an empty list.
        if (!free(at(si, sk))) return reached;
        // Marked when queued, not when taken out, here and in the loop below. Otherwise a point
        // with two reached neighbours could enter the queue twice.
        seen[static_cast<size_t>(sk * nx + si)] = 1;
        queue.push_back({si, sk});
        while (!queue.empty()) {
            auto [i, k] = queue.front();
            queue.pop_front();
            reached.push_back(at(i, k));
            const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (auto& s : steps) {
                const int j = i + s[0], m = k + s[1];
                // The range checks must come before the look into seen, which would otherwise be
                // indexed outside the grid.
                if (j < 0 || m < 0 || j >= nx || m >= nz || seen[static_cast<size_t>(m * nx + j)]) continue;
                // A neighbour refused here is not marked as seen: a wall may close it off from
                // this side while a later point reaches it from another.
                if (!free(at(j, m)) || !open(at(i, k), at(j, m))) continue;
                seen[static_cast<size_t>(m * nx + j)] = 1;
                queue.push_back({j, m});
            }
        }
        return reached;
    }

private:
    int mask_;
};

}  // namespace

TEST_F(CardGameSceneTest, ShopRoomsOpenOneWallAtATimeAndLaterRoomsStaySealed) {
    Reach reach((1 << shopModel) | (1 << glass));
    std::vector<Box2> rooms;
    for (int i = 0; i < cardgame::kShopRoomCount; ++i)
        rooms.push_back(FootprintOf(*Find(cardgame::ShopRoomName(i) + "_ValidArea")));
    const Box2 warehouse = FootprintOf(*Find("Warehouse_ValidArea"));

    // Starts at 0, with each room still shut, and goes on until the last one is open. Walls taken
    // away in one round stay away in the next.
    for (int opened = 0; opened <= cardgame::kShopRoomCount; ++opened) {
        // Round 3 removes wall 2. Rooms 0, 1 and 2 must then be reached, and room 3 onwards must
        // not.
        if (opened > 0) Find(cardgame::ShopRoomWallName(opened - 1))->SetActive(false);
        std::vector<bool> reached(rooms.size(), false);
        bool inWarehouse = false;
        // The flood starts afresh in the base shop each round, so a new room counts only if there
        // is a way to it through the rooms opened so far.
        for (const Vector3& p : reach.From({0, 1, 5})) {
            // One grid point is enough to count a room as reached. The margin keeps a point on the
            // line between two rooms from counting for the one behind the wall.
            for (size_t r = 0; r < rooms.size(); ++r) reached[r] = reached[r] || rooms[r].Contains(p.x, p.z, 0.1f);
            inWarehouse = inWarehouse || warehouse.Contains(p.x, p.z, 0.1f);
        }
        for (int r = 0; r < cardgame::kShopRoomCount; ++r)
            EXPECT_EQ(reached[static_cast<size_t>(r)], r < opened) << "room " << r << " with " << opened << " open";
        EXPECT_FALSE(inWarehouse) << "the locked warehouse with " << opened << " rooms open";
    }
}

TEST_F(CardGameSceneTest, TheWarehouseOpensWithItsDoorAndThenRoomByRoom) {
    Reach reach((1 << shopModel) | (1 << glass));
    std::vector<Box2> rooms;
    for (int i = 0; i < cardgame::kWarehouseRoomCount; ++i)
        rooms.push_back(FootprintOf(*Find(cardgame::WarehouseRoomName(i) + "_ValidArea")));
    const Box2 first = FootprintOf(*Find("Warehouse_ValidArea"));

    // The locked set goes and the unlocked set comes. The first warehouse room has to be reachable
    // after that, even with no further room opened.
    Find(cardgame::kWarehouseLockedObjects)->SetActive(false);
    Find(cardgame::kWarehouseUnlockedObjects)->SetActive(true);
    // The shop's expansion walls are left standing throughout, so the warehouse must open fully
    // without a single shop room being bought.
    for (int opened = 0; opened <= cardgame::kWarehouseRoomCount; ++opened) {
        if (opened > 0) Find(cardgame::WarehouseRoomWallName(opened - 1))->SetActive(false);
        std::vector<bool> reached(rooms.size(), false);
        bool inFirst = false;
        for (const Vector3& p : reach.From({0, 1, 5})) {
            for (size_t r = 0; r < rooms.size(); ++r) reached[r] = reached[r] || rooms[r].Contains(p.x, p.z, 0.1f);
            inFirst = inFirst || first.Contains(p.x, p.z, 0.1f);
        }
        // Checked in each round, so opening a further room may not cut off the first one.
        EXPECT_TRUE(inFirst);
        for (int r = 0; r < cardgame::kWarehouseRoomCount; ++r)
            EXPECT_EQ(reached[static_cast<size_t>(r)], r < opened) << "room " << r << " with " << opened << " open";
    }
}

TEST_F(CardGameSceneTest, ABrokenDataFileBuildsNothingAndSaysWhy) {
    const std::string broken = dataDir() + "/broken.json";
    const std::string wrongRooms = dataDir() + "/rooms.json";
    // Cut off in the middle of the object, so it can't be parsed. The unnamed stream closes at the
    // end of the statement, which puts the text on disk before the scene reads it.
    std::ofstream(broken) << "{ \"wallHeight\": 3.6, ";
    {
        std::ifstream in(cardgame::DefaultDataPath());
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A room out of order: its name no longer matches its place.
        const auto at = text.find("\"ShopRoom_03\"");
        ASSERT_NE(at, std::string::npos);
        // 13 is the length of the name with its two quotes. The rest of the shipped data stays as
        // it is, so the wrong name is the one thing to complain about, and the message has to give
        // the expected name, ShopRoom_03.
        text.replace(at, 13, "\"ShopRoom_33\"");
        std::ofstream(wrongRooms) << text;
    }
    struct Case {
        std::string path;
        const char* says;
    };
    for (const Case& c : {Case{dataDir() + "/missing.json", "couldn't be read"}, Case{broken, "couldn't be used"},
                          Case{wrongRooms, "ShopRoom_03"}}) {
        // The builder holds c by reference, so the scene has to be loaded within the same round,
        // while that row is the current one.
        SceneManager::RegisterScene("Test", [&](Scene&) { EXPECT_FALSE(BuildCardGameSceneFromFile(c.path)); });
        // Emptied just before the load, so that the count of exactly one error below belongs to
        // this file alone.
        log().Clear();
        SceneManager::LoadScene("Test");
        RunFrames(1);
        EXPECT_EQ(log().CountLevel(LogLevel::Error), 1) << c.path << "\n" << log().Dump();
        EXPECT_TRUE(log().Contains(c.says)) << log().Dump();
        // A refused file must not leave a half-built scene behind.
        EXPECT_EQ(SceneManager::GetActiveScene().GetRootGameObjects().size(), 0u) << c.path;
    }
}

TEST_F(CardGameSceneTest, BrokenSceneFilesStopTheStartWithOneLineNamingTheFileAndTheEntry) {
    auto read = [](const std::string& path) {
        std::ifstream in(path);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const std::string shipped = std::string(CARDSHOP_CONTENT_DIR) + "/scenes/";
    const std::string scene = read(shipped + "cardgame.json");
    const std::string layout = read(shipped + "new_game_layout.json");
    // Works on its own copy and changes the first match alone. It uses EXPECT because ASSERT can't
    // be used in a function that returns a value.
    auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    };
    struct Case {
        const char* name;
        std::string scene, layout;
        const char* file;  // "" when the files are fine
        const char* says;
    };
    // Each broken row spoils one of the two files and leaves the other as shipped, so the message
    // must name the right one. In the last row the first type gets a prefix that makes it unknown,
    // and the first type belongs to object 0.
    const Case cases[] = {
        {"shipped", scene, layout, "", ""},
        {"not JSON", scene.substr(0, scene.size() / 2), layout, "cardgame.json", "not a JSON object"},
        {"entry missing", replaced(scene, "\"walls\"", "\"wallz\""), layout, "cardgame.json",
         "entry 'walls' is missing"},
        {"entry of the wrong kind", replaced(scene, "\"wallHeight\": 3.6", "\"wallHeight\": \"high\""), layout,
         "cardgame.json", "entry 'wallHeight' must be a number"},
        {"layout object", scene, replaced(layout, "\"type\": \"", "\"type\": \"Nothing"), "new_game_layout.json",
         "object 0: unknown object type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // c refers into the array, so the difference of addresses is the row number: the third row
        // writes to content-2. Separate folders keep one row's files out of the next.
        const std::string folder = dataDir() + "/content-" + std::to_string(&c - cases);
        std::filesystem::create_directories(folder + "/scenes");
        std::ofstream(folder + "/scenes/cardgame.json") << c.scene;
        std::ofstream(folder + "/scenes/new_game_layout.json") << c.layout;
        log().Clear();
        const bool fine = std::string(c.file).empty();
        EXPECT_EQ(CheckSceneFiles(folder), fine);
        EXPECT_EQ(log().CountLevel(LogLevel::Error), fine ? 0 : 1) << log().Dump();
        if (!fine) {
            // The message has to contain the full path of the spoiled file, not just its name.
            EXPECT_TRUE(log().Contains(folder + "/scenes/" + c.file)) << log().Dump();
            EXPECT_TRUE(log().Contains(c.says)) << log().Dump();
        }
    }
}
