// A pack opened in the game's own shop scene, with the view the scene
// builds for it: nothing of it shows before, the lift-in dims the shop and
// zooms the camera, the tear is posed on the pack's animator with a burst,
// the value panel shows each price, the fan-out lays the seven faces on their
// fan points with the "new" badges, the total counts up in 2 s and the
// continue button finishes the pack; afterwards everything is put away.
#include <gtest/gtest.h>

#include <numeric>

#include "GameFlowFixture.h"
#include "SceneLookup.h"
#include "cards/Card3dUI.h"
#include "cards/PackOpeningManager.h"
#include "cards/PackValuePanel.h"
#include "core/FormatUtility.h"
#include "core/GameState.h"
#include "core/ImageFader.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/Crosshair.h"
#include "player/PlayerController.h"
#include "shop/ShopItem.h"

using namespace engine;

namespace {

class PackRevealFlowTest : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        StartNewGameFromTitle();
        GameState::TutorialStep = 1;
        player = PlayerController::Existing();
        ASSERT_NE(player, nullptr);
        opener = PackOpeningManager::Instance();
        in = &ScriptedInput::Install();
        GameBuilder::quickPackOpen = GameBuilder::autoOpenPack = GameBuilder::stopAtNewCards = false;
    }
    void TearDown() override {
        GameBuilder::quickPackOpen = GameBuilder::autoOpenPack = GameBuilder::stopAtNewCards = false;
        GameFlowTest::TearDown();
    }
    void Key(KeyCode key) {
        in->PressKey(key);
        RunFrames(1);
        in->ReleaseKey(key);
        RunFrames(1);
    }
    static bool Shown(const Ref<GameObject>& ref) { return ref && ref->activeInHierarchy(); }
    float Fov() const { return player->playerCamera->fieldOfView(); }

    PlayerController* player = nullptr;
    PackOpeningManager* opener = nullptr;
    ScriptedInput* in = nullptr;
};

TEST_F(PackRevealFlowTest, APackOpensWithItsViewPanelAndEffectsAndPutsThemAwayAfter) {
    // The scene wired the whole view, and none of it shows yet.
    ASSERT_EQ(opener->cardVisuals.size(), 7u);
    ASSERT_EQ(opener->cardAnimations.size(), 7u);
    ASSERT_EQ(opener->fanPoints.size(), 7u);
    ASSERT_TRUE(opener->packModel && opener->holdPoint && opener->packRoot && opener->valuePanel && opener->tearBurst &&
                opener->flapAnimation && opener->holdPrompt && opener->newCardGlow && opener->valuableGlow);
    ASSERT_NE(opener->packAnimator->controller(), nullptr) << log().Dump();
    for (const char* clip : {PackOpeningManager::kCardFlipAway, PackOpeningManager::kCardHighlight,
                             PackOpeningManager::kCardFan, PackOpeningManager::kCardStow})
        EXPECT_NE(opener->cardAnimations[0]->GetState(clip), nullptr) << clip;
    PackValuePanel* panel = opener->valuePanel.Get();
    EXPECT_FALSE(Shown(panel->root));
    EXPECT_FALSE(opener->packModel->gameObject().activeInHierarchy());
    EXPECT_FALSE(Shown(opener->packRoot));
    EXPECT_FALSE(Shown(opener->holdPrompt));
    const float fovBefore = Fov();

    // Two packs in hand; E lifts the first in.
    GameState::HandItems = {ItemType::BasicCardPack, ItemType::BasicCardPack};
    player->OnGameLoaded(GameLoadedEvent());
    player->OnLoadingFinished(LoadingFinishedEvent());
    RunFrames(2);
    ASSERT_FALSE(player->itemsInHand.empty());
    const ShopItem* held = player->itemsInHand.front().Get();
    ASSERT_TRUE(held->meshRenderer && held->meshRenderer->sharedMaterial());
    ASSERT_NE(opener->packRenderer.Get(), nullptr);
    EXPECT_NE(opener->packRenderer->sharedMaterial(), held->meshRenderer->sharedMaterial());
    Key(KeyCode::E);
    ASSERT_TRUE(opener->isOpening);
    EXPECT_EQ(opener->packRenderer->sharedMaterial(), held->meshRenderer->sharedMaterial())
        << "the lifted pack wears the held pack's look";
    RunFor(0.4f);
    ASSERT_TRUE(opener->isReady);
    EXPECT_NEAR(Fov(), PackOpeningManager::kOpenFieldOfView, 0.01f) << "zoomed";
    ImageFader* fader = player->screenFader.Get();
    ASSERT_NE(fader, nullptr);
    EXPECT_GT(fader->fadeValue, 0.9f) << "the shop is dimmed";
    EXPECT_FALSE(Crosshair::Instance()->crosshairImage->enabled());
    EXPECT_TRUE(Shown(opener->holdPrompt));
    EXPECT_TRUE(Shown(panel->hintObject));

    // Held: the tear follows the button on the pack's animator and bursts at 0.3.
    in->PressKey(KeyCode::Space);
    bool posed = false, burst = false, priceShown = false;
    int frames = 0;
    while (opener->state <= 3 && frames++ < 600) {
        RunFrames(1);
        const Animator* animator = opener->packAnimator.Get();
        posed |= animator->IsInState(PackOpeningManager::kPackOpenAnim) && animator->normalizedTime() > 0.2f &&
                 std::abs(animator->normalizedTime() - std::min(1.0f, opener->tearPosition)) < 0.05f;
        burst |= opener->tearBurst->particleCount() > 0;
    }
    EXPECT_TRUE(posed);
    EXPECT_TRUE(burst);
    // Each presented price shows on the panel; the fan-out lays the seven on their points.
    while (opener->state != 8 && opener->isOpening && frames++ < 3000) {
        RunFrames(1);
        if (Shown(panel->cardValueBox)) {
            priceShown = true;
            EXPECT_EQ(panel->cardValueText->text(), FormatUtility::FormatMoney(opener->cardValue));
        }
    }
    in->ReleaseKey(KeyCode::Space);
    EXPECT_TRUE(priceShown);
    ASSERT_EQ(opener->state, 8) << "the badges step";
    for (int i = 0; i < 7; ++i)
        EXPECT_LT(Distance(opener->cardVisuals[i]->transform().position(), opener->fanPoints[i]->position()), 1e-3f)
            << i;
    EXPECT_TRUE(panel->isCounting);
    EXPECT_TRUE(Shown(panel->totalBox));
    EXPECT_EQ(Shown(panel->foilIndicator), opener->hasFoil);
    RunFrames(10);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(opener->cardVisuals[i]->newBadge->activeSelf(), opener->rolledCards[i].isNew) << i;

    // The count reaches the total after 2 s; then the continue button shows and finishes the pack.
    RunFor(1.0f);
    EXPECT_TRUE(panel->isCounting);
    EXPECT_FALSE(Shown(panel->continueButton));
    RunFor(1.1f);
    EXPECT_FALSE(panel->isCounting);
    EXPECT_EQ(panel->totalText->text(), FormatUtility::FormatMoney(opener->totalValue));
    ASSERT_TRUE(Shown(panel->continueButton));
    panel->continueButton->GetComponent<Button>()->Press();
    RunFrames(2);
    // The next held pack lifts in at once: the view stays.
    EXPECT_TRUE(opener->isOpening);
    EXPECT_EQ(GameState::LifetimeReport.packsOpened, 1);
    EXPECT_FALSE(panel->isCounting);
    EXPECT_FALSE(Shown(panel->totalBox));
    for (const Ref<Card3dUI>& v : opener->cardVisuals) EXPECT_FALSE(v->newBadge->activeSelf());

    // Cancelled while ready: everything is put away and the pack is back in hand.
    RunFor(0.4f);
    ASSERT_TRUE(opener->isReady);
    Key(KeyCode::Backspace);
    RunFor(0.5f);
    EXPECT_FALSE(opener->isOpening);
    EXPECT_NEAR(Fov(), fovBefore, 0.01f) << "zoom released";
    EXPECT_LT(fader->fadeValue, 0.1f);
    EXPECT_TRUE(Crosshair::Instance()->crosshairImage->enabled());
    EXPECT_FALSE(opener->packModel->gameObject().activeInHierarchy());
    EXPECT_EQ(player->GetHeldItemCount(), 1);
}

}  // namespace
