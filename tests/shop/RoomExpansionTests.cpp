// Room expansions: shop rooms open wall by wall in order with a glass door
// every fourth room, the warehouse is bought whole and grows by its own
// walls, each opening is announced, and a load (or a new game) shows the
// saved rooms again, also in the shop scene itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../scenes/SceneLookup.h"
#include "checkout/AchievementManager.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/testing/EngineTest.h"
#include "phone_ui/ObjectToggle.h"
#include "scenes/CardGameScene.h"
#include "scenes/SceneRegistry.h"
#include "shop/ExpansionWallPiece.h"
#include "shop/RoomExpansionManager.h"

namespace {

// Counts the openings announced on the event bus, so a test can tell an opening that was announced
// from one that was merely shown. It subscribes in OnEnable, so the count starts once the
// component is enabled.
class ExpansionEvents : public engine::Component {
    ENGINE_COMPONENT(ExpansionEvents)
    void OnEnable() override {
        EventBus::AddListener(EventDelegate<RoomExpansionUnlockedEvent>(this, &ExpansionEvents::OnUnlocked));
    }
    void OnUnlocked(const RoomExpansionUnlockedEvent&) { ++heard; }
    int heard = 0;
};

// Turns the id into its position in achievementIds and reads the flag at the same position in
// GameState. An id that is not listed yields ids.size(), which reads as locked as long as there
// are no more flags than ids.
bool AchievementUnlocked(const std::string& id) {
    const auto& ids = AchievementManager::Instance()->achievementIds;
    const auto at = static_cast<size_t>(std::find(ids.begin(), ids.end(), id) - ids.begin());
    return at < GameState::AchievementUnlocked.size() && GameState::AchievementUnlocked[at];
}

// Builds a manager by hand with walls, doors and warehouse objects in their starting state, so
// each check can be traced to a call on the manager rather than to a scene's setup.
class RoomExpansionTest : public engine::testing::EngineTest {
protected:
    static constexpr int kShopWalls = 10;
    static constexpr int kWarehouseWalls = 3;
    // Door k comes with room 4 * k, so ten rooms need doors for rooms 0, 4 and 8; a fourth would
    // wait for room 12.
    static constexpr int kDoors = 3;

    void SetUp() override {
        EngineTest::SetUp();
        // The room counts and warehouse flags are static, so values left by an earlier test would
        // otherwise carry over into this one.
        GameState::NewGameReset(false);
        events = engine::GameObject::Create("Events")->AddComponent<ExpansionEvents>();
        engine::GameObject* g = engine::GameObject::Create("RoomExpansionManager");
        manager = g->AddComponent<RoomExpansionManager>();
        // The position in the list is the opening order: the tests expect wall i to go when the
        // count rises from i to i + 1.
        for (int i = 0; i < kShopWalls; ++i) manager->shopWallPieces.emplace_back(Wall("ShopWall" + std::to_string(i)));
        for (int i = 0; i < kWarehouseWalls; ++i)
            manager->warehouseWallPieces.emplace_back(Wall("WarehouseWall" + std::to_string(i)));
        for (int k = 0; k < kDoors; ++k) {
            engine::GameObject* door = engine::GameObject::Create("GlassDoor" + std::to_string(k));
            // Doors start hidden, so a door seen later was shown by the manager.
            door->SetActive(false);
            manager->gGates.emplace_back(door);
        }
        // These two stand for a warehouse not yet bought: the locked set is visible, the unlocked
        // set hidden. Buying swaps them.
        locked = engine::GameObject::Create("Locked");
        unlocked = engine::GameObject::Create("Unlocked");
        unlocked->SetActive(false);
        manager->lockedWarehouseObjects.emplace_back(locked);
        manager->unlockedWarehouseObjects.emplace_back(unlocked);
        warehouseObject = engine::GameObject::Create("WarehouseObject");
        warehouseObject->SetActive(false);
        switchObject = engine::GameObject::Create("WarehouseLights");
        switchObject->SetActive(false);
        manager->warehouseObject = warehouseObject;
        manager->warehouseSwitchObject = switchObject;
    }

    // Makes a wall whose unlock animation sinks it three units in two seconds. Tests that wait for
    // a wall to go must run longer than that, hence their 2.1 seconds.
    static ExpansionWallPiece* Wall(const std::string& name) {
        engine::GameObject* g = engine::GameObject::Create(name);
        auto clip = std::make_shared<engine::AnimationClip>("Sink");
        clip->AddLocalPosition("", {{0.0f, engine::Vector3Zero()}, {2.0f, {0.0f, -3.0f, 0.0f}}});
        auto* anim = g->AddComponent<engine::Animation>();
        // With automatic play the clip could run without an unlock, and the IsPlaying check would
        // prove nothing.
        anim->playAutomatically = false;
        anim->AddClip(clip);
        auto* piece = g->AddComponent<ExpansionWallPiece>();
        piece->unlockAnimation = anim;
        return piece;
    }

    // Reads the wall object's own active flag, not its position, so a wall still sinking counts as
    // shown.
    bool ShopWallShown(int i) const {
        return manager->shopWallPieces[static_cast<size_t>(i)]->gameObject().activeSelf();
    }
    bool WarehouseWallShown(int i) const {
        return manager->warehouseWallPieces[static_cast<size_t>(i)]->gameObject().activeSelf();
    }
    bool DoorShown(int k) const { return manager->gGates[static_cast<size_t>(k)]->activeSelf(); }

    RoomExpansionManager* manager = nullptr;
    ExpansionEvents* events = nullptr;
    engine::GameObject* locked = nullptr;
    engine::GameObject* unlocked = nullptr;
    engine::GameObject* warehouseObject = nullptr;
    engine::GameObject* switchObject = nullptr;
};

}  // namespace

TEST_F(RoomExpansionTest, ShopRoomsOpenWallByWallWithAGlassDoorEveryFourthRoomAndAnEventEach) {
    // The first wall hands its place to a member of a radio group.
    engine::GameObject* groupObject = engine::GameObject::Create("Group");
    auto* group = groupObject->AddComponent<ObjectToggleGroup>();
    auto* doorway = engine::GameObject::Create("Doorway")->AddComponent<ObjectToggle>();
    auto* plain = engine::GameObject::Create("PlainWall")->AddComponent<ObjectToggle>();
    doorway->toggleGroup = group;
    plain->toggleGroup = group;
    group->objectToggles = {doorway, plain};
    // The doorway starts hidden and the plain wall visible, so the check after the loop can only
    // pass if opening the wall switched the group over.
    doorway->gameObject().SetActive(false);
    manager->shopWallPieces[0]->objectToggles.emplace_back(doorway);

    for (int i = 0; i < kShopWalls; ++i) {
        SCOPED_TRACE("room " + std::to_string(i));
        ASSERT_TRUE(RoomExpansionManager::UnlockNextShopRoom());
        // The count rises within the call itself, before the animation has run.
        EXPECT_EQ(GameState::ShopRoomCount, i + 1);
        EXPECT_TRUE(manager->shopWallPieces[static_cast<size_t>(i)]->unlockAnimation->IsPlaying("Sink"));
        EXPECT_TRUE(ShopWallShown(i)) << "the wall is seen going";
        // Outlasts the two second clip; after it the wall must be inactive, not just sunk.
        RunFor(2.1f, 0.05f);
        for (int w = 0; w < kShopWalls; ++w) EXPECT_EQ(ShopWallShown(w), w > i) << "wall " << w;
        // At i = 3 only door 0 is due (4 * 1 > 3); at i = 4 door 1 joins it, and at i = 8 door 2.
        for (int k = 0; k < kDoors; ++k) EXPECT_EQ(DoorShown(k), 4 * k <= i) << "door " << k;
        EXPECT_EQ(events->heard, i + 1);
        // The first achievement must come exactly with the fourth room: still locked at i = 2,
        // unlocked from i = 3 on.
        EXPECT_EQ(AchievementUnlocked("ACH_ShopExpansion1"), i + 1 >= 4);
    }
    EXPECT_TRUE(doorway->gameObject().activeSelf());
    EXPECT_FALSE(plain->gameObject().activeSelf());
    EXPECT_TRUE(AchievementUnlocked("ACH_ShopExpansion2"));

    EXPECT_FALSE(RoomExpansionManager::UnlockNextShopRoom()) << "every wall is gone";
    // Gives a wrongly raised event time to arrive before the counter is read.
    RunFrames(2);
    EXPECT_EQ(GameState::ShopRoomCount, kShopWalls);
    EXPECT_EQ(events->heard, kShopWalls);
}

TEST_F(RoomExpansionTest, TheWarehouseIsBoughtWholeThenGrowsByItsOwnWalls) {
    // The switch is on while the warehouse is still locked: the lights need both flags, so nothing
    // may appear yet.
    GameState::WarehouseSwitchOn = true;
    RoomExpansionManager::RefreshWarehouseObjects();
    EXPECT_FALSE(switchObject->activeSelf()) << "no lights in a locked warehouse";
    EXPECT_FALSE(warehouseObject->activeSelf());

    // No refresh is called after this: buying the warehouse must itself swap the object sets and,
    // as the switch flag is still on, turn on the lights.
    RoomExpansionManager::SetWarehouseUnlocked(true);
    EXPECT_TRUE(GameState::WarehouseUnlocked);
    EXPECT_FALSE(locked->activeSelf());
    EXPECT_TRUE(unlocked->activeSelf());
    EXPECT_TRUE(warehouseObject->activeSelf());
    EXPECT_TRUE(switchObject->activeSelf());
    // Switching off hides just the lights; the warehouse object depends on the unlocked flag
    // alone.
    GameState::WarehouseSwitchOn = false;
    RoomExpansionManager::RefreshWarehouseObjects();
    EXPECT_FALSE(switchObject->activeSelf());
    EXPECT_TRUE(warehouseObject->activeSelf());

    for (int i = 0; i < kWarehouseWalls; ++i) {
        ASSERT_TRUE(RoomExpansionManager::UnlockNextWarehouseRoom());
        RunFor(2.1f, 0.05f);
        for (int w = 0; w < kWarehouseWalls; ++w) EXPECT_EQ(WarehouseWallShown(w), w > i);
    }
    EXPECT_EQ(GameState::WarehouseRoomCount, kWarehouseWalls);
    // Three walls give three events, so buying the warehouse itself was not announced as a room.
    EXPECT_EQ(events->heard, kWarehouseWalls);
    EXPECT_FALSE(RoomExpansionManager::UnlockNextWarehouseRoom());
    RunFrames(2);
    EXPECT_EQ(events->heard, kWarehouseWalls);
    for (int k = 0; k < kDoors; ++k) EXPECT_FALSE(DoorShown(k)) << "the warehouse brings no glass doors";
    // Shop and warehouse keep separate counts, so three warehouse rooms leave the shop's count and
    // walls untouched.
    EXPECT_EQ(GameState::ShopRoomCount, 0);
    EXPECT_TRUE(std::all_of(manager->shopWallPieces.begin(), manager->shopWallPieces.end(),
                            [](const auto& w) { return w->gameObject().activeSelf(); }));

    // Locking again must undo the swap made by the purchase.
    RoomExpansionManager::SetWarehouseUnlocked(false);
    EXPECT_TRUE(locked->activeSelf());
    EXPECT_FALSE(unlocked->activeSelf());
    EXPECT_FALSE(warehouseObject->activeSelf());
}

TEST_F(RoomExpansionTest, ALoadShowsTheSavedRoomsAtOnce) {
    struct Case {
        int shopRooms;
        bool warehouseUnlocked;
        int warehouseRooms;
        int shopWallsGone;
        int warehouseWallsGone;
        std::vector<bool> doors;
    };
    // Doors follow the shop count after it is limited to the walls: 5 rooms include rooms 0 and 4,
    // so two doors; 9 also include room 8, so three. A count of 25 acts as 10, 7 warehouse rooms
    // act as 3, and negative counts act as 0.
    const std::vector<Case> cases = {
        {5, true, 2, 5, 2, {true, true, false}},
        {0, false, 0, 0, 0, {false, false, false}},
        {9, false, 0, 9, 0, {true, true, true}},
        {25, true, 7, 10, 3, {true, true, true}},  // counts beyond the walls stop at the last
        {-3, true, -1, 0, 0, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("rooms " + std::to_string(c.shopRooms));
        // Each load starts from the scene as built: every wall up, no door.
        for (const auto& w : manager->shopWallPieces) w->gameObject().SetActive(true);
        for (const auto& w : manager->warehouseWallPieces) w->gameObject().SetActive(true);
        // Where the case expects door 2 hidden, the load has to switch it off; showing the missing
        // doors would not be enough.
        manager->gGates[2]->SetActive(true);  // a door a previous shop had shown
        GameState::ShopRoomCount = c.shopRooms;
        GameState::WarehouseUnlocked = c.warehouseUnlocked;
        GameState::WarehouseRoomCount = c.warehouseRooms;
        // With the switch on in each case, the lights depend on the unlocked flag alone.
        GameState::WarehouseSwitchOn = true;
        EventBus::Raise<GameLoadedEvent>();
        // One frame is far shorter than the sinking clip, so saved rooms must appear without
        // playing it.
        RunFrames(1);
        for (int w = 0; w < kShopWalls; ++w) EXPECT_EQ(ShopWallShown(w), w >= c.shopWallsGone) << "shop wall " << w;
        for (int w = 0; w < kWarehouseWalls; ++w)
            EXPECT_EQ(WarehouseWallShown(w), w >= c.warehouseWallsGone) << "warehouse wall " << w;
        for (int k = 0; k < kDoors; ++k) EXPECT_EQ(DoorShown(k), c.doors[static_cast<size_t>(k)]) << "door " << k;
        EXPECT_EQ(locked->activeSelf(), !c.warehouseUnlocked);
        EXPECT_EQ(unlocked->activeSelf(), c.warehouseUnlocked);
        EXPECT_EQ(switchObject->activeSelf(), c.warehouseUnlocked);
    }
    EXPECT_EQ(events->heard, 0) << "showing saved rooms announces nothing";
}

namespace {

// Runs the manager as the real shop scene wires it, which the hand-built fixture cannot check.
class RoomExpansionSceneTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The scene is loaded by name, so it has to be registered first.
        scenes::RegisterAll();
        engine::SceneManager::LoadScene(cardgame::kSceneName);
        RunFrames(1);
    }

    // The lookup must also return inactive objects, because the test reads the active flag of
    // hidden walls and doors straight from the result.
    static engine::GameObject* Find(const std::string& name) { return scene_lookup::Find(name); }
};

}  // namespace

TEST_F(RoomExpansionSceneTest, TheShopSceneShowsTheUnlockedRoomsAfterALoadAndOpensTheNextOne) {
    ASSERT_NE(Find(cardgame::ShopRoomWallName(0)), nullptr);
    RoomExpansionManager* manager = RoomExpansionManager::Instance();
    ASSERT_EQ(manager->shopWallPieces.size(), static_cast<size_t>(cardgame::kShopRoomCount));
    ASSERT_EQ(manager->warehouseWallPieces.size(), static_cast<size_t>(cardgame::kWarehouseRoomCount));
    ASSERT_EQ(manager->gGates.size(), 5u);

    // Six rooms remove walls 0 to 5 and include rooms 0 and 4, so doors 0 and 1 show while door 2
    // waits for room 8.
    GameState::ShopRoomCount = 6;
    GameState::WarehouseUnlocked = true;
    GameState::WarehouseRoomCount = 1;
    GameState::WarehouseSwitchOn = true;
    EventBus::Raise<GameLoadedEvent>();
    RunFrames(2);
    for (int i = 0; i < cardgame::kShopRoomCount; ++i)
        EXPECT_EQ(Find(cardgame::ShopRoomWallName(i))->activeSelf(), i >= 6) << cardgame::ShopRoomWallName(i);
    for (int i = 0; i < cardgame::kWarehouseRoomCount; ++i)
        EXPECT_EQ(Find(cardgame::WarehouseRoomWallName(i))->activeSelf(), i >= 1) << cardgame::WarehouseRoomWallName(i);
    EXPECT_TRUE(Find("GlassDoor_0")->activeSelf());
    EXPECT_TRUE(Find("GlassDoor_1")->activeSelf());
    EXPECT_FALSE(Find("GlassDoor_2")->activeSelf());
    EXPECT_FALSE(Find(cardgame::kWarehouseLockedObjects)->activeSelf());
    EXPECT_TRUE(Find(cardgame::kWarehouseUnlockedObjects)->activeSelf());
    EXPECT_TRUE(Find(cardgame::kWarehouseObject)->activeSelf());
    EXPECT_TRUE(Find(cardgame::kWarehouseLights)->activeSelf());

    // Opening continues from the loaded count: with six rooms saved, wall 6 goes next and wall 7
    // must stay.
    ASSERT_TRUE(RoomExpansionManager::UnlockNextShopRoom());
    RunFor(2.2f);
    EXPECT_FALSE(Find(cardgame::ShopRoomWallName(6))->activeSelf());
    EXPECT_TRUE(Find(cardgame::ShopRoomWallName(7))->activeSelf());
}
