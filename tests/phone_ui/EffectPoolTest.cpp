// Effect pools and indicators: the pool's limits per type, effects handed a
// follow target, the moving particle effect, hit effects at particle
// collisions, indicators freed the frame after their object goes, and props.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/EngineTest.h"
#include "phone_ui/EffectPools.h"
#include "phone_ui/FollowTarget.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Builds a template whose objects carry the given name and a FollowTarget, which the pool needs to
// pass on a target. The lambda keeps the bare pointer, so the name must outlive the template; the
// string literals used here do.
engine::Template Effect(const char* name) {
    return engine::Template(name, [name] {
        GameObject* g = GameObject::Create(name);
        g->AddComponent<FollowTarget>();
        return g;
    });
}

class EffectPoolTest : public engine::testing::EngineTest {
protected:
    // Makes a pool with a slash hit and an explosion template and waits until it is filled. The
    // slash count is lowered to 2 while the explosions keep their default of 10, so the two limits
    // can be told apart. The fields are set before time runs, because the filling reads them
    // during the wait.
    EffectPool* MakePool() {
        auto set = std::make_shared<TemplateSetAsset>();
        set->templates[0] = Effect("SlashHit");
        set->templates[1] = Effect("Explosion");
        GameObject* g = GameObject::Create("Effects");
        auto* pool = g->AddComponent<EffectPool>();
        pool->effectTemplates = set;
        pool->slashHitCount = 2;
        RunFor(0.2f);  // the fill routine's three short waits
        return pool;
    }
};

TEST_F(EffectPoolTest, TheEleventhExplosionGivesNoneAndAReturnedOneIsHandedOutAgain) {
    EffectPool* pool = MakePool();
    ASSERT_EQ(pool->explosionPool.size(), 10u);
    ASSERT_EQ(pool->slashHitPool.size(), 2u);
    EXPECT_EQ(pool->poolRoot->name(), "PoolingObject_Grp");
    std::vector<GameObject*> out;
    for (int i = 0; i < 10; ++i) {
        // No follow target is given here, so each effect stays at the position it was asked for.
        GameObject* e =
            pool->GetEffect(EffectType::explosionFX, {1.0f, 2.0f, 3.0f}, engine::QuaternionIdentity(), nullptr);
        ASSERT_NE(e, nullptr) << i;
        EXPECT_TRUE(e->activeSelf());
        EXPECT_EQ(e->transform().position(), Vector3(1.0f, 2.0f, 3.0f));
        out.push_back(e);
    }
    // An empty pool answers with null and does not grow, so callers have to expect null; an effect
    // type of none gives the same.
    EXPECT_EQ(pool->GetEffect(EffectType::explosionFX, {}, engine::QuaternionIdentity(), nullptr), nullptr);
    EXPECT_EQ(pool->GetEffect(EffectType::none, {}, engine::QuaternionIdentity(), nullptr), nullptr);

    pool->ReturnEffect(out[3]);
    EXPECT_FALSE(out[3]->activeSelf());
    // A returned effect is not destroyed but switched off and parked far away.
    EXPECT_EQ(out[3]->transform().position(), Vector3(9999.0f, 9999.0f, 0.0f));
    GameObject* target = GameObject::Create("target");
    GameObject* again =
        pool->GetEffect(EffectType::explosionFX, {}, engine::QuaternionIdentity(), &target->transform());
    // The other nine are still out, so the one just returned is the only one that can come back.
    // This time it also receives a target to follow.
    EXPECT_EQ(again, out[3]);
    EXPECT_EQ(again->GetComponent<FollowTarget>()->target.Get(), &target->transform());
}

TEST_F(EffectPoolTest, AMovingEffectWithTimeZeroReachesItsTargetWithinAHundredthOfASecond) {
    GameObject* root = GameObject::Create("FxRoot");
    GameObject* star = GameObject::Create("Stars", &root->transform());
    auto* system = star->AddComponent<engine::ParticleSystem>();
    GameObject* g = GameObject::Create("Player");
    // Inactive until the fields are set; switching the player on is what hides the effect root.
    g->SetActive(false);
    auto* player = g->AddComponent<ParticleEffectPlayer>();
    player->effectRoot = root;
    // Systems and durations are parallel lists, one entry for each effect type. Both entries share
    // one system here, so only the duration tells them apart.
    player->particleSystems = {system, system};
    player->durations = {1.0f, 0.5f};
    g->SetActive(true);
    EXPECT_FALSE(root->activeSelf());
    // A travel time of 0 must not be divided by; the effect simply arrives on the next step. The
    // call is static and reaches the player created above.
    ParticleEffectPlayer::PlayMoving(ParticleEffectType::StarStream, {0.0f, 3.0f, 0.0f}, 0.0f);
    EXPECT_TRUE(root->activeSelf());
    RunFrames(1, 0.01f);
    EXPECT_NEAR(star->transform().position().y, 3.0f, 1e-5f);
    // 0.61 seconds have passed by the end, which is over the 0.5 entry but not the 1.0 one, so
    // this effect runs on the shorter duration.
    RunFor(0.6f, 0.01f);  // past its duration: back at the start, hidden
    EXPECT_FALSE(player->isPlaying);
    EXPECT_EQ(star->transform().position(), Vector3(0.0f));
    EXPECT_FALSE(root->activeSelf());
}

TEST_F(EffectPoolTest, AParticleHitPutsAnImpactAtThePointOffsetAlongTheNormalAndClearsUpLater) {
    engine::RenderSystem::Install();
    GameObject* wall = GameObject::Create("wall");
    GameObject* g = GameObject::Create("shot");
    auto* ps = g->AddComponent<engine::ParticleSystem>();
    ps->main().startSpeed = 10.0f;
    // The emitter makes nothing by itself, so the single Emit below is the only particle and can
    // cause one impact at most.
    ps->emission().rateOverTime = 0.0f;
    ps->collision().enabled = true;
    ps->collision().cast = [wall](const Vector3& from, const Vector3& to, engine::ParticleCollisionEvent& hit) {
        // Only the step that crosses the wall counts. At speed 10 and 0.02 seconds a step the
        // particle moves 0.2 at a time, so the step from 0.4 to 0.6 hits; later steps start beyond
        // the wall and do not.
        if (from.z > 0.5f || to.z <= 0.5f) return false;  // a wall at z = 0.5 facing back
        hit.intersection = Vector3(from.x, from.y, 0.5f);
        hit.normal = Vector3(0.0f, 0.0f, -1.0f);
        hit.other = engine::Ref<GameObject>(wall);
        return true;
    };
    auto* spawner = g->AddComponent<ParticleHitSpawner>();
    spawner->hitEffects = {Effect("Impact")};
    spawner->surfaceOffset = 0.1f;
    spawner->useWorldSpace = true;
    spawner->destroyDelay = 0.5f;
    RunFrames(1);
    ps->Emit(1);
    RunFor(0.2f, 0.02f);
    std::vector<GameObject*> impacts;
    // The impact is looked for among the scene's root objects, since it is not placed under the
    // shot.
    for (GameObject* root : engine::Runtime::Get().activeScene().GetRootGameObjects())
        if (root->name() == "Impact") impacts.push_back(root);
    ASSERT_EQ(impacts.size(), 1u);
    // The wall at 0.5 plus 0.1 along a normal of -1 gives 0.4, just in front of the surface.
    EXPECT_NEAR(impacts[0]->transform().position().z, 0.4f, 1e-5f);
    // The objects are about to be destroyed, so they are watched through references, which turn
    // false then; a raw pointer would dangle.
    const engine::Ref<GameObject> impact(impacts[0]), shot(g);
    // The delay of 0.5 and the further half second make 1.0, so 1.2 seconds cover both.
    RunFor(1.2f, 0.02f);
    EXPECT_FALSE(impact);  // after the destroy delay
    EXPECT_FALSE(shot);    // and the spawner half a second later
}

TEST_F(EffectPoolTest, AnIndicatorOnAnObjectThatIsSwitchedOffReturnsToThePoolTheNextFrame) {
    GameObject* g = GameObject::Create("Indicators");
    g->SetActive(false);
    auto* pool = g->AddComponent<AttachedIndicatorPool>();
    std::vector<AttachedIndicator*> made;
    // Each indicator starts as a child of the pool, with a separate child as its visual. The pool
    // is off while the list is filled and hides the indicators once it is switched on.
    for (int i = 0; i < 2; ++i) {
        GameObject* ind = GameObject::Create("Indicator", &g->transform());
        auto* a = ind->AddComponent<AttachedIndicator>();
        a->visual = &GameObject::Create("Visual", &ind->transform())->transform();
        pool->indicators.emplace_back(a);
        made.push_back(a);
    }
    g->SetActive(true);
    RunFrames(1);
    EXPECT_FALSE(made[0]->gameObject().activeSelf());

    GameObject* shelf = GameObject::Create("shelf");
    GameObject* other = GameObject::Create("other");
    AttachedIndicatorPool::Attach(&shelf->transform(), 1.5f, 2.0f);
    AttachedIndicatorPool::Attach(&other->transform(), 0.5f, 1.0f);
    AttachedIndicatorPool::Attach(&other->transform(), 0.5f, 1.0f);  // all in use: nothing happens
    EXPECT_EQ(made[0]->transform().parent(), &shelf->transform());
    // The height and the scale go to the visual, while the indicator itself only changes its
    // parent.
    EXPECT_EQ(made[0]->visual->localPosition().y, 1.5f);
    EXPECT_EQ(made[0]->visual->localScale(), Vector3(2.0f));
    EXPECT_TRUE(made[0]->gameObject().activeInHierarchy());

    // The indicator is now a child of a hidden object and cannot be relied on to notice this
    // itself; the pool finds it on its next frame and takes it back.
    shelf->SetActive(false);
    RunFrames(1);
    EXPECT_EQ(made[0]->transform().parent(), &g->transform());
    EXPECT_FALSE(made[0]->gameObject().activeSelf());
    // This list runs parallel to the indicators, and an empty entry marks a free one.
    EXPECT_FALSE(pool->attachedParents[0]);
    // The shelf is still off, but that is only checked when a frame runs, so the attachment holds
    // for the check below.
    AttachedIndicatorPool::Attach(&shelf->transform(), 0.0f, 1.0f);
    EXPECT_EQ(made[0]->transform().parent(), &shelf->transform());  // free again

    // Takes effect at once, without a frame, and also frees indicators whose objects are still
    // active.
    AttachedIndicatorPool::ReturnAll();
    EXPECT_EQ(made[1]->transform().parent(), &g->transform());
    EXPECT_FALSE(made[1]->gameObject().activeSelf());
}

TEST_F(EffectPoolTest, PropsAreHandedOutWhileHiddenAndGoHomeOnRelease) {
    GameObject* g = GameObject::Create("Props");
    g->SetActive(false);
    auto* pool = g->AddComponent<AttachablePropPool>();
    GameObject* home = GameObject::Create("home");
    GameObject* prop = GameObject::Create("Prop", &g->transform());
    auto* point = prop->AddComponent<PooledAttachPoint>();
    // The part starts under its home and not under the prop, so attaching moves the part alone and
    // leaves the prop in the pool.
    GameObject* part = GameObject::Create("Part", &home->transform());
    point->attachedPart = part;
    point->homeParent = home;
    pool->props = {point};
    g->SetActive(true);
    EXPECT_FALSE(prop->activeSelf());
    EXPECT_EQ(pool->GetFree(), point);
    // A hidden prop counts as free, and handing it out ends that, so the second request finds
    // none.
    EXPECT_EQ(pool->GetFree(), nullptr);
    GameObject* hand = GameObject::Create("hand");
    hand->transform().set_position({1.0f, 1.0f, 1.0f});
    point->AttachTo(&hand->transform());
    EXPECT_EQ(part->transform().parent(), &hand->transform());
    // The part lands exactly on the hand, with no offset kept from its old parent.
    EXPECT_EQ(part->transform().position(), Vector3(1.0f));
    point->Release();
    EXPECT_FALSE(prop->activeSelf());
    EXPECT_EQ(part->transform().parent(), &home->transform());
    // Release has hidden the prop again, and that alone makes it available for the next request.
    EXPECT_EQ(pool->GetFree(), point);
}

}  // namespace
