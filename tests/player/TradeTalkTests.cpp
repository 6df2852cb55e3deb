// The shop scene with its player, headless: a customer waiting at the
// counter's trade stand with its "!" is talked to the way a player does it,
// by turning the view onto it and clicking. Nothing is called on the
// customer or the trade screen directly.
#include <gtest/gtest.h>

#include <cmath>

#include "agents/CharacterInteractProxy.h"
#include "agents/CustomerManager.h"
#include "agents/Shopper.h"
#include "cards/PokerTrade.h"
#include "checkout/CashCounter.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Random.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/testing/EngineTest.h"
#include "player/LookCameraController.h"
#include "player/PlayerController.h"
#include "scenes/CardGameScene.h"
#include "scenes/SceneRegistry.h"
#include "shop/ShopObjectManager.h"
#include "tests/player/PlayerAim.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 32.0f;

class TradeTalkTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Random::Seed(23u);
        in = &ScriptedInput::Install();
        in->MoveMouseTo({Screen::width() * 0.5f + 1.0f, Screen::height() * 0.5f});
        scenes::RegisterAll();
        SceneManager::LoadScene(cardgame::kSceneName);
        RunFrames(1, kDt);
        ShopObjectManager::SetUpNewGameLayout();
        GameState::TutorialStep = 1;
        GameState::ShopLevel = 0;  // the customer sells
        GameState::ShopSignOpen = true;
        GameState::ShopOpenedToday = true;
        RunFrames(30, kDt);
        player = PlayerController::Existing();
        ASSERT_NE(player, nullptr);
        manager = CustomerManager::Existing();
        ASSERT_NE(manager, nullptr);
        manager->spawningDisabled = true;
        counter = ShopObjectManager::FindCounterForTrade();
        ASSERT_NE(counter, nullptr) << "the new shop has a counter that trades";
    }

    // A customer inside that walks to the counter's trade stand and waits
    // there with its "!".
    Shopper* WaitingTrader() {
        Shopper* s = manager->ActivatePooledCustomer(false);
        EXPECT_NE(s, nullptr);
        if (!s) return nullptr;
        s->isTalkative = false;
        s->isInside = true;
        s->transform().set_position(CustomerManager::GetRandomInsidePoint()->position());
        s->tradeCounter = counter;
        stand = counter->GetTradeCardStandLoc();
        EXPECT_NE(stand, nullptr);
        s->WalkTo(stand);
        s->state = CustomerState::WantToTradeCard;
        for (int i = 0; i < 900 && s->state == CustomerState::WantToTradeCard; ++i) RunFrames(1, kDt);
        EXPECT_EQ(s->state, CustomerState::WaitingToTradeCard);
        return s;
    }

    void LookAt(const Vector3& point) {
        player_test::AimViewAt(*player, point);
        RunFrames(2, kDt);
    }
    void Click() {
        in->PressMouseButton(0);
        RunFrames(1, kDt);
        in->ReleaseMouseButton(0);
        RunFrames(1, kDt);
    }
    // The player's feet a distance from the customer along a direction on
    // the floor, the view on the customer's chest.
    void StandAndAim(const Shopper& s, const Vector3& direction, float distance) {
        const Vector3 at = s.transform().position() + direction * distance;
        PlayerController::TeleportTo(at + Vector3(0.0f, 1.0f, 0.0f));
        RunFrames(20, kDt);
        LookAt(s.transform().position() + Vector3(0.0f, 1.3f, 0.0f));
    }

    ScriptedInput* in = nullptr;
    PlayerController* player = nullptr;
    CustomerManager* manager = nullptr;
    CashCounter* counter = nullptr;
    Transform* stand = nullptr;
};

}  // namespace

TEST_F(TradeTalkTest, ClickingAWaitingTraderOpensTheTradeScreen) {
    struct Where {
        const char* name;
        bool behindCounter;  // at the counter's player stand point, else on the floor before the customer
    };
    for (const Where& where : {Where{"on the shop floor", false}, Where{"behind the counter", true}}) {
        SCOPED_TRACE(where.name);
        Shopper* s = WaitingTrader();
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(s->m_InteractCollider->activeInHierarchy());
        if (where.behindCounter) {
            PlayerController::TeleportTo(counter->playerStandPoint->position() + Vector3(0.0f, 1.0f, 0.0f));
            RunFrames(20, kDt);
            LookAt(s->transform().position() + Vector3(0.0f, 1.3f, 0.0f));
        } else {
            StandAndAim(*s, -counter->transform().forward(), 1.6f);
        }
        EXPECT_NE(player->aimedCharacter.Get(), nullptr) << "the aim ray finds the customer's collider";
        Click();
        PokerTrade* trade = manager->pokerTrade.Get();
        ASSERT_NE(trade, nullptr);
        EXPECT_TRUE(trade->IsShow()) << "the click opens the trade screen";
        EXPECT_TRUE(manager->m_IsPlayerTrading);
        trade->OnCloseClick();
        RunFrames(40, kDt);
        EXPECT_FALSE(trade->IsShow());
        EXPECT_FALSE(player->isInputLocked);
        s->Despawn();
        RunFrames(2, kDt);
    }
}
