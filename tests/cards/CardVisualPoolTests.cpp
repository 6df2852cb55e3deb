// The pool of card visuals: its first 30 and how it grows, the per-frame
// visibility and detail check (50 a frame, round the pool), the view-cone
// rules, the quality distances, the reset on release, the day shade a
// visual takes when it first becomes active, and the follow motion.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cards/Card3dUI.h"
#include "cards/CardData.h"
#include "cards/CardFaceView.h"
#include "cards/Card3dUIManager.h"
#include "core/EventBus.h"
#include "core/GameBuilder.h"
#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

class CardVisualPoolTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameBuilder::shadowQuality = 0;
        GameBuilder::fovSetting = 0.0f;
        pool = Card3dUIManager::Instance();
        eye = GameObject::Create("Eye");
        body = GameObject::Create("Body");
        pool->viewCamera = &eye->transform();
        pool->playerBody = &body->transform();
    }
    void TearDown() override {
        GameBuilder::shadowQuality = 0;
        GameBuilder::fovSetting = 0.0f;
        EngineTest::TearDown();
    }
    static bool Shown(Card3dUI* visual) { return visual->renderGroup->gameObject().activeSelf(); }
    // Takes n visuals and stands them 1.5 m ahead of the eye, facing away
    // from it (their front toward the eye): all visible.
    std::vector<Card3dUI*> Take(int n) {
        std::vector<Card3dUI*> taken;
        for (int i = 0; i < n; ++i) {
            Card3dUI* v = pool->GetCard3dUI();
            v->transform().set_position(Vector3(0.0f, 0.0f, 1.5f));
            taken.push_back(v);
        }
        return taken;
    }

    Card3dUIManager* pool = nullptr;
    GameObject* eye = nullptr;
    GameObject* body = nullptr;
};

TEST_F(CardVisualPoolTest, ThirtyVisualsExistFromTheStartAndTheThirtyFirstIsMadeOnDemand) {
    ASSERT_EQ(pool->pool.size(), 30u);
    for (size_t i = 0; i < pool->pool.size(); ++i) {
        const Card3dUI* v = pool->pool[i].Get();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->gameObject().name(), "Card3dUIGrp_" + std::to_string(i));
        EXPECT_FALSE(v->gameObject().activeSelf());
        EXPECT_EQ(v->transform().parent(), &pool->transform());
    }
    std::vector<Card3dUI*> all = Take(30);
    EXPECT_EQ(pool->pool.size(), 30u) << "the first thirty are handed out before any is made";
    Card3dUI* extra = pool->GetCard3dUI();
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->gameObject().name(), "Card3dUIGrp_30");
    EXPECT_TRUE(extra->inUse && extra->gameObject().activeSelf());
    EXPECT_EQ(std::count(all.begin(), all.end(), extra), 0);

    all[7]->Release();
    EXPECT_EQ(pool->GetCard3dUI(), all[7]) << "a released visual is handed out again";
    EXPECT_EQ(pool->pool.size(), 31u);

    // A second manager removes itself; the first stays the one.
    GameObject* second = GameObject::Create("AnotherPool");
    second->AddComponent<Card3dUIManager>();
    RunFrames(1);
    EXPECT_EQ(Card3dUIManager::Instance(), pool);
    EXPECT_EQ(pool->pool.size(), 31u);
}

TEST_F(CardVisualPoolTest, FiftyChecksAFrameRefreshEachOfAHundredAndTwentyVisualsEveryThirdFrame) {
    std::vector<Card3dUI*> cards = Take(120);
    ASSERT_EQ(pool->pool.size(), 120u);
    RunFrames(3);
    for (Card3dUI* v : cards) ASSERT_TRUE(Shown(v));
    // The first visual of the next check is held close: skipped, still counted.
    Card3dUI* busy = pool->pool[static_cast<size_t>(pool->cursor)].Get();
    busy->isBusy = true;

    // The eye turns round: each frame 50 more are found out of view.
    eye->transform().set_rotation(Euler(0.0f, 180.0f, 0.0f));
    const int expected[] = {49, 99, 119};
    for (int frame = 0; frame < 3; ++frame) {
        RunFrames(1);
        EXPECT_EQ(pool->checksThisFrame, 50) << frame;
        const auto hidden = std::count_if(cards.begin(), cards.end(), [](Card3dUI* v) { return !Shown(v); });
        EXPECT_EQ(hidden, expected[frame]) << "after frame " << frame + 1;
    }
    EXPECT_TRUE(Shown(busy)) << "a busy visual keeps its state";
    // The next round starts where the last frame stopped: one frame turns 50 back on.
    eye->transform().set_rotation(Quaternion());
    RunFrames(1);
    EXPECT_EQ(std::count_if(cards.begin(), cards.end(), [](Card3dUI* v) { return !Shown(v); }), 119 - 50);
}

TEST_F(CardVisualPoolTest, TheViewConeDistanceAndFaceAngleDecideVisibility) {
    struct Case {
        const char* name;
        Vector3 card;    // eye at the origin looking along +z
        float faceYaw;   // the face's turn away from the view direction
        Vector3 bodyAt;  // the player's body
        float fov;       // field-of-view option (0: threshold 0.75 once applied)
        bool visible;
    };
    const Case cases[] = {
        {"ahead", {0, 0, 1.5f}, 0, {0, 0, 0}, 0, true},
        {"0.5 m behind the eye, near the body", {0, 0, -0.5f}, 0, {0, 0, 0}, 0, true},
        {"1.5 m behind the eye", {0, 0, -1.5f}, 0, {0, 0, 0}, 0, false},
        {"beside, outside the cone", {1.2f, 0, 1.0f}, 0, {0, 0, 0}, 0, false},
        {"beside, inside a wide cone", {1.2f, 0, 1.0f}, 0, {0, 0, 0}, 1, true},
        {"turned 100 degrees", {0, 0, 1.5f}, 100, {0, 0, 0}, 0, true},
        {"turned 120 degrees", {0, 0, 1.5f}, 120, {0, 0, 0}, 0, false},
        {"turned 120 degrees, near", {0, 0, 0.5f}, 120, {0, 0, 0}, 0, false},
        {"9.5 m ahead", {0, 0, 9.5f}, 0, {0, 0, 0}, 0, false},
        {"8.5 m ahead", {0, 0, 8.5f}, 0, {0, 0, 0}, 0, true},
        {"behind the eye, 0.8 m from the body", {0, 0, -1.5f}, 0, {0, 0, -0.7f}, 0, true},
    };
    Card3dUI* v = pool->GetCard3dUI();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameBuilder::fovSetting = c.fov;
        EventBus::Raise<SettingsAppliedEvent>();
        RunFrames(1);  // the event arrives
        EXPECT_FLOAT_EQ(pool->viewThreshold, 0.75f - 0.4f * c.fov);
        v->transform().SetPositionAndRotation(c.card, Euler(0.0f, c.faceYaw, 0.0f));
        body->transform().set_position(c.bodyAt);
        // Start from the other answer, so the check must switch it.
        v->renderGroup->gameObject().SetActive(!c.visible);
        RunFrames(1);
        EXPECT_EQ(Shown(v), c.visible);
    }
}

TEST_F(CardVisualPoolTest, TheQualitySettingSetsTheDetailDistance) {
    struct Case {
        int quality;
        float distance;
        bool detail;
    };
    const Case cases[] = {
        {0, 2.2f, true},  {0, 2.4f, false}, {1, 1.4f, true},
        {1, 1.6f, false}, {2, 0.3f, false}, {2, 0.0f, true},  // at the body itself nothing is beyond 0
        {7, 1.6f, false},                                     // unknown: the distance stays (1.5 from the case before)
    };
    Card3dUI* v = pool->GetCard3dUI();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "quality " << c.quality << " at " << c.distance);
        GameBuilder::shadowQuality = c.quality;
        EventBus::Raise<SettingsAppliedEvent>();
        RunFrames(1);
        v->transform().set_position(Vector3(0.0f, 0.0f, c.distance));
        RunFrames(1);
        EXPECT_EQ(v->cardFaceView->isDetailShown, c.detail);
    }
    // Quality 2: every face is in reduced detail, near or far.
    GameBuilder::shadowQuality = 2;
    EventBus::Raise<SettingsAppliedEvent>();
    std::vector<Card3dUI*> cards = Take(20);
    for (size_t i = 0; i < cards.size(); ++i) cards[i]->transform().set_position(Vector3(0, 0, 0.1f + 0.4f * i));
    RunFrames(2);
    for (Card3dUI* c : cards) EXPECT_FALSE(c->cardFaceView->isDetailShown);
}

// The foil layers go with the detail: off beyond the detail distance, on
// again near, on the alternative faces too; and a card a holder showed close
// up (its detail restored by the holder) is reduced again once it is far.
TEST_F(CardVisualPoolTest, FarFacesDropTheirFoilLayersWithTheDetailAndTakeThemBackNear) {
    for (CardExpansion expansion : {CardExpansion::Velloran, CardExpansion::Destiny}) {
        SCOPED_TRACE(::testing::Message() << "expansion " << static_cast<int>(expansion));
        Card3dUI* v = pool->GetCard3dUI();
        CardData card;
        card.expansionType = expansion;
        card.monsterType = MonsterType::EvilEye;
        card.isFoil = true;
        CardFaceView* face = v->cardFaceView.Get();
        face->SetCard(card);
        CardFaceView* drawn = expansion == CardExpansion::Destiny ? face->destinyFace.Get() : face;
        ASSERT_NE(drawn, nullptr);
        ASSERT_FALSE(drawn->foilOverlays.empty());
        auto layers = [&] {
            int on = 0, all = 0;
            for (const auto* list : {&drawn->foilOverlays, &drawn->foilOverlays2})
                for (const auto& image : *list) {
                    ++all;
                    on += image->gameObject().activeSelf() ? 1 : 0;
                }
            return on == all ? 1 : on == 0 ? 0 : -1;
        };
        auto standAt = [&](float distance) {
            v->transform().set_position(Vector3(0.0f, 0.0f, distance));
            RunFrames(1);
        };
        standAt(1.0f);
        EXPECT_TRUE(face->isDetailShown);
        EXPECT_EQ(layers(), 1);
        standAt(4.0f);
        EXPECT_TRUE(face->detailHidden);
        EXPECT_EQ(layers(), 0) << "far: the foil layers go with the detail";
        standAt(1.0f);
        EXPECT_FALSE(face->detailHidden);
        EXPECT_EQ(layers(), 1) << "near again: both come back";
        standAt(4.0f);
        // A holder shows the card close up, then lets it lie far away.
        face->SetFoilLayersActive(true);
        face->ShowDetail();
        RunFrames(1);
        EXPECT_TRUE(face->detailHidden) << "the pool reduces a far face whatever it did last";
        EXPECT_EQ(layers(), 0);
        v->Release();
    }
}

TEST_F(CardVisualPoolTest, ReleaseAndReturnToPoolResetTheWholeVisual) {
    pool->worldFoilMaterials = {std::make_shared<Material>()};
    pool->handFoilMaterials = {std::make_shared<Material>()};
    pool->worldFoilMaterials2 = {std::make_shared<Material>()};
    pool->handFoilMaterials2 = {std::make_shared<Material>()};
    GameObject* holder = GameObject::Create("Holder");
    for (bool byRelease : {true, false}) {
        SCOPED_TRACE(byRelease ? "Release" : "ReturnToPool");
        Card3dUI* v = pool->GetCard3dUI();
        v->isBusy = true;
        v->SmoothLerpToTransform(&holder->transform(), &holder->transform(), true);
        v->SetNewBadgeVisible(true);
        v->SetLocalScale(Vector3(2.0f));
        Card3dUIManager::SetHandLook(*v, true);
        v->transform().set_localPosition(Vector3(1, 2, 3));
        ASSERT_EQ(v->transform().parent(), &holder->transform());
        if (byRelease)
            v->Release();
        else
            pool->ReturnToPool(v);
        EXPECT_FALSE(v->inUse || v->isBusy || v->isFlying || v->noLift);
        EXPECT_EQ(v->target.Get(), nullptr);
        EXPECT_FALSE(v->newBadge->activeSelf());
        EXPECT_EQ(v->face->localScale(), Vector3(1.0f));
        EXPECT_EQ(v->cardFaceView->foilMaterialsPrimary, pool->worldFoilMaterials);
        EXPECT_EQ(v->cardFaceView->foilMaterialsSecondary, pool->worldFoilMaterials2);
        EXPECT_EQ(v->transform().parent(), &pool->transform());
        EXPECT_EQ(v->transform().localPosition(), Vector3(0.0f));
        EXPECT_FALSE(v->gameObject().activeSelf());
        // Handed out again it is plain: it rises on its next flight.
        Card3dUI* again = pool->GetCard3dUI();
        EXPECT_EQ(again, v);
        again->SmoothLerpToTransform(&holder->transform(), &holder->transform(), false);
        EXPECT_FALSE(again->noLift);
        again->Release();
    }
}

TEST_F(CardVisualPoolTest, AVisualTakesTheDayShadeWhenItFirstBecomesActive) {
    Card3dUIManager::SetBrightness(0.4f);
    EXPECT_TRUE(pool->shaded.empty()) << "no visual has been active yet";
    Card3dUI* v = pool->GetCard3dUI();
    EXPECT_FLOAT_EQ(v->cardFaceView->shadeAlpha, 0.6f * 0.95f);
    ASSERT_EQ(pool->shaded.size(), 1u);
    v->Release();
    Card3dUIManager::SetBrightness(1.0f);
    EXPECT_FLOAT_EQ(v->cardFaceView->shadeAlpha, 0.0f) << "a registered visual follows the light while free";
    pool->GetCard3dUI();
    EXPECT_EQ(pool->shaded.size(), 1u) << "registered once";
}

TEST_F(CardVisualPoolTest, AFlightRisesOnTheWayUnlessTheLiftIsSuppressed) {
    GameObject* slot = GameObject::Create("Slot");
    slot->transform().set_position(Vector3(0.0f, 1.0f, 0.0f));
    for (bool ignoreUpForce : {false, true}) {
        SCOPED_TRACE(ignoreUpForce ? "ignoreUpForce" : "with lift");
        Card3dUI* v = pool->GetCard3dUI();
        v->transform().set_position(Vector3(0.3f, 0.7f, 0.0f));
        v->SmoothLerpToTransform(&slot->transform(), nullptr, ignoreUpForce);
        float highest = -1.0f;
        for (int frame = 0; frame < 90; ++frame) {
            RunFrames(1);
            highest = std::max(highest, v->transform().position().y);
        }
        if (ignoreUpForce)
            EXPECT_LE(highest, 1.0f + 1e-5f) << "never above the target";
        else
            EXPECT_GT(highest, 1.01f) << "the lift shows";
        EXPECT_NEAR(Distance(v->transform().position(), slot->transform().position()), 0.0f, 1e-3f);
        EXPECT_TRUE(v->isFlying) << "it keeps following";
        slot->transform().set_position(Vector3(0.0f, 1.0f, 0.5f));
        RunFrames(60);
        EXPECT_NEAR(Distance(v->transform().position(), slot->transform().position()), 0.0f, 1e-3f);
        slot->transform().set_position(Vector3(0.0f, 1.0f, 0.0f));
        v->Release();
    }
}

}  // namespace
