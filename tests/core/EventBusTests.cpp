// The event bus: queueing only when heard, next-frame delivery, exact-class
// dispatch, listener identity, order, budget, dead owners and throwing
// listeners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

// One list for all listeners, so it records the order across them as well as what each one heard.
// It is global and has to be emptied before each test.
std::vector<std::string> g_heard;

// Each handler that returns normally writes its tag and the event into g_heard. Coin values are
// cut to int, so 5.0f reads as "coin 5" in the expected lists.
class Listener : public Component {
    ENGINE_COMPONENT(Listener)
    explicit Listener(std::string tag = "L") : tag(std::move(tag)) {}
    void OnCoin(const AddCoinEvent& e) { g_heard.push_back(tag + ":coin " + std::to_string(int(e.coinValue()))); }
    void OnLoaded(const GameLoadedEvent&) { g_heard.push_back(tag + ":loaded"); }
    void OnAny(const GameEvent&) { g_heard.push_back(tag + ":base"); }
    // Raises the next value while the current one is below 3, so an event of 1 leads to 2 and 3
    // and then stops. The limit matters, because the new events are handled in the same frame.
    void OnCoinRaiseMore(const AddCoinEvent& e) {
        g_heard.push_back(tag + ":coin " + std::to_string(int(e.coinValue())));
        if (e.coinValue() < 3) EventBus::Raise<AddCoinEvent>(e.coinValue() + 1, false);
    }
    void OnCoinThrow(const AddCoinEvent&) { throw std::runtime_error("listener failed"); }
    std::string tag;
};

class EventBusTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_heard.clear();
    }
    // Each listener gets its own object, so a test can destroy one without touching the others.
    Listener* Make(const std::string& tag) { return GameObject::Create(tag)->AddComponent<Listener>(tag); }
    // Builds a new delegate on each call. Adding, finding and removing therefore work only because
    // the bus compares the target and the method, not the delegate object.
    static EventDelegate<AddCoinEvent> Coin(Listener* l) { return {l, &Listener::OnCoin}; }
};

using Heard = std::vector<std::string>;

}  // namespace

TEST_F(EventBusTest, DeliveredNextFrameNeverInsideRaise) {
    Listener* a = Make("a");
    EventBus::AddListener(Coin(a));
    EventBus::Raise<AddCoinEvent>(5.0f, false);
    EXPECT_TRUE(g_heard.empty());
    RunFrames(1);
    EXPECT_EQ(g_heard, (Heard{"a:coin 5"}));
    // The second frame shows that a delivered event has left the queue and is not heard twice.
    RunFrames(1);
    EXPECT_EQ(g_heard.size(), 1u);
}

TEST_F(EventBusTest, EventWithoutAListenerAtRaiseTimeIsDropped) {
    Listener* a = Make("a");
    EventBus::Raise<AddCoinEvent>(1.0f, false);
    // The other form of Raise takes a finished event. It must drop the event in the same way when
    // nobody listens.
    EventBus::Raise(std::make_unique<AddCoinEvent>(2.0f, false));
    EventBus::AddListener(Coin(a));
    RunFrames(2);
    EXPECT_TRUE(g_heard.empty());
    EXPECT_EQ(EventBus::Instance()->QueuedCount(), 0u);
}

TEST_F(EventBusTest, RemovedBeforeDeliveryHearsNothingAndTheQueueEmpties) {
    Listener* a = Make("a");
    EventBus::AddListener(Coin(a));
    EventBus::Raise<AddCoinEvent>(1.0f, false);
    EventBus::RemoveListener(Coin(a));
    RunFrames(1);
    EXPECT_TRUE(g_heard.empty());
    // The event was queued while a listener existed. It must be taken out even though nobody is
    // left to hear it.
    EXPECT_EQ(EventBus::Instance()->QueuedCount(), 0u);
}

TEST_F(EventBusTest, ListenerAddedAfterTheRaiseButBeforeDeliveryHearsIt) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    EventBus::AddListener(Coin(a));
    EventBus::Raise<AddCoinEvent>(7.0f, false);
    // Listeners are looked up at delivery, so b hears an event that is older than its
    // registration. Without a, the event would not have been queued in the first place.
    EventBus::AddListener(Coin(b));
    RunFrames(1);
    EXPECT_EQ(g_heard, (Heard{"a:coin 7", "b:coin 7"}));
}

TEST_F(EventBusTest, SamePairRegistersOnceAndOneRemovalUnregisters) {
    Listener* a = Make("a");
    EventBus::AddListener(Coin(a));
    EventBus::AddListener(Coin(a));  // a freshly made, equal listener
    EXPECT_TRUE(EventBus::Instance()->HasListener(Coin(a)));
    EventBus::Raise<AddCoinEvent>(1.0f, false);
    RunFrames(1);
    EXPECT_EQ(g_heard, (Heard{"a:coin 1"}));
    // Two registrations of the same pair count as one, so a single removal is enough to silence
    // it.
    EventBus::RemoveListener(Coin(a));
    EXPECT_FALSE(EventBus::Instance()->HasListener(Coin(a)));
    EventBus::Raise<AddCoinEvent>(2.0f, false);
    RunFrames(1);
    EXPECT_EQ(g_heard.size(), 1u);
}

TEST_F(EventBusTest, RegistrationOrderIsCallOrder) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    EventBus::AddListener(Coin(a));
    EventBus::AddListener(Coin(b));
    EventBus::Raise<AddCoinEvent>(1.0f, false);
    RunFrames(1);
    // Removing and adding again moves a behind b, which turns the order around for the second
    // event.
    EventBus::RemoveListener(Coin(a));
    EventBus::AddListener(Coin(a));
    EventBus::Raise<AddCoinEvent>(2.0f, false);
    RunFrames(1);
    EXPECT_EQ(g_heard, (Heard{"a:coin 1", "b:coin 1", "b:coin 2", "a:coin 2"}));
}

TEST_F(EventBusTest, DispatchIsByExactClassOnly) {
    Listener* a = Make("a");
    // This handler could accept either event through the base class, but it is registered for
    // GameEvent itself and so hears neither of them.
    EventBus::AddListener(EventDelegate<GameEvent>(a, &Listener::OnAny));
    EventBus::AddListener(EventDelegate<GameLoadedEvent>(a, &Listener::OnLoaded));
    EventBus::Raise<AddCoinEvent>(1.0f, false);
    EventBus::Raise<GameLoadedEvent>();
    RunFrames(1);
    EXPECT_EQ(g_heard, (Heard{"a:loaded"}));
}

TEST_F(EventBusTest, BudgetOfZeroDeliversOneEventPerFrame) {
    Listener* a = Make("a");
    EventBus::AddListener(Coin(a));
    EventBus* bus = EventBus::Instance();
    bus->limitQueueProcessing = true;
    // Even a budget of zero lets one event through per frame, so the queue cannot get stuck: five
    // events need five frames.
    bus->queueProcessTime = 0.0f;
    for (int i = 1; i <= 5; ++i) EventBus::Raise<AddCoinEvent>(float(i), false);
    for (int frame = 1; frame <= 5; ++frame) {
        RunFrames(1);
        EXPECT_EQ(g_heard.size(), size_t(frame));
    }
    EXPECT_EQ(g_heard.back(), "a:coin 5");
}

TEST_F(EventBusTest, BudgetCapsEventsPerFrameButTimeScaleZeroDeliversAll) {
    Listener* a = Make("a");
    EventBus::AddListener(Coin(a));
    EventBus* bus = EventBus::Instance();
    bus->limitQueueProcessing = true;
    // Frame lengths of 0.01 and 0.02 stay within 0.025, and the third, 0.03, passes it. Three of
    // the seven events go out in the first frame.
    bus->queueProcessTime = 0.025f;  // with frames of 0.01: three events per frame
    for (int i = 0; i < 7; ++i) EventBus::Raise<AddCoinEvent>(1.0f, false);
    RunFrames(1, 0.01f);
    EXPECT_EQ(g_heard.size(), 3u);
    // With time standing still the budget no longer limits anything, so the remaining four events
    // arrive in one frame: 3 + 4 = 7.
    Time::set_timeScale(0);
    RunFrames(1, 0.01f);
    EXPECT_EQ(g_heard.size(), 7u);
}

TEST_F(EventBusTest, EventRaisedDuringDeliveryIsDeliveredInTheSameFrame) {
    Listener* a = Make("a");
    EventBus::AddListener(EventDelegate<AddCoinEvent>(a, &Listener::OnCoinRaiseMore));
    EventBus::Raise<AddCoinEvent>(1.0f, false);
    RunFrames(1);
    EXPECT_EQ(g_heard, (Heard{"a:coin 1", "a:coin 2", "a:coin 3"}));
}

TEST_F(EventBusTest, ListenersAddedOrRemovedDuringADeliveryOnlyAffectLaterDeliveries) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    struct Remover : Component {
        ENGINE_COMPONENT(Remover)
        Listener* victim = nullptr;
        // Runs between a and b and removes b while the first event is being delivered. That
        // delivery still reaches b; the second event, handled in the same frame, does not.
        void OnCoin(const AddCoinEvent&) {
            g_heard.push_back("remover");
            EventBus::RemoveListener(EventDelegate<AddCoinEvent>(victim, &Listener::OnCoin));
        }
    };
    auto* r = GameObject::Create("r")->AddComponent<Remover>();
    r->victim = b;
    EventBus::AddListener(Coin(a));
    EventBus::AddListener(EventDelegate<AddCoinEvent>(r, &Remover::OnCoin));
    EventBus::AddListener(Coin(b));
    EventBus::Raise<AddCoinEvent>(1.0f, false);
    EventBus::Raise<AddCoinEvent>(2.0f, false);
    RunFrames(1);
    EXPECT_EQ(g_heard, (Heard{"a:coin 1", "remover", "b:coin 1", "a:coin 2", "remover"}));
}

TEST_F(EventBusTest, ListenerOfADestroyedOwnerIsNeverCalledAndIsDropped) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    EventBus::AddListener(Coin(a));
    EventBus::AddListener(Coin(b));
    EventBus::Raise<AddCoinEvent>(1.0f, false);
    // The event is already queued and the listener still registered at this point. The bus has to
    // skip the dead owner, still call b and drop the entry, which leaves a count of 1.
    Destroy(&a->gameObject());  // without removing its listener
    RunFrames(1);
    EXPECT_EQ(g_heard, (Heard{"b:coin 1"}));
    EXPECT_EQ(EventBus::Instance()->ListenerCount(typeid(AddCoinEvent)), 1);
}

TEST_F(EventBusTest, ThrowingListenerStopsThatEventAndTheRestWaitsForTheNextFrame) {
    Listener* bad = Make("bad");
    Listener* b = Make("b");
    // The throwing listener is registered first, so b is not reached for event 1.
    EventBus::AddListener(EventDelegate<AddCoinEvent>(bad, &Listener::OnCoinThrow));
    EventBus::AddListener(Coin(b));
    EventBus::Raise<AddCoinEvent>(1.0f, false);
    EventBus::Raise<AddCoinEvent>(2.0f, false);
    RunFrames(1);
    EXPECT_TRUE(g_heard.empty()) << "b comes after the thrower for event 1";
    EXPECT_TRUE(log().Contains("listener failed"));
    EXPECT_TRUE(log().Contains("AddCoinEvent"));
    // Event 1 is not tried again. Event 2 stayed in the queue and reaches b once the thrower is
    // gone.
    EventBus::RemoveListener(EventDelegate<AddCoinEvent>(bad, &Listener::OnCoinThrow));
    RunFrames(1);
    EXPECT_EQ(g_heard, (Heard{"b:coin 2"}));
}

TEST_F(EventBusTest, NothingHappensWhileTheBusIsQuitting) {
    Listener* a = Make("a");
    EventBus::AddListener(Coin(a));
    Runtime::Get().RequestQuit();
    RunFrames(1);
    // The request takes effect during the frame before. If the bus were not quitting yet, the
    // checks below would prove nothing, so the test stops here.
    ASSERT_TRUE(NewSingleton<EventBus>::IsQuitting());
    log().Clear();
    EventBus::Raise<AddCoinEvent>(1.0f, false);
    EventBus::AddListener(EventDelegate<GameLoadedEvent>(a, &Listener::OnLoaded));
    RunFrames(1);
    EXPECT_TRUE(g_heard.empty());
    EXPECT_FALSE(log().Contains("Cancel creating")) << "the guard is checked before Instance";
}

TEST_F(EventBusTest, SaveResultEventsWithoutListenersAreDropped) {
    EventBus::Raise<SaveResultEvent>(true, false);
    EventBus::Raise<SaveResultEvent>(false, true);
    // Read before any frame has run, so a count of zero means that the events were not queued at
    // all, not that they were already delivered.
    EXPECT_EQ(EventBus::Instance()->QueuedCount(), 0u);
}
