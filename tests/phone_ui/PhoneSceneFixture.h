#pragma once
// The shop scene as the game builds it (phone, apps, price screens), headless,
// past the shop's naming so the player may use the phone.
#include <gtest/gtest.h>

#include "checkout/PriceTagManager.h"
#include "core/EventBus.h"
#include "core/GameLook.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "core/WarningPopup.h"
#include "engine/core/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Screen.h"
#include "engine/testing/EngineTest.h"
#include "phone_ui/PhoneHomeScreen.h"
#include "phone_ui/PhoneManager.h"
#include "player/PlayerController.h"
#include "scenes/CardGameScene.h"
#include "scenes/SceneRegistry.h"
#include "shop/GameDataCatalog.h"
#include "shop/ShopTemplates.h"

class PhoneSceneTest : public engine::testing::EngineTest {
protected:
    static constexpr float kDt = 1.0f / 32.0f;

    void SetUp() override {
        EngineTest::SetUp();
        // The look's data first, as the game reads it at start.
        ASSERT_TRUE(GameLook::Load(CARDSHOP_CONTENT_DIR)) << log().Dump();
        ASSERT_TRUE(GameDataCatalog::LoadDesignerData()) << log().Dump();
        GameState::NewGameReset(false);
        ShopTemplates::InstallPriceTagTemplates(*PriceTagManager::Instance());
        in = &engine::ScriptedInput::Install();
        in->MoveMouseTo({engine::Screen::width() * 0.5f + 1.0f, engine::Screen::height() * 0.5f});
        scenes::RegisterAll();
        engine::SceneManager::LoadScene(cardgame::kSceneName);
        GameState::TutorialStep = 1;
        Frames(40);
        EventBus::Raise<GameLoadedEvent>();
        Frames(2);
        player = PlayerController::Existing();
        phone = PhoneManager::Instance();
        ASSERT_NE(phone->homeScreen.Get(), nullptr);
        home = phone->homeScreen.Get();
    }

    void Frames(int n) { RunFrames(n, kDt); }
    // Raise, then let the bus deliver it and what it raises.
    template <class E, class... A>
    void Deliver(A... args) {
        EventBus::Raise<E>(args...);
        Frames(2);
    }
    void SetMoney(float money) { Deliver<SetMoneyEvent>(money); }
    // Out of the open app, then the phone put away.
    void CloseApp() {
        PhoneManager::ClosePhone();
        PhoneManager::ClosePhone();
        Frames(2);
    }
    static WarningType TakeWarning() {
        WarningPopup* popup = WarningPopup::Instance();
        const WarningType seen = popup->currentWarning;
        popup->currentWarning = WarningType::None;
        return seen;
    }

    engine::ScriptedInput* in = nullptr;
    PlayerController* player = nullptr;
    PhoneManager* phone = nullptr;
    PhoneHomeScreen* home = nullptr;
};
