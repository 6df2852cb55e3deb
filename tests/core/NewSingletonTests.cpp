// The singleton base: adoption, creation, duplicates, quitting, re-entrancy.
#include <gtest/gtest.h>

#include "core/NewSingleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

class GameBuilder : public NewSingleton<GameBuilder> {
    ENGINE_COMPONENT(GameBuilder)
};

class EventBusLike : public NewSingleton<EventBusLike> {
    // The registered name is EventBus while the C++ class is EventBusLike. The tests below expect
    // "EventBus" in the object name and in the log, which shows that the singleton takes its name
    // from this macro and not from the C++ type.
    ENGINE_COMPONENT(EventBus)
};

// Reads its own Instance while it is being created.
class SelfReader : public NewSingleton<SelfReader> {
    ENGINE_COMPONENT(SelfReader)
    void Awake() override { seenInAwake = Instance(); }
    // Stays null if Awake never ran or if its lookup yielded nothing, so comparing it with the
    // finished instance catches both.
    SelfReader* seenInAwake = nullptr;
};

using SingletonTest = engine::testing::EngineTest;

}  // namespace

TEST_F(SingletonTest, CreatesOnePersistentObjectNamedAfterTheClass) {
    SceneManager::RegisterScene("Next", [](Scene&) {});
    EventBusLike* first = EventBusLike::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "(singleton)EventBus");
    EXPECT_EQ(EventBusLike::Instance(), first);
    SceneManager::LoadScene("Next");
    RunFrames(1);
    EXPECT_EQ(EventBusLike::Instance(), first) << "survives the scene load";
    // The pointer check alone would miss a second object created beside the first one, so the
    // components are counted too.
    EXPECT_EQ(FindObjectsOfType<EventBusLike>().size(), 1u);
}

TEST_F(SingletonTest, AdoptsTheFirstOfSeveralSceneComponentsAndWarnsOnlyWhileTheCacheIsEmpty) {
    GameBuilder* a = GameObject::Create("a")->AddComponent<GameBuilder>();
    GameObject::Create("b")->AddComponent<GameBuilder>();
    EXPECT_EQ(GameBuilder::Instance(), a);
    EXPECT_EQ(GameBuilder::Instance(), a);
    // Two lookups, one warning: the first call searches, finds both components and caches a, and
    // the second is answered from the cache without a search.
    EXPECT_EQ(log().Count("[Singleton] More than 1 GameBuilder in the game"), 1);
    EXPECT_EQ(FindObjectsOfType<GameBuilder>().size(), 2u) << "nothing is destroyed or created";
}

TEST_F(SingletonTest, DestroyedInstanceIsSearchedForAgain) {
    GameBuilder* a = GameBuilder::Instance();
    Destroy(&a->gameObject());
    RunFrames(1);
    GameBuilder* b = GameBuilder::Instance();
    ASSERT_NE(b, nullptr);
    // Compared through Ref and not with a, because the new object may get the address of the
    // destroyed one.
    EXPECT_NE(Ref<GameBuilder>(b), Ref<GameBuilder>(nullptr));
    EXPECT_EQ(FindObjectsOfType<GameBuilder>().size(), 1u);
}

TEST_F(SingletonTest, AfterTheQuitHookInstanceYieldsNothingEvenThoughTheComponentExists) {
    EventBusLike* bus = EventBusLike::Instance();
    Runtime::Get().RequestQuit();
    RunFrames(1);
    EXPECT_TRUE(EventBusLike::IsQuitting());
    // The instance was cached before the quit, so the quit flag has to win over a filled cache.
    EXPECT_EQ(EventBusLike::Instance(), nullptr);
    EXPECT_TRUE(log().Contains("[Singleton] Cancel creating 'EventBus' , application is closing."));
    EXPECT_TRUE(Ref<EventBusLike>(bus)) << "the component still exists";
    EXPECT_FALSE(GameBuilder::IsQuitting()) << "each manager class has its own flag";
}

TEST_F(SingletonTest, InstanceCloneRegistersWithoutSearch) {
    GameBuilder* placed = GameObject::Create("placed")->AddComponent<GameBuilder>();
    GameBuilder* other = GameObject::Create("other")->AddComponent<GameBuilder>();
    // Fills the cache before any lookup. A search would have returned the component placed first
    // and logged the warning about duplicates.
    GameBuilder::InstanceClone() = other;
    EXPECT_EQ(GameBuilder::Instance(), other);
    EXPECT_FALSE(log().Contains("More than 1"));
    (void)placed;
}

TEST_F(SingletonTest, CreationThatReadsItsOwnInstanceGetsItselfWithoutDeadlock) {
    SelfReader* s = SelfReader::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->seenInAwake, s);
    // A nested lookup that created its own object would leave two here.
    EXPECT_EQ(FindObjectsOfType<SelfReader>().size(), 1u);
}

TEST_F(SingletonTest, StaticsResetBetweenRuns) {
    EventBusLike::Instance();
    Runtime::Get().RequestQuit();
    RunFrames(1);
    ASSERT_TRUE(EventBusLike::IsQuitting());
    // Without this the quit flag would stay set and the lookup below would yield null.
    EventBusLike::ResetStatics();
    EXPECT_FALSE(EventBusLike::IsQuitting());
    EXPECT_NE(EventBusLike::Instance(), nullptr);
}
