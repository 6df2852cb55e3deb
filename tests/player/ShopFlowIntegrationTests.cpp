// The shop scene with its player, headless, played with scripted input: a
// delivered box is picked up and opened, its stock goes onto a shelf, and the
// empty box goes into the trash bin. The view is turned by the look camera's
// angles; every action is a scripted key or mouse button.
#include <gtest/gtest.h>

#include <cmath>

#include "checkout/PriceTagManager.h"
#include "core/GameState.h"
#include "core/PauseMenu.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/testing/EngineTest.h"
#include "player/LookCameraController.h"
#include "player/PlayerController.h"
#include "scenes/CardGameScene.h"
#include "scenes/SceneRegistry.h"
#include "tests/player/PlayerAim.h"
#include "shop/GameDataCatalog.h"
#include "shop/ItemPackagingBox.h"
#include "shop/ItemShelf.h"
#include "shop/RestockDeliveryManager.h"
#include "shop/ShelfCompartment.h"
#include "shop/ShopObjectManager.h"
#include "shop/ShopTemplates.h"
#include "shop/TrashBin.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 32.0f;

class ShopFlowTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(GameDataCatalog::LoadDesignerData()) << log().Dump();
        GameState::NewGameReset(false);
        ShopTemplates::InstallPriceTagTemplates(*PriceTagManager::Instance());
        in = &ScriptedInput::Install();
        in->MoveMouseTo({Screen::width() * 0.5f + 1.0f, Screen::height() * 0.5f});
        scenes::RegisterAll();
        SceneManager::LoadScene(cardgame::kSceneName);
        // The scene's own store starts a new game; past the tutorial's
        // first step the player may act.
        GameState::TutorialStep = 1;
        RunFrames(40, kDt);
        player = PlayerController::Existing();
    }

    GameObject* Find(const std::string& name) const {
        for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects()) {
            if (root->name() == name) return root;
            if (Transform* t = root->transform().Find(name)) return &t->gameObject();
        }
        return nullptr;
    }

    template <class T>
    T* Place(ObjectType type, const Vector3& position, float yaw) {
        InteractableObject* obj = ShopObjectManager::SpawnObject(type);
        EXPECT_NE(obj, nullptr);
        obj->transform().SetPositionAndRotation(position, Euler(0.0f, yaw, 0.0f));
        return dynamic_cast<T*>(obj);
    }

    // Puts the player where it can reach a point, then turns the view onto it.
    void StandBefore(const Vector3& target, const Vector3& fromOffset) {
        PlayerController::TeleportTo(target + fromOffset);
        RunFrames(30, kDt);
        LookAt(target);
    }
    void LookAt(const Vector3& point) {
        player_test::AimViewAt(*player, point);
        RunFrames(1, kDt);
    }
    void Click(int button) {
        in->PressMouseButton(button);
        RunFrames(1, kDt);
        in->ReleaseMouseButton(button);
        RunFrames(1, kDt);
    }
    void Tap(KeyCode key) {
        in->PressKey(key);
        RunFrames(1, kDt);
        in->ReleaseKey(key);
        RunFrames(1, kDt);
    }
    static Vector3 Middle(const Component& c) {
        const Collider* col = c.gameObject().GetComponent<Collider>();
        return col ? col->bounds().center : c.transform().position();
    }

    ScriptedInput* in = nullptr;
    PlayerController* player = nullptr;
};

}  // namespace

TEST_F(ShopFlowTest, ADeliveredBoxIsCarriedOpenedEmptiedOntoAShelfAndThrownAway) {
    ASSERT_NE(player, nullptr) << "the scene spawns its player";
    GameObject* start = Find(cardgame::kPlayerStartPoint);
    ASSERT_NE(start, nullptr);
    const Vector3 feet = player->transform().position() - Vector3(0.0f, 1.0f, 0.0f);
    EXPECT_NEAR(feet.x, start->transform().position().x, 0.05f);
    EXPECT_NEAR(feet.z, start->transform().position().z, 0.05f);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);

    // A shelf facing the entrance and a bin beside it, as a player would buy them.
    auto* shelf = Place<ItemShelf>(ObjectType::Shelf, {0.0f, 0.0f, 3.0f}, 0.0f);
    auto* bin = Place<TrashBin>(ObjectType::Trashbin, {2.0f, 0.0f, 3.4f}, 0.0f);
    ASSERT_TRUE(shelf && bin);
    // The delivery points of the scene, where ordered boxes appear.
    GameObject* points = Find(cardgame::kDeliveryPoints);
    ASSERT_NE(points, nullptr);
    for (Transform* p : points->transform().children()) RestockDeliveryManager::Instance()->deliveryPoints.push_back(p);
    const Ref<ItemPackagingBox> box = RestockDeliveryManager::SpawnDeliveryBox(ItemType::BasicCardPack, 32, false);
    ASSERT_TRUE(box);
    RunFrames(60, kDt);  // the box drops onto the floor by the entrance
    ASSERT_EQ(box->GetItemCount(), 32);

    // Pick it up and open it.
    StandBefore(box->transform().position() + Vector3(0.0f, 0.15f, 0.0f), {1.3f, 1.0f, 0.0f});
    ASSERT_EQ(player->aimedObject.Get(), box.Get());
    Click(0);
    ASSERT_TRUE(player->isHoldingBox);
    Tap(KeyCode::E);
    RunFrames(30, kDt);
    ASSERT_TRUE(box->IsOpen());

    // Fill the shelf's first compartment by holding the button.
    ShelfCompartment* c = shelf->GetCompartments().front().Get();
    const Vector3 front = Middle(*c) + c->transform().forward() * 0.15f;
    StandBefore(front, {0.0f, 0.7f, 1.6f});
    ASSERT_EQ(player->aimedCompartment.Get(), c);
    in->PressMouseButton(0);
    RunFor(5.2f, kDt);
    in->ReleaseMouseButton(0);
    RunFrames(2, kDt);
    EXPECT_EQ(c->itemType, ItemType::BasicCardPack);
    EXPECT_EQ(c->itemCount, 32);
    EXPECT_EQ(box->GetItemCount(), 0);

    // Throw the empty box into the bin.
    StandBefore(Middle(*bin), {0.0f, 0.6f, 1.6f});
    ASSERT_EQ(player->aimedTrashBin.Get(), bin);
    Click(0);
    EXPECT_FALSE(player->isHoldingBox);
    EXPECT_EQ(player->state, PlayerState::DefaultState);
    RunFor(0.7f, kDt);
    EXPECT_FALSE(box) << "the bin swallowed the box";
}

TEST_F(ShopFlowTest, TheKeysThatLeadOutOfTheShopWriteTheLayoutIntoTheStore) {
    ASSERT_NE(player, nullptr);
    ShopObjectManager::SetUpNewGameLayout();
    ASSERT_TRUE(ShopObjectManager::IsLayoutLoaded());
    const size_t before = GameState::SavedItemShelves.size();
    for (KeyCode key : {KeyCode::Backspace, KeyCode::Escape, KeyCode::LeftAlt, KeyCode::RightAlt}) {
        SCOPED_TRACE(static_cast<int>(key));
        Place<ItemShelf>(ObjectType::Shelf, {-1.0f, 0.0f, 5.0f}, 0.0f);
        RunFrames(2, kDt);
        const size_t placed = FindObjectsOfType<ItemShelf>().size();
        EXPECT_LT(GameState::SavedItemShelves.size(), placed) << "nothing written before the key";
        Tap(key);
        if (PauseMenu::IsActiveSelf()) PauseMenu::TogglePauseMenu();  // Escape pauses too
        RunFrames(2, kDt);
        EXPECT_EQ(GameState::SavedItemShelves.size(), placed);
    }
    EXPECT_EQ(GameState::SavedItemShelves.size(), before + 4);
    // Any other key leaves the store alone.
    Place<ItemShelf>(ObjectType::Shelf, {-1.0f, 0.0f, 5.0f}, 0.0f);
    Tap(KeyCode::Q);
    EXPECT_EQ(GameState::SavedItemShelves.size(), before + 4);
}
