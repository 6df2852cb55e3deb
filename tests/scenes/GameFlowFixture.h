#pragma once
// Fixture for tests that play through the game's own scenes with the real
// layout rebuild: the boot scene up to the title, then new games, saves and
// loads as the player makes them.
#include <gtest/gtest.h>

#include <string>

#include "core/CSaveLoad.h"
#include "core/FormatUtility.h"
#include "core/EventBus.h"
#include "core/GameBuilder.h"
#include "core/GameEvents.h"
#include "core/GameInfo.h"
#include "core/LobbyForm.h"
#include "core/PauseMenu.h"
#include "core/TitleScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/io/File.h"
#include "engine/ui/Button.h"
#include "engine/testing/EngineTest.h"
#include "scenes/SceneRegistry.h"
#include "shop/GameDataCatalog.h"
#include "shop/InteractableObject.h"
#include "shop/ObjectType.h"
#include "shop/ShopObjectManager.h"

// Counts the loading screens that have finished, from the persistent scene.
class LoadingEars : public engine::Component {
    ENGINE_COMPONENT(LoadingEars)
    void OnEnable() override {
        EventBus::AddListener(EventDelegate<LoadingFinishedEvent>(this, &LoadingEars::OnFinished));
    }
    void OnFinished(const LoadingFinishedEvent&) { ++finished; }
    int finished = 0;
};

class GameFlowTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterAll();
        engine::GameObject* earsObject = engine::GameObject::Create("Ears");
        engine::DontDestroyOnLoad(earsObject);
        ears = earsObject->AddComponent<LoadingEars>();
        engine::SceneManager::LoadScene(scenes::kBootScene);
        RunFrames(1);
        ASSERT_EQ(Scene(), GameBuilder::kTitleScene);
        builder = GameBuilder::Ins.Get();
        ASSERT_NE(builder, nullptr);
        RunFor(1.2f);  // the title's own finishing sequence
    }

    static std::string Scene() { return engine::SceneManager::GetActiveScene().name(); }
    static TitleScreen* Title() { return TitleScreen::Instance.Get(); }

    // Runs until the shop is in, its game set up and the loading screen gone.
    void PlayUntilShop() {
        const int finishedBefore = ears->finished;
        for (int frame = 0; frame < 900 && !(Scene() == GameBuilder::kShopScene && ears->finished > finishedBefore);
             ++frame)
            RunFrames(1);
        ASSERT_EQ(Scene(), GameBuilder::kShopScene);
        ASSERT_GT(ears->finished, finishedBefore);
        ASSERT_TRUE(ShopObjectManager::IsLayoutLoaded());
    }

    // A new game from the title's button (over the saved one, if asked),
    // played until the shop is in and can be saved.
    void StartNewGameFromTitle() {
        Title()->newGameBtn->Press();
        if (Title()->overwritePopup->activeSelf()) Title()->overwriteSaveBtn->Press();
        PlayUntilShop();
        ASSERT_TRUE(FormatUtility::canSave);
    }
    // Saved into `slot` from the pause menu's slot screen, then out to the
    // title through the menu (which autosaves slot 0 as well).
    void SaveIntoSlotAndLeave(int slot) {
        PauseMenu::TogglePauseMenu();
        PauseMenu::Instance()->saveBtn->Press();
        LobbyForm::Instance()->OnPressSaveGame(slot);
        RunFor(2.2f);
        LobbyForm::CloseScreen();
        PauseMenu::Instance()->menuBtn->Press();
        RunFor(3.5f);
        ASSERT_EQ(Scene(), GameBuilder::kTitleScene);
    }
    // `slot` loaded from the title's slot list and played into the shop.
    void LoadSlotFromTitle(int slot) {
        Title()->loadBtn->Press();
        LobbyForm::Instance()->OnPressLoadGame(slot);
        LobbyForm::Instance()->OnAcceptLoad();
        PlayUntilShop();
    }

    // Furniture bought and set down where the player would put it.
    template <class T>
    static T* Place(ObjectType type, const engine::Vector3& at, float yaw) {
        InteractableObject* obj = ShopObjectManager::SpawnObject(type);
        EXPECT_NE(obj, nullptr) << ObjectTypeName(type);
        if (!obj) return nullptr;
        obj->transform().SetPositionAndRotation(at, engine::Euler(0.0f, yaw, 0.0f));
        obj->Init();
        return dynamic_cast<T*>(obj);
    }

    // The record in a slot's main file.
    static GameInfo RecordInSlot(int slot) {
        GameInfo record;
        std::string error;
        EXPECT_TRUE(CSaveLoad::DecodeBinary(engine::File::ReadAll(CSaveLoad::MainPath(slot)).value_or(""), "test",
                                            record, error))
            << error;
        return record;
    }

    LoadingEars* ears = nullptr;
    GameBuilder* builder = nullptr;
};
