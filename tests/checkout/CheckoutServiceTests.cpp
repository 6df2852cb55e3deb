// Counter switches restored from the save record, price-tag dimming and the
// shop-expansion achievements.
#include <gtest/gtest.h>

#include <algorithm>

#include "cards/Card3dUI.h"
#include "cards/Card3dUIManager.h"
#include "checkout/AchievementManager.h"
#include "checkout/CashCounter.h"
#include "checkout/PriceTagDisplay.h"
#include "engine/ui/Image.h"
#include "checkout/PriceTagManager.h"
#include "checkout/SetCashierCounterSettingScreen.h"
#include "core/CheckedList.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

// Creates no managers itself; the tests reach them through Instance().
class CheckoutServiceTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameState::NewGameReset(false);
    }
    // Returns the ids in list order, so the tests can compare against a vector. The false passed
    // to checked::Get is the fallback for an id that has no flag.
    std::vector<std::string> UnlockedIds() {
        std::vector<std::string> out;
        const auto& ids = AchievementManager::Instance()->achievementIds;
        for (size_t i = 0; i < ids.size(); ++i)
            if (checked::Get(GameState::AchievementUnlocked, static_cast<long long>(i), "AchievementUnlocked", false))
                out.push_back(ids[i]);
        return out;
    }
};

}  // namespace

TEST_F(CheckoutServiceTest, CounterSwitchesComeBackFromTheRecordWithTheirNotices) {
    GameObject* go = GameObject::Create("CashCounter");
    auto* counter = go->AddComponent<CashCounter>();
    // Both meshes are assigned before LoadSaveData, because loading switches them on or off to
    // match the restored state.
    counter->m_CounterClosedMesh = GameObject::Create("closed", &go->transform());
    counter->m_NoTradingNoticeMesh = GameObject::Create("noTrade", &go->transform());

    CashRegisterStorage saved;
    // The saved flag is the inverse of the switch: unPay true means CanCheckout is false. Trading
    // is left at the record's default and stays allowed.
    saved.unPay = true;
    counter->LoadSaveData(saved);
    EXPECT_FALSE(counter->CanCheckout());
    EXPECT_TRUE(counter->CanTradeCard());
    EXPECT_TRUE(counter->m_CounterClosedMesh->activeSelf());
    EXPECT_FALSE(counter->m_NoTradingNoticeMesh->activeSelf());

    counter->SetCanTradeCard(false);
    EXPECT_TRUE(counter->m_NoTradingNoticeMesh->activeSelf());
    // Opens the setting screen for this counter. The screen must take over both switches as they
    // are now, one set by the record and one by the call above.
    counter->OnRightMouseButtonUp();
    auto* screen = SetCashierCounterSettingScreen::Instance();
    EXPECT_EQ(screen->m_CurrentCashierCounter.Get(), counter);
    EXPECT_FALSE(screen->m_CanCheckout);
    EXPECT_FALSE(screen->m_CanTrade);
}

TEST_F(CheckoutServiceTest, BrightnessDimsTagsAndCardFacesThatStillExist) {
    auto* tags = PriceTagManager::Instance();
    auto* a = GameObject::Create("a")->AddComponent<PriceTagDisplay>();
    auto* b = GameObject::Create("b")->AddComponent<PriceTagDisplay>();
    a->dimOverlay = a->gameObject().AddComponent<engine::Image>();
    a->dimOverlay->set_color(engine::Color(0.1f, 0.2f, 0.3f, 0.0f));
    tags->tags = {a, b};
    // The destroyed tag stays in the manager's list, so SetBrightness has to pass over it and
    // still reach the other one.
    Destroy(&b->gameObject());
    PriceTagManager::SetBrightness(0.2f);
    // Only the alpha follows the brightness, as (1 - brightness) * 0.975: 0.2 gives 0.78. Card
    // faces use 0.95 instead, so 0.5 gives 0.475 below.
    EXPECT_FLOAT_EQ(a->dimOverlay->color().a, 0.8f * 0.975f);
    EXPECT_FLOAT_EQ(a->dimOverlay->color().r, 0.1f) << "the overlay keeps its colour";

    Card3dUI* visual = Card3dUIManager::Instance()->GetCard3dUI();
    ASSERT_NE(visual, nullptr);
    Card3dUIManager::SetBrightness(0.5f);
    EXPECT_FLOAT_EQ(visual->cardFaceView->shadeAlpha, 0.5f * 0.95f);
}

TEST_F(CheckoutServiceTest, VisualsAreReusedOnceReturnedAndThePoolGrowsWhenAllAreInUse) {
    Card3dUIManager* pool = Card3dUIManager::Instance();
    Card3dUI* first = pool->GetCard3dUI();
    Card3dUI* second = pool->GetCard3dUI();
    EXPECT_NE(first, second);
    EXPECT_EQ(pool->pool.size(), static_cast<size_t>(Card3dUIManager::kStartCount));
    // Returning a visual deactivates it, which frees it for the next request. The same object then
    // comes back active while the second is still in use, and the pool keeps its size.
    pool->ReturnToPool(first);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(pool->GetCard3dUI(), first);
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_EQ(pool->pool.size(), static_cast<size_t>(Card3dUIManager::kStartCount));
}

// The flags are not cleared between the calls, so the results add up: 3 reaches no tier, 10
// reaches two at once, and 20 adds the third.
TEST_F(CheckoutServiceTest, ShopExpansionAchievementsUnlockLowerOnesToo) {
    AchievementManager::CheckShopExpansions(3);
    EXPECT_TRUE(UnlockedIds().empty());
    AchievementManager::CheckShopExpansions(10);
    EXPECT_EQ(UnlockedIds(), (std::vector<std::string>{"ACH_ShopExpansion1", "ACH_ShopExpansion2"}));
    AchievementManager::CheckShopExpansions(20);
    EXPECT_EQ(UnlockedIds().size(), 3u);

    // An unknown id changes nothing, so the count stays at three.
    AchievementManager::UnlockAchievement("ACH_NotThere");
    EXPECT_EQ(UnlockedIds().size(), 3u);
    GameState::AchievementUnlocked.resize(5);  // an old, shorter flag list: ignored, logged
    // This id's position lies beyond the five flags left, so the write is dropped with one log
    // entry and the list is not extended.
    AchievementManager::UnlockAchievement("ACH_Worker3");
    EXPECT_EQ(log().Count("write to AchievementUnlocked"), 1);
}
