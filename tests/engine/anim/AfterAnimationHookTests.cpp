// The after-animation hook: it runs after LateUpdate, the tweens and the
// animation, so a component that adjusts a bone sees the animated pose and
// its own pose is the one that stays for the frame.
#include <gtest/gtest.h>

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

// Reads the tweened x in LateUpdate and after animation, then pins it.
class BoneAdjuster : public Component {
    ENGINE_COMPONENT(BoneAdjuster)
    void LateUpdate() override { seenLate = transform().localPosition().x; }
    void AfterAnimation() override {
        seenAfter = transform().localPosition().x;
        transform().set_localPosition({-1.0f, 0.0f, 0.0f});
    }
    float seenLate = 0.0f, seenAfter = 0.0f;
};

using AfterAnimationHookTest = engine::testing::EngineTest;

TEST_F(AfterAnimationHookTest, ItRunsAfterTheTweensAndItsPoseIsTheOneThatStays) {
    GameObject* g = GameObject::Create("bone");
    auto* adjuster = g->AddComponent<BoneAdjuster>();
    EXPECT_EQ(adjuster->hooks(), kHookLateUpdate | kHookAfterAnimation);
    RunFrames(1, 0.1f);
    Tweens::MoveLocal(&g->transform(), {10.0f, 0.0f, 0.0f}, 1.0f);
    RunFrames(1, 0.1f);
    // LateUpdate saw the pose before this frame's tween step, the hook after it.
    EXPECT_FLOAT_EQ(adjuster->seenLate, -1.0f);
    EXPECT_GT(adjuster->seenAfter, -1.0f);
    EXPECT_FLOAT_EQ(g->transform().localPosition().x, -1.0f);
}

}  // namespace
