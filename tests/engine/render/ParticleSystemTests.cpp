// Particle systems: play state, lifetimes, emission, children.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

// Steps particle systems through simulated frames and checks three things that change separately:
// whether a system plays, whether it emits, and how many particles live. Each test sets up its
// systems, calls Play, Stop, Clear or Emit, and lets time pass with RunFor or RunFrames before it
// looks again. Expected counts come from rate times lifetime, with a margin for the step size.
// Several checks sit directly after a call, with no frame between, because that effect must be
// immediate.
class ParticleSystemTest : public engine::testing::EngineTest {
protected:
    // Twenty steps a second, short against the lifetimes used here.
    static constexpr float kDt = 0.05f;

    // Turns playOnAwake off before the first frame runs, so a system made here starts only when
    // the test says so.
    ParticleSystem* Make(bool loop, float duration, float lifetime, float rate) {
        GameObject* go = GameObject::Create("fx");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main().playOnAwake = false;
        ps->main().loop = loop;
        ps->main().duration = duration;
        ps->main().startLifetime = lifetime;
        ps->emission().rateOverTime = rate;
        return ps;
    }
};

TEST_F(ParticleSystemTest, NonLoopingSystemStopsPlayingWhenItsLastParticleHasDied) {
    ParticleSystem* ps = Make(false, 1.0f, 0.5f, 20.0f);
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());

    RunFor(0.8f, kDt);
    EXPECT_TRUE(ps->isEmitting());
    // In the steady state about rate x lifetime particles live.
    EXPECT_GE(ps->particleCount(), 9);
    // 20 per second x 0.5 s = 10 living particles; one more or less is allowed for the frame on
    // which a particle is born or dies.
    EXPECT_LE(ps->particleCount(), 11);

    RunFor(0.4f, kDt);  // t = 1.2: the emitting time is over, particles remain
    EXPECT_FALSE(ps->isEmitting());
    // After the duration, isPlaying() stays true for as long as particles live. At t = 1.2 those
    // born after about 0.7 are still there.
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_TRUE(ps->IsAlive());

    RunFor(0.4f, kDt);  // t = 1.6: the last particle (born by 1.0) has died
    EXPECT_EQ(ps->particleCount(), 0);
    // Nobody called Stop(): a system that does not loop ends by itself with its last particle.
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
    EXPECT_FALSE(ps->IsAlive());

    // Playing again starts a new cycle.
    ps->Play();
    RunFor(0.2f, kDt);
    EXPECT_TRUE(ps->isEmitting());
    EXPECT_GT(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, LoopingSystemPlaysUntilStopped) {
    ParticleSystem* ps = Make(true, 0.5f, 0.3f, 10.0f);
    ps->Play();
    RunFor(3.0f, kDt);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(ps->isEmitting());
    // After 3 s, which is six cycles of 0.5 s, time() is still below the duration, so it counts
    // within the cycle and not from the start.
    EXPECT_LT(ps->time(), 0.5f);
    EXPECT_GE(ps->particleCount(), 2);
    // 10 per second x 0.3 s = 3, again with one to either side.
    EXPECT_LE(ps->particleCount(), 4);

    // Stop: no longer playing at once, living particles fade out.
    ps->Stop();
    // Unlike a system that runs out by itself, a stopped one reports not playing while its
    // particles are still alive.
    EXPECT_FALSE(ps->isPlaying());
    const int left = ps->particleCount();
    EXPECT_GT(left, 0);
    RunFrames(1, kDt);
    EXPECT_LE(ps->particleCount(), left);
    // Longer than the lifetime of 0.3 s, so even the youngest particle is gone.
    RunFor(0.4f, kDt);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, StopAndClearVariants) {
    // The lifetime of 5 s is longer than the whole test, so a count of 0 can only come from
    // clearing.
    ParticleSystem* ps = Make(true, 1.0f, 5.0f, 10.0f);
    ps->Play();
    RunFor(0.5f, kDt);
    ASSERT_GT(ps->particleCount(), 0);
    ps->Clear();  // particles only
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());
    // Clear() did not stop the emission, so new particles appear.
    RunFor(0.5f, kDt);
    ASSERT_GT(ps->particleCount(), 0);
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, EmitMakesParticlesAtOnceWithTheStartValues) {
    // With a rate of 0, the calls to Emit() are the only source of particles.
    ParticleSystem* ps = Make(false, 1.0f, 1.0f, 0.0f);
    ps->transform().set_position(Vector3(1, 2, 3));
    ps->transform().set_eulerAngles(Vector3(0, 90, 0));  // forward = +x
    ps->main().startSpeed = 2.0f;
    ps->main().startSize = 0.25f;
    ps->main().startColor = Color::yellow;
    ps->main().maxParticles = 5;

    // Position, direction and start values are all set before this call, because the particles
    // take them at birth.
    ps->Emit(3);
    EXPECT_EQ(ps->particleCount(), 3);
    EXPECT_FALSE(ps->isPlaying());  // emitting by hand does not play the system
    // Three live already and five is the limit, so only two of these four are made.
    ps->Emit(4);
    EXPECT_EQ(ps->particleCount(), 5);  // capped
    // This reference is used only until the next frame; after stepping, the checks fetch the
    // particle list again.
    const Particle& p = ps->particles()[0];
    EXPECT_EQ(p.size, 0.25f);
    EXPECT_EQ(p.color, Color::yellow);
    EXPECT_NEAR(p.position.x, 1.0f, 1e-6f);

    RunFrames(1, 0.25f);
    // 1 + 2 x 0.25 = 1.5: the particle moves although the system is not playing. The unchanged z
    // shows that it follows the turned forward axis.
    EXPECT_NEAR(ps->particles()[0].position.x, 1.5f, 1e-4f);
    EXPECT_NEAR(ps->particles()[0].position.z, 3.0f, 1e-4f);
    EXPECT_NEAR(ps->particles()[0].remainingLifetime(), 0.75f, 1e-5f);
    RunFor(1.0f, 0.25f);
    EXPECT_EQ(ps->particleCount(), 0);

    // On an inactive object both Emit() and Play() do nothing.
    ps->gameObject().SetActive(false);
    ps->Emit(2);
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, ScaledTimeDrivesTheSimulation) {
    ParticleSystem* ps = Make(false, 1.0f, 1.0f, 0.0f);
    ps->Emit(1);
    // At scale 0 the frames still run but no simulation time passes, so a particle with a lifetime
    // of 1 s outlasts 5 s of them.
    Time::set_timeScale(0.0f);
    RunFor(5.0f, kDt);
    EXPECT_EQ(ps->particleCount(), 1);
    Time::set_timeScale(1.0f);
    RunFor(1.1f, kDt);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsAtTheFirstFrameAndOnReEnable) {
    GameObject* a = GameObject::Create("auto");
    auto* autoPlay = a->AddComponent<ParticleSystem>();
    GameObject* b = GameObject::Create("manual");
    auto* manual = b->AddComponent<ParticleSystem>();
    manual->main().playOnAwake = false;  // set right after AddComponent: still counts
    GameObject* c = GameObject::Create("stoppedEarly");
    auto* stopped = c->AddComponent<ParticleSystem>();
    // Called before the first frame, this cancels the automatic start.
    stopped->Stop();

    // AddComponent alone does not start a system. The start waits for the first frame, which is
    // why settings changed just after it still count.
    EXPECT_FALSE(autoPlay->isPlaying());
    RunFrames(1, kDt);
    EXPECT_TRUE(autoPlay->isPlaying());
    EXPECT_FALSE(manual->isPlaying());
    EXPECT_FALSE(stopped->isPlaying());

    RunFor(1.0f, kDt);
    ASSERT_GT(autoPlay->particleCount(), 0);
    a->SetActive(false);  // stops and clears
    EXPECT_FALSE(autoPlay->isPlaying());
    EXPECT_EQ(autoPlay->particleCount(), 0);
    a->SetActive(true);
    // Enabling the object again starts the system at once, without a frame, and from time 0.
    EXPECT_TRUE(autoPlay->isPlaying());
    EXPECT_NEAR(autoPlay->time(), 0.0f, 1e-6f);
}

TEST_F(ParticleSystemTest, PlayStopAndClearReachActiveChildren) {
    ParticleSystem* parent = Make(true, 1.0f, 1.0f, 10.0f);
    ParticleSystem* child = Make(true, 1.0f, 1.0f, 10.0f);
    ParticleSystem* inactiveChild = Make(true, 1.0f, 1.0f, 10.0f);
    child->transform().SetParent(&parent->transform());
    inactiveChild->transform().SetParent(&parent->transform());
    // Deactivated before Play(), to show that calls on the parent pass over inactive children.
    inactiveChild->gameObject().SetActive(false);

    // The false limits the call to the parent itself; without an argument the children are
    // included.
    parent->Play(false);
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    // The parent is already playing, yet the call still has to reach the child.
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    EXPECT_FALSE(inactiveChild->isPlaying());

    RunFor(0.5f, kDt);
    ASSERT_GT(child->particleCount(), 0);
    parent->Stop(false);
    EXPECT_TRUE(child->isPlaying());
    parent->Clear(false);
    EXPECT_EQ(parent->particleCount(), 0);
    EXPECT_TRUE(parent->IsAlive());  // the child still lives
    EXPECT_FALSE(parent->IsAlive(false));
    // Here both calls reach the child, which the two earlier calls with false left playing and
    // full.
    parent->Stop();
    parent->Clear();
    EXPECT_FALSE(child->isPlaying());
    EXPECT_EQ(child->particleCount(), 0);
}

}  // namespace
