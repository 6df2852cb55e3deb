// Small visual components: the pop sequence, line texture scales, easing
// toward the local origin, followers that keep their target over a disable
// and run after animation, pause-safe popup frames and clean materials on quit.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/anim/Animation.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/testing/EngineTest.h"
#include "phone_ui/FollowTarget.h"
#include "phone_ui/SmallVisuals.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

using SmallVisualsTest = engine::testing::EngineTest;

// The effect has no timer to read back, so the test walks the whole sequence frame by frame. An
// extra frame between Pop and the loop would shift every expected value by one step.
TEST_F(SmallVisualsTest, PopStartsAtHalfAndGrowsBy115PercentAPhysicsStepUntilItSettlesOnItsScale) {
    GameObject* g = GameObject::Create("badge");
    auto* pop = g->AddComponent<PopScaleEffect>();
    RunFrames(1, 0.02f);
    pop->Pop();
    // Pop writes the half scale at once, before any frame runs.
    EXPECT_FLOAT_EQ(g->transform().localScale().y, 0.5f);
    // Each value is the one before times 1.15, starting from 0.5: 0.575, 0.66125 and so on. The
    // fifth step reaches 1.0056786, past the resting scale, and the step after it lands on exactly
    // 1.0, so a small overshoot is part of the sequence.
    const float expected[] = {0.575f, 0.66125f, 0.7604375f, 0.87450312f, 1.0056786f, 1.0f};
    for (float e : expected) {
        RunFrames(1, 0.02f);  // one physics step a frame
        EXPECT_NEAR(g->transform().localScale().x, e, 1e-5f);
        EXPECT_NEAR(g->transform().localScale().y, e, 1e-5f);
        // Compared exactly, because the pop must leave z alone while x and y grow together.
        EXPECT_EQ(g->transform().localScale().z, 1.0f);
    }
    // The flag drops once the scale has settled, and the frames after it show that nothing goes on
    // growing the badge.
    EXPECT_FALSE(pop->active);
    RunFrames(3, 0.02f);
    EXPECT_EQ(g->transform().localScale().y, 1.0f);
}

TEST_F(SmallVisualsTest, ALinkedLineRepeatsItsTextureEveryFourUnitsOfPlanarDistance) {
    struct Case {
        Vector3 b;
        float scaleX;
    } cases[] = {{{3.0f, 4.0f, 9.0f}, 4.0f}, {{8.1f, 0.0f, 0.0f}, 6.0f}, {{0.0f, 0.0f, 0.0f}, 0.0f}};
    for (const Case& c : cases) {
        GameObject* g = GameObject::Create("link");
        auto* line = g->AddComponent<engine::LineRenderer>();
        // A fresh material for each case, so a scale written by the case before cannot make this
        // one pass.
        line->set_material(std::make_shared<engine::Material>());
        GameObject* a = GameObject::Create("a");
        GameObject* b = GameObject::Create("b");
        b->transform().set_position(c.b);
        auto* link = g->AddComponent<TexturedLineLink>();
        link->endA = &a->transform();
        link->endB = &b->transform();
        EXPECT_EQ(line->positionCount(), 2);
        RunFrames(2);
        EXPECT_EQ(line->material()->mainTextureScale(), Vector2(c.scaleX, 1.0f)) << c.b.x;
        // Only the texture scale ignores z. The drawn point keeps the full position of the end, z
        // = 9 included.
        EXPECT_EQ(line->GetPosition(1), c.b);
    }
}

TEST_F(SmallVisualsTest, AMoverWithoutATargetEasesTowardItsLocalOriginAndMovesKeepTheOtherHomeAxis) {
    GameObject* g = GameObject::Create("strip");
    // Set before the component is added, because this position is the home that a later move falls
    // back on.
    g->transform().set_localPosition({100.0f, 50.0f, 0.0f});
    auto* mover = g->AddComponent<SmoothLocalMover>();
    // With no target set the goal is the local origin, so x goes from 100 to 30 in this one step.
    RunFrames(1, 0.1f);  // Start, then the first step: 70 % of the way
    EXPECT_NEAR(g->transform().localPosition().x, 30.0f, 1e-3f);
    // Only y is given. The x of the goal comes from the home position and not from where the strip
    // is now, so x has to travel back from 30 to 100.
    mover->MoveToY(800.0f);
    RunFrames(60, 0.1f);
    EXPECT_NEAR(g->transform().localPosition().x, 100.0f, 1e-2f);  // home x
    EXPECT_NEAR(g->transform().localPosition().y, 800.0f, 1e-2f);
}

TEST_F(SmallVisualsTest, AFollowerKeepsItsTargetOverADisableAndLandsOnTheAnimatedPose) {
    for (bool keep : {false, true}) {
        GameObject* target = GameObject::Create("target");
        GameObject* g = GameObject::Create("follower");
        auto* follow = g->AddComponent<FollowTarget>();
        follow->keepWhenDisabled = keep;
        follow->SetTarget(&target->transform());
        follow->set_enabled(false);
        // While the follower is disabled its public target is null unless keepWhenDisabled is set.
        EXPECT_EQ(follow->target.Get() != nullptr, keep);
        follow->set_enabled(true);
        // Enabling brings the same target back in both modes, so a dropped target has to be
        // remembered apart from the public field.
        EXPECT_EQ(follow->target.Get(), &target->transform()) << keep;

        // The target moved by a tween this frame: the follower is there the same frame.
        RunFrames(1);
        // The tween is far shorter than a frame, so it starts and ends within the next one. A
        // follower that ran before the tweens would still be at the old pose when the positions
        // are compared.
        engine::Tweens::Move(&target->transform(), {5.0f, 0.0f, 0.0f}, 0.001f);
        RunFrames(1);
        EXPECT_EQ(g->transform().position(), target->transform().position());
        EXPECT_EQ(target->transform().position(), Vector3(5.0f, 0.0f, 0.0f));
    }
}

TEST_F(SmallVisualsTest, AFollowerOfAStillTargetLeavesItsTreeAsItIsAndFollowsEachMove) {
    // A follower that wrote its pose every frame would mark its tree changed
    // every frame, and the screens that follow the counter would be laid out
    // and drawn again for nothing.
    struct Mode {
        const char* what;
        bool keepOffset, keepOwnHeight, copyRotation, copyScale;
    };
    const Mode modes[] = {
        {"position", false, false, false, false},
        {"offset kept", true, false, false, false},
        {"own height kept", false, true, false, false},
        {"rotation and scale copied", false, false, true, true},
    };
    for (const Mode& m : modes) {
        GameObject* holder = GameObject::Create("holder");
        holder->transform().set_position({1.0f, 2.0f, 3.0f});
        holder->transform().set_localScale(Vector3(2.0f));
        GameObject* target = GameObject::Create("target", &holder->transform());
        // The moved and scaled holder makes the world pose differ from the local one: (1, 2, 3) +
        // 2 * (0.5, 0.25, 0) = (2, 2.5, 3). A follower that read local values would end up
        // elsewhere.
        target->transform().set_localPosition({0.5f, 0.25f, 0.0f});
        target->transform().set_localRotation(glm::normalize(engine::Quaternion(0.9f, 0.1f, 0.3f, 0.2f)));
        GameObject* g = GameObject::Create("follower");
        // The height of 7 is what the own-height mode must hold on to, so it is set before the
        // target is given.
        g->transform().set_position({0.0f, 7.0f, 1.0f});
        auto* follow = g->AddComponent<FollowTarget>();
        follow->keepOffset = m.keepOffset;
        follow->keepOwnHeight = m.keepOwnHeight;
        follow->copyRotation = m.copyRotation;
        follow->copyScale = m.copyScale;
        follow->SetTarget(&target->transform());
        RunFrames(2);
        // The baseline is taken after two frames, since the first follow may rightly write the
        // pose.
        const uint64_t still = g->transform().treeVersion();
        RunFrames(3);
        EXPECT_EQ(g->transform().treeVersion(), still) << m.what;

        const Vector3 before = g->transform().position();
        // Only the parent moves and the target's local pose stays the same, so the follower has to
        // notice a change of world pose. The target goes from (2, 2.5, 3) to (5, 2.5, -1), which
        // gives the steps of 3 and -4 checked below.
        holder->transform().set_position({4.0f, 2.0f, -1.0f});
        RunFrames(1);
        EXPECT_NE(g->transform().treeVersion(), still) << m.what;
        const Vector3 now = g->transform().position();
        EXPECT_NEAR(now.x - before.x, 3.0f, 1e-4f) << m.what;
        EXPECT_NEAR(now.z - before.z, -4.0f, 1e-4f) << m.what;
        if (m.keepOwnHeight) EXPECT_EQ(now.y, 7.0f) << m.what;
        if (m.copyRotation) {
            // Already of unit length, as 0.36 + 0.64 = 1, so it needs no normalizing.
            const engine::Quaternion turn(0.6f, 0.0f, 0.8f, 0.0f);
            holder->transform().set_rotation(turn);
            RunFrames(1);
            // A quaternion and its negative are the same rotation, hence the absolute value of the
            // dot product.
            EXPECT_NEAR(std::abs(glm::dot(g->transform().rotation(), target->transform().rotation())), 1.0f, 1e-6f)
                << m.what;
            // The follower has no parent, so its local scale has to take the target's world scale,
            // which includes the holder's factor of 2.
            EXPECT_EQ(g->transform().localScale(), target->transform().lossyScale()) << m.what;
        }
    }
}

TEST_F(SmallVisualsTest, APopupFrameShownWhilePausedSkipsItsAnimationAtFullScale) {
    GameObject* holder = GameObject::Create("popup");
    GameObject* frame = GameObject::Create("frame", &holder->transform());
    // Starts small, so the full scale seen below can only have been written by the popup.
    frame->transform().set_localScale(Vector3(0.2f));
    auto* animation = frame->AddComponent<engine::Animation>();
    auto* popup = holder->AddComponent<PopupFrameAnimator>();
    popup->frame = frame;
    popup->openingAnimation = animation;
    // With time stopped, an animation driven by scaled time would never bring the frame up from
    // 0.2. The time scale is global and is read when the popup opens, so it must be zero before
    // SetActive.
    engine::Time::set_timeScale(0.0f);
    popup->SetActive(true);
    EXPECT_TRUE(frame->activeSelf());
    EXPECT_FALSE(animation->enabled());
    EXPECT_EQ(frame->transform().localScale(), Vector3(1.0f));
    engine::Time::set_timeScale(1.0f);
    popup->SetActive(false);
    // Closing switches the animation back on, otherwise a popup once shown during a pause would
    // never animate again.
    EXPECT_TRUE(animation->enabled());
    EXPECT_FALSE(frame->activeSelf());
}

TEST_F(SmallVisualsTest, ScrollingMaterialsAreLeftAtZeroOffsetAfterQuitting) {
    GameObject* g = GameObject::Create("water");
    auto* scroll = g->AddComponent<ScrollingTextureAnimator>();
    scroll->materialA = std::make_shared<engine::Material>();
    scroll->materialB = std::make_shared<engine::Material>();
    scroll->s3 = 2.0f;
    RunFrames(10, 0.1f);
    // Ten frames of 0.1 s make one second. The offset is allowed to run past 1 and is not wrapped.
    EXPECT_NEAR(scroll->materialA->GetTextureOffset("_Texture").y, 2.0f, 1e-3f);
    scroll->OnApplicationQuit();
    // The materials are shared objects that outlive the scrolling, so both are checked, and for
    // both properties, the texture offset and the float.
    for (const auto& m : {scroll->materialA, scroll->materialB}) {
        EXPECT_EQ(m->GetTextureOffset("_Texture"), Vector2(0.0f));
        EXPECT_EQ(m->GetFloat("_OffsetX"), 0.0f);
    }
}

}  // namespace
