// The shop's fixtures through a save and a load in the game's own scenes:
// a new game, the shop opened by its sign, the lights switched on, rooms of
// the shop and the warehouse bought, the warehouse lights switched by their
// flip sign, bulk boxes stacked on a workbench and cans in a running
// cleanser; saved into slot 1 from the pause menu, back to the title, slot 1
// loaded from the slot list with the registry's real rebuild. The slot file
// holds every one of them, and the shop that comes back shows them again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "GameFlowFixture.h"
#include "SceneLookup.h"
#include "core/GameBuilder.h"
#include "core/GameInfo.h"
#include "core/GameState.h"
#include "core/LobbyForm.h"
#include "core/PauseMenu.h"
#include "core/TitleScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/PathAgent.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Button.h"
#include "scenes/CardGameScene.h"
#include "shop/AutoCleanser.h"
#include "shop/FlipToggleSign.h"
#include "shop/ItemPackagingBox.h"
#include "shop/LightSwitch.h"
#include "shop/ObjectType.h"
#include "shop/RestockDeliveryManager.h"
#include "shop/RoomExpansionManager.h"
#include "shop/ShelfCompartment.h"
#include "shop/ShopItem.h"
#include "shop/ShopObjectManager.h"
#include "phone_ui/TutorialManager.h"
#include "shop/ShopOpenSign.h"
#include "shop/Workbench.h"

using namespace engine;
using scene_lookup::FloorPointOf;

namespace {

template <class T>
std::vector<T> Sorted(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v;
}

class FixtureSaveLoadTest : public GameFlowTest {
protected:
    static constexpr int kSlot = 1;
    static constexpr int kShopRooms = 5;
    static constexpr int kWarehouseRooms = 2;

    static GameObject* Find(const std::string& name) { return scene_lookup::Find(name); }
    static bool Shown(const std::string& name) {
        GameObject* g = Find(name);
        EXPECT_NE(g, nullptr) << name;
        return g && g->activeInHierarchy();
    }
    template <class T>
    static T& Only() {
        std::vector<T*> all = FindObjectsOfType<T>();
        EXPECT_EQ(all.size(), 1u) << T::StaticTypeName();
        if (all.empty()) throw std::runtime_error(std::string("no ") + T::StaticTypeName());
        return *all[0];
    }
    static ItemPackagingBox* OpenBox(ItemType type, int amount) {
        ItemPackagingBox* box = RestockDeliveryManager::SpawnDeliveryBox(type, amount, false);
        EXPECT_NE(box, nullptr);
        box->SetOpen(true, false);
        return box;
    }

    // Whether a walker at the shop's start point gets to `to`.
    bool Walkable(const Vector3& to) {
        auto* agent = GameObject::Create("Walker")->AddComponent<PathAgent>();
        RunFrames(1);
        std::shared_ptr<Path> result;
        EXPECT_TRUE(agent->RequestPath(Find(cardgame::kPlayerStartPoint)->transform().position(), to,
                                       [&result](const std::shared_ptr<Path>& p) { result = p; }));
        for (int i = 0; i < 10 && !result; ++i) RunFrames(1);
        Destroy(&agent->gameObject());
        return result && !result->error && !result->points.empty() &&
               std::hypot(result->points.back().x - to.x, result->points.back().z - to.z) < 0.05f;
    }
};

}  // namespace

TEST_F(FixtureSaveLoadTest, SignLightsFlipSignRoomsWorkbenchAndCleanserComeBackFromASavedSlot) {
    StartNewGameFromTitle();

    // Named, and past the tutorial's tasks before the opening: the sign opens the shop.
    GameState::TutorialStep = 1;
    const std::vector<TutorialGrp> tasks = TutorialManager::Instance()->tutorialGrps;
    ASSERT_GT(tasks.size(), size_t(ShopOpenSign::kLastTutorialStepBeforeOpening));
    for (int i = 0; i < ShopOpenSign::kLastTutorialStepBeforeOpening; ++i)
        TutorialManager::AddTaskProgress(tasks[size_t(i)].Data.condition, tasks[size_t(i)].MaxVal);
    ASSERT_EQ(GameState::TutorialStep, ShopOpenSign::kLastTutorialStepBeforeOpening + 1);
    Only<ShopOpenSign>().OnMouseButtonUp();
    Only<LightSwitch>().OnMouseButtonUp();
    for (int i = 0; i < kShopRooms; ++i) ASSERT_TRUE(RoomExpansionManager::UnlockNextShopRoom());
    RoomExpansionManager::SetWarehouseUnlocked(true);
    for (int i = 0; i < kWarehouseRooms; ++i) ASSERT_TRUE(RoomExpansionManager::UnlockNextWarehouseRoom());
    // The flip sign hangs in the warehouse, which is open now.
    Only<FlipToggleSign>().OnMouseButtonUp();

    auto* bench = Place<Workbench>(ObjectType::Workbench, {3.4f, 0.0f, 3.0f}, 270.0f);
    ItemPackagingBox* base = OpenBox(ItemType::BulkBox_VelloranBase, 2);
    bench->PutItemFromBox(base, true);
    bench->PutItemFromBox(base, true);
    bench->PutItemFromBox(OpenBox(ItemType::BulkBox_VelloranDestiny, 1), true);
    auto* cleanser = Place<AutoCleanser>(ObjectType::AutoCleanser1, {-2.5f, 0.0f, 8.4f}, 180.0f);
    ItemPackagingBox* cans = OpenBox(ItemType::Deodorant, 2);
    cleanser->InsertCanFromBox(cans, true);
    cleanser->OnMouseButtonUp();  // on: it sprays every few seconds from the emptier can
    cleanser->InsertCanFromBox(cans, true);
    RunFor(cleanser->cooldownTime + 0.5f);  // the walls sink, the signs turn, one spray
    std::vector<float> contents;
    for (const Ref<ShopItem>& can : cleanser->cans) contents.push_back(can->GetContentFill());
    ASSERT_EQ(Sorted(contents), (std::vector<float>{1.0f - cleanser->contentPerSpray, 1.0f}));
    ASSERT_TRUE(Shown(cardgame::kShopLights));
    ASSERT_TRUE(Shown(cardgame::kWarehouseLights));

    // Saved into slot 1 from the pause menu's slot screen.
    PauseMenu::TogglePauseMenu();
    PauseMenu::Instance()->saveBtn->Press();
    LobbyForm::Instance()->OnPressSaveGame(kSlot);
    const GameInfo saved = RecordInSlot(kSlot);
    EXPECT_TRUE(saved.m_ShopSignOpen);
    EXPECT_TRUE(saved.m_ShopOpenedToday);
    ASSERT_TRUE(saved.m_DayCycleState.has_value());
    EXPECT_TRUE(saved.m_DayCycleState->isShopLightOn) << "the lights live in the day clock's record";
    EXPECT_TRUE(saved.m_WarehouseSwitchOn);
    EXPECT_EQ(saved.m_ShopRoomCount, kShopRooms);
    EXPECT_TRUE(saved.m_WarehouseUnlocked);
    EXPECT_EQ(saved.m_WarehouseRoomCount, kWarehouseRooms);
    ASSERT_TRUE(saved.m_Workbenches.has_value());
    ASSERT_EQ(saved.m_Workbenches->size(), 1u);
    EXPECT_EQ(saved.m_Workbenches->at(0).itemTypes,
              (std::vector<ItemType>{ItemType::BulkBox_VelloranDestiny, ItemType::BulkBox_VelloranBase,
                                     ItemType::BulkBox_VelloranBase}))
        << "the box placed last first";
    ASSERT_TRUE(saved.m_AutoCleansers.has_value());
    ASSERT_EQ(saved.m_AutoCleansers->size(), 1u);
    const AutoCleanserSaveData& savedCleanser = saved.m_AutoCleansers->at(0);
    EXPECT_TRUE(savedCleanser.isOn);
    EXPECT_FALSE(savedCleanser.needsRefill);
    EXPECT_EQ(savedCleanser.canCount, 2);
    EXPECT_EQ(savedCleanser.canContents, contents);

    // Played on after the save with the sign, the lights and the flip sign
    // switched back, so that the load has to bring each of them back.
    RunFor(2.2f);  // the slot screen holds still after a save
    LobbyForm::CloseScreen();
    PauseMenu::TogglePauseMenu();
    Only<ShopOpenSign>().OnMouseButtonUp();
    Only<LightSwitch>().OnMouseButtonUp();
    Only<FlipToggleSign>().OnMouseButtonUp();
    RunFor(1.5f);
    ASSERT_FALSE(GameState::ShopSignOpen);
    ASSERT_FALSE(GameState::WarehouseSwitchOn);
    ASSERT_FALSE(Shown(cardgame::kShopLights));

    // To the title, and the slot loaded from its list (it asks first: the
    // way out through the main menu left an autosave).
    PauseMenu::TogglePauseMenu();
    PauseMenu::Instance()->menuBtn->Press();
    RunFor(3.5f);
    ASSERT_EQ(Scene(), GameBuilder::kTitleScene);
    LoadSlotFromTitle(kSlot);
    EXPECT_FALSE(log().Contains("not loaded properly"));

    // First the workbench and the cleanser, before the cleanser sprays again.
    // The bench holds the same bulk boxes (a load stacks them anew, so their
    // order turns round).
    Workbench& loadedBench = Only<Workbench>();
    EXPECT_EQ(loadedBench.GetStackCount(), 3);
    std::vector<ItemType> stacked;
    for (const Ref<ShopItem>& item : loadedBench.stackedItems) stacked.push_back(item->GetItemType());
    EXPECT_EQ(Sorted(stacked), Sorted(saved.m_Workbenches->at(0).itemTypes));

    // The cleanser: on, supplied, both cans with what was left in them.
    AutoCleanser& loadedCleanser = Only<AutoCleanser>();
    EXPECT_TRUE(loadedCleanser.isOn);
    EXPECT_FALSE(loadedCleanser.needsRefill);
    EXPECT_EQ(loadedCleanser.canCount, 2);
    std::vector<float> loadedContents;
    for (const Ref<ShopItem>& can : loadedCleanser.cans) {
        EXPECT_EQ(can->GetItemType(), ItemType::Deodorant);
        loadedContents.push_back(can->GetContentFill());
    }
    EXPECT_EQ(Sorted(loadedContents), Sorted(contents));

    // The open sign: open, opened today, its open face showing.
    EXPECT_TRUE(GameState::ShopSignOpen);
    EXPECT_TRUE(GameState::ShopOpenedToday);
    ShopOpenSign& sign = Only<ShopOpenSign>();
    EXPECT_TRUE(sign.openObject->activeSelf());
    EXPECT_FALSE(sign.closedObject->activeSelf());

    // The lights, on again with their lamps glowing.
    EXPECT_TRUE(Shown(cardgame::kShopLights));
    EXPECT_TRUE(Find("LampPanel_0")->GetComponent<MeshRenderer>()->sharedMaterial()->IsKeywordEnabled("_EMISSION"));

    // The rooms: the bought walls gone, the later ones standing, the glass
    // doors of rooms 0 and 4, the warehouse open; and walkable.
    EXPECT_EQ(GameState::ShopRoomCount, kShopRooms);
    for (int i = 0; i < cardgame::kShopRoomCount; ++i)
        EXPECT_EQ(Shown(cardgame::ShopRoomWallName(i)), i >= kShopRooms) << cardgame::ShopRoomWallName(i);
    EXPECT_TRUE(Shown("GlassDoor_0"));
    EXPECT_TRUE(Shown("GlassDoor_1"));
    EXPECT_FALSE(Shown("GlassDoor_2"));
    EXPECT_TRUE(GameState::WarehouseUnlocked);
    EXPECT_FALSE(Shown(cardgame::kWarehouseLockedObjects));
    EXPECT_TRUE(Shown(cardgame::kWarehouseUnlockedObjects));
    for (int i = 0; i < cardgame::kWarehouseRoomCount; ++i)
        EXPECT_EQ(Shown(cardgame::WarehouseRoomWallName(i)), i >= kWarehouseRooms)
            << cardgame::WarehouseRoomWallName(i);
    EXPECT_TRUE(Walkable(FloorPointOf(cardgame::ShopRoomName(kShopRooms - 1) + "_ValidArea")));
    EXPECT_FALSE(Walkable(FloorPointOf(cardgame::ShopRoomName(kShopRooms) + "_ValidArea")));

    // The flip sign: the switch on, its "on" face and the warehouse lights.
    EXPECT_TRUE(GameState::WarehouseSwitchOn);
    FlipToggleSign& flip = Only<FlipToggleSign>();
    EXPECT_TRUE(flip.onObject->activeSelf());
    EXPECT_FALSE(flip.offObject->activeSelf());
    EXPECT_TRUE(Shown(cardgame::kWarehouseObject));
    EXPECT_TRUE(Shown(cardgame::kWarehouseLights));
}
