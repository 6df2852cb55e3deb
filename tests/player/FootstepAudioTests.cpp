// Footstep, jump and landing sounds: steps by distance walked or by the
// animation curve, only when moving and grounded, with their jittered
// volume under the sound-effect setting; the landing threshold; and the
// player body as the shop scene builds it.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PlayerDispatchTestRig.h"
#include "core/AudioLoader.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"
#include "engine/testing/EngineTest.h"
#include "player/CharacterMover.h"
#include "player/FootstepAudio.h"
#include "player/WalkerController.h"

using namespace engine;

namespace {

// A movement controller whose velocity and ground contact the test sets.
class TestMover : public MovementControllerBase {
    ENGINE_COMPONENT(TestMover)
    Vector3 velocity{0.0f};
    // On the ground by default, so a test that only sets a velocity already meets one of the two
    // conditions for a step.
    bool grounded = true;
    // Both velocity getters return the same value, so the tests hold whichever of the two the
    // footsteps read.
    Vector3 GetVelocity() override { return velocity; }
    Vector3 GetMovementVelocity() override { return velocity; }
    bool IsGrounded() override { return grounded; }
};

// Thirty seconds is longer than any of these tests runs, so no voice reaches its end before the
// test has looked at it.
std::shared_ptr<AudioClip> Clip(const std::string& name) { return AudioClip::CreateSilent(name, 30.0f); }

class FootstepTest : public engine::testing::EngineTest {
protected:
    // Frames of 1/32 s: at 4 units per second each frame covers 0.125.
    static constexpr float kDt = 1.0f / 32.0f;

    // Plain pointers to components that the game object holds; they are good for as long as the
    // body exists.
    struct Body {
        TestMover* mover;
        AudioSource* source;
        FootstepAudio* steps;
    };

    // The single frame lets the components start, so the mode, by distance or by curve, is settled
    // before a test looks at it.
    void SetUp() override {
        EngineTest::SetUp();
        Body b = MakeBody("Body", nullptr);
        mover = b.mover;
        source = b.source;
        steps = b.steps;
        RunFrames(1, kDt);
    }
    // sfxVolume is static and the volume test ends with it at 0; without this the tests after it
    // would run muted.
    void TearDown() override {
        AudioLoader::sfxVolume = 1.0f;
        EngineTest::TearDown();
    }

    // A body with its sounds; with an animator on a child when given one.
    static Body MakeBody(const std::string& name, Animator** animator) {
        GameObject* body = GameObject::Create(name);
        // The body stays inactive while it is put together, so its components wake with source,
        // clips and animator already in place.
        body->SetActive(false);
        // The parameter is both switch and result: null builds a body without an animator,
        // otherwise the new animator is written through it. It sits on a child, so the footsteps
        // have to find it below the body.
        if (animator) {
            *animator = GameObject::Create("Model", &body->transform())->AddComponent<Animator>();
            auto controller = std::make_shared<AnimatorController>();
            controller->AddParameter("FootStep", AnimatorParameterType::Float).AddState("Walk");
            (*animator)->set_controller(controller);
        }
        Body b;
        b.mover = body->AddComponent<TestMover>();
        b.source = body->AddComponent<AudioSource>();
        b.source->playOnAwake = false;
        b.steps = body->AddComponent<FootstepAudio>();
        b.steps->soundSource = b.source;
        // Each clip carries its index in its name, so a test can tell which one was picked.
        for (int i = 0; i < 4; ++i) b.steps->stepClips.push_back(Clip("Step" + std::to_string(i)));
        b.steps->jumpSound = Clip("Jump");
        b.steps->landingSound = Clip("Land");
        body->SetActive(true);
        return b;
    }

    // The sounds the source started since the last call, with their volumes.
    struct Played {
        std::string name;
        float volume;
    };
    // Each voice is reported once: insert succeeds only for an id not seen before. A call whose
    // result is dropped therefore works as a reset, hiding what has already sounded from the next
    // call.
    std::vector<Played> TakePlayed(AudioSource* from = nullptr) {
        std::vector<Played> out;
        for (const AudioVoice& v : (from ? from : source)->voices())
            if (v.oneShot && seen_.insert(v.id).second) out.push_back({v.clip->name(), v.volumeScale});
        return out;
    }
    // Drops earlier sounds first, then counts names that begin with "Step": rfind with position 0
    // matches at the start only, so "Step2" adds 1 and "Jump" adds 0.
    int StepsIn(int frames) {
        TakePlayed();
        RunFrames(frames, kDt);
        int n = 0;
        for (const Played& p : TakePlayed()) n += p.name.rfind("Step", 0) == 0;
        return n;
    }

    TestMover* mover = nullptr;
    AudioSource* source = nullptr;
    FootstepAudio* steps = nullptr;

private:
    std::set<uint64_t> seen_;
};

}  // namespace

TEST_F(FootstepTest, StepsFollowTheDistanceWalkedOnlyWhileMovingOnTheGround) {
    ASSERT_FALSE(steps->stepsFromCurve) << "no animator: distance mode";
    struct Case {
        const char* what;
        Vector3 velocity;
        bool grounded;
        int steps;  // in 20 frames
    };
    // At 4 per second, 20 frames of 1/32 s cover 2.5, which is ten steps of 0.25; at 2 per second
    // they cover 1.25, so five. A speed of exactly 0.05 is still standing, and a fall doesn't
    // count as walking even with ground contact.
    const Case cases[] = {
        {"walking at 4 per second, a step each 0.25 covered", {4.0f, 0.0f, 0.0f}, true, 10},
        {"walking at 2 per second", {0.0f, 0.0f, -2.0f}, true, 5},
        {"standing at the threshold", {0.05f, 0.0f, 0.0f}, true, 0},
        {"falling straight down", {0.0f, -6.0f, 0.0f}, true, 0},
        {"in the air", {4.0f, 0.0f, 0.0f}, false, 0},
    };
    for (const Case& c : cases) {
        // Distance left over from the case before would bring the first step forward and change
        // the count.
        steps->distanceSinceStep = 0.0f;
        mover->velocity = c.velocity;
        mover->grounded = c.grounded;
        EXPECT_EQ(StepsIn(20), c.steps) << c.what;
    }
    // In the air the distance still counts and starts again at each due step.
    EXPECT_LT(steps->distanceSinceStep, steps->stepLength);
}

TEST_F(FootstepTest, StepVolumeJittersAroundTheBaseUnderTheEffectSetting) {
    struct Case {
        float jitter, sfxVolume, volume;
        int clip;
    };
    // All three follow from a base of 0.1: 0.1 x (1 - 0.2) x 1.0 = 0.08, 0.1 x (1 + 0.2) x 0.5 =
    // 0.06, and a setting of 0 gives 0.
    const Case cases[] = {{-0.2f, 1.0f, 0.08f, 2}, {0.2f, 0.5f, 0.06f, 0}, {0.0f, 0.0f, 0.0f, 3}};
    for (const Case& c : cases) {
        // A new source for each case, so no value left unused by one case reaches the next. It has
        // to be in place before PlayStepSound draws the clip and the jitter.
        auto scripted = std::make_unique<ScriptedRandom>();
        scripted->PushInt(c.clip);
        scripted->PushFloat(c.jitter);
        Random::SetSource(std::move(scripted));
        AudioLoader::sfxVolume = c.sfxVolume;
        TakePlayed();
        steps->PlayStepSound(4.0f);
        const std::vector<Played> played = TakePlayed();
        // A muted step still starts a voice; it just has volume 0.
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0].name, "Step" + std::to_string(c.clip));
        EXPECT_NEAR(played[0].volume, c.volume, 1e-6f) << c.jitter << " at " << c.sfxVolume;
    }
}

TEST_F(FootstepTest, ALandingSoundsFromFivePerSecondDownAndEveryJumpSounds) {
    struct Case {
        Vector3 momentum;
        bool sounds;
    };
    // Only the downward part counts: (3, -4.9) is about 5.7 long yet silent, while -5 straight
    // down sounds. Moving up at 6 is silent as well, so the sign matters and not just the size.
    for (const Case& c : {Case{{3.0f, -4.9f, 0.0f}, false}, Case{{0.0f, -5.0f, 0.0f}, true},
                          Case{{0.0f, -12.0f, 2.0f}, true}, Case{{0.0f, 6.0f, 0.0f}, false}}) {
        TakePlayed();
        mover->OnLand.Invoke(c.momentum);
        const std::vector<Played> played = TakePlayed();
        ASSERT_EQ(played.size(), c.sounds ? 1u : 0u) << c.momentum.y;
        if (c.sounds) {
            EXPECT_EQ(played[0].name, "Land");
            // Landing has the base volume without the jitter of the steps.
            EXPECT_NEAR(played[0].volume, 0.1f, 1e-6f);
        }
    }
    mover->OnJump.Invoke(Vector3(0.0f, 10.0f, 0.0f));
    const std::vector<Played> played = TakePlayed();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].name, "Jump");
}

TEST_F(FootstepTest, WithAnAnimatorAStepFallsOnEachSignChangeOfTheFootStepCurve) {
    Animator* animator = nullptr;
    Body b = MakeBody("AnimatedBody", &animator);
    RunFrames(1, kDt);
    ASSERT_TRUE(b.steps->stepsFromCurve);

    b.mover->velocity = {1.0f, 0.0f, 0.0f};
    struct Frame {
        float curve;
        bool grounded;
        bool step;
    };
    // The first 0.5 steps because the curve comes from 0. The change to 0.1 in the air is silent
    // but remembered, otherwise -0.3 to -0.1 would be no change and give no step. Reaching 0.0 is
    // no step; going on from it to 0.3 is.
    const Frame frames[] = {{0.5f, true, true},   {0.6f, true, false}, {-0.2f, true, true}, {-0.3f, true, false},
                            {0.1f, false, false}, {-0.1f, true, true}, {0.0f, true, false}, {0.3f, true, true}};
    int i = 0;
    TakePlayed(b.source);
    for (const Frame& f : frames) {
        animator->SetFloat("FootStep", f.curve);
        b.mover->grounded = f.grounded;
        RunFrames(1, kDt);
        EXPECT_EQ(TakePlayed(b.source).size(), f.step ? 1u : 0u) << "frame " << i;
        ++i;
    }
    // The curve goes from 0.3 to -0.5 on the ground, which would be a step, so the missing speed
    // alone keeps this frame silent.
    b.mover->velocity = {0.0f, 0.0f, 0.0f};
    animator->SetFloat("FootStep", -0.5f);
    RunFrames(1, kDt);
    EXPECT_TRUE(TakePlayed(b.source).empty()) << "standing still never steps";
}

// --- the player body -----------------------------------------------------------------------------------------

TEST_F(PlayerRigTest, ThePlayersBodyStepsWhileWalkingButNotInTheAirAndJumpsAndLandsAudibly) {
    auto* steps = player->GetComponent<FootstepAudio>();
    ASSERT_NE(steps, nullptr);
    ASSERT_EQ(steps->stepClips.size(), 4u) << "SFX_Footstep0..3";
    // One name for all four clips lets a single count cover every step, and their length keeps
    // each voice in the list to the end of the test.
    for (auto& clip : steps->stepClips) clip = AudioClip::CreateSilent("Step", 30.0f);
    steps->jumpSound = AudioClip::CreateSilent("Jump", 30.0f);
    steps->landingSound = AudioClip::CreateSilent("Land", 30.0f);
    AudioSource* source = steps->soundSource.Get();
    ASSERT_NE(source, nullptr);
    const CharacterMover* body = player->GetComponent<CharacterMover>();
    // Counts every voice so far, so the steps within a stretch of time are the difference between
    // two calls.
    auto count = [&](const char* name) {
        int n = 0;
        for (const AudioVoice& v : source->voices()) n += v.clip && v.clip->name() == name;
        return n;
    };

    // Walking cadence from the distance walked: about two steps a second,
    // twice that sprinting (the body covers the step length twice as fast).
    struct Pace {
        const char* name;
        bool sprint;
        double lowPerSecond, highPerSecond;
    };
    // Over four seconds the walking limits mean 6 to 10 steps. The range leaves room for where in
    // a stride the window starts and ends; sprinting doubles both limits.
    const Pace paces[] = {{"walking", false, 1.5, 2.5}, {"sprinting", true, 3.0, 5.0}};
    in->PressKey(KeyCode::W);
    for (const Pace& p : paces) {
        if (p.sprint) in->PressKey(KeyCode::LeftShift);
        Frames(32);  // up to speed
        const int before = count("Step");
        Frames(128);  // four seconds
        const double perSecond = (count("Step") - before) / 4.0;
        EXPECT_GE(perSecond, p.lowPerSecond) << p.name;
        EXPECT_LE(perSecond, p.highPerSecond) << p.name;
        if (p.sprint) in->ReleaseKey(KeyCode::LeftShift);
    }
    // The body comes to rest and sets off again without sprinting, so the jump starts from a plain
    // walk.
    in->ReleaseKey(KeyCode::W);
    Frames(32);
    in->PressKey(KeyCode::W);
    Frames(32);
    ASSERT_GT(count("Step"), 0);
    in->PressKey(KeyCode::Space);
    Frames(2);
    in->ReleaseKey(KeyCode::Space);
    EXPECT_EQ(count("Jump"), 1);
    int airFrames = 0, airSteps = 0;
    bool wasInAir = false;
    for (int f = 0; f < 60; ++f) {
        const int before = count("Step");
        Frames(1);
        const bool inAir = !body->IsGrounded();
        // Only frames with the body in the air at both ends count. A step in the frame of take-off
        // or touch-down belongs to the ground and would wrongly show up as a step in the air.
        if (inAir && wasInAir) {
            ++airFrames;
            airSteps += count("Step") - before;
        }
        wasInAir = inAir;
    }
    in->ReleaseKey(KeyCode::W);
    // Without enough frames in the air, zero steps there would prove nothing.
    EXPECT_GT(airFrames, 10);
    EXPECT_EQ(airSteps, 0) << "walking on in the air makes no steps";
    EXPECT_EQ(count("Land"), 1) << "a jump comes down faster than 5 per second";
}
