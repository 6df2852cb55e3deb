// The start-up scene: its persistent managers wake up and work, and survive
// the switch to the shop scene.
#include <gtest/gtest.h>

#include "core/AudioLoader.h"
#include "core/EventBus.h"
#include "core/FormatUtility.h"
#include "core/GameEvents.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/testing/EngineTest.h"
#include "phone_ui/AdsController.h"
#include "scenes/CardGameScene.h"
#include "scenes/SceneRegistry.h"

using namespace engine;

namespace {

// Outside the component, so that the test can read the sum without going through the listener. It
// outlives a single test, which is why SetUp clears it.
int g_coins = 0;

class CoinCounter : public Component {
    ENGINE_COMPONENT(CoinCounter)
    void OnCoin(const AddCoinEvent& e) { g_coins += static_cast<int>(e.coinValue()); }
};

class BootSceneTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_coins = 0;
        scenes::RegisterAll();
        SceneManager::LoadScene(scenes::kBootScene);
    }
};

}  // namespace

TEST_F(BootSceneTest, TheEventBusDeliversAndTheAudioPlayerPlaysAcrossTheSwitchToTheShop) {
    ASSERT_EQ(FindObjectsOfType<EventBus>().size(), 1u);
    ASSERT_EQ(FindObjectsOfType<AudioLoader>().size(), 1u);
    AudioLoader* loader = AudioLoader::Instance();
    EXPECT_TRUE(loader->gameObject().scene()->isPersistent());
    EXPECT_EQ(loader->poolSize, AudioLoader::kDefaultPoolSize);

    // The loader found before the switch is compared by address afterwards: a new one created by
    // the shop scene would fail the check even if it worked.
    SceneManager::LoadScene(cardgame::kSceneName);
    RunFrames(1);
    EXPECT_EQ(AudioLoader::Instance(), loader);

    // Created after the switch, so the listener belongs to the shop while the bus that serves it
    // comes from the start-up scene.
    auto* counter = GameObject::Create("counter")->AddComponent<CoinCounter>();
    EventBus::AddListener(EventDelegate<AddCoinEvent>{counter, &CoinCounter::OnCoin});
    // The sum is read only after another frame, so the test does not require delivery inside
    // Raise.
    EventBus::Raise<AddCoinEvent>(7.0f, false);
    RunFrames(1);
    EXPECT_EQ(g_coins, 7);

    // The pool's sources are live: an effect plays and is over after its length.
    AudioClipLibrary::Register("SFX/SFX_Popup2", AudioClip::CreateSilent("SFX_Popup2", 0.1f));
    FormatUtility::isSceneReady = true;
    AudioLoader::PlayConfirmSound();
    AudioSource* source = loader->sfxPool.front().Get();
    EXPECT_TRUE(source->isPlaying());
    RunFrames(20);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->clip(), nullptr);  // back in the pool
}

TEST_F(BootSceneTest, OneAdvertisingControllerLivesFromTheStartThroughTheShopAndKeepsTheLogOfThisBuild) {
    ASSERT_EQ(FindObjectsOfType<AdsController>().size(), 1u);
    AdsController* ads = AdsController::Existing();
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(ads->gameObject().scene()->isPersistent());
    EXPECT_TRUE(Log::Enabled());
    // The threshold follows the build flag: a debug build keeps Info messages, any other starts at
    // Warning.
    EXPECT_EQ(Log::MinimumLevel(), AdsController::kDebugBuild ? LogLevel::Info : LogLevel::Warning);
    RunFrames(3);  // the title, which asks for an ad as it starts
    SceneManager::LoadScene(cardgame::kSceneName);
    RunFrames(3);
    EXPECT_EQ(AdsController::Existing(), ads);
    // The same address alone would not reveal a second controller brought in by the shop scene, so
    // the count is checked again.
    EXPECT_EQ(FindObjectsOfType<AdsController>().size(), 1u);
    EXPECT_TRUE(log().Contains("Gathering consent.")) << "it started";
}
