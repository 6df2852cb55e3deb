#pragma once
// EventBus: typed notifications between components that hold no references
// to each other. A raised event is kept only when a listener of exactly its
// class is registered at that moment, and is delivered in the bus's next
// per-frame update (never inside Raise), in raise order, to every listener of
// its exact class registered when its delivery starts.
//
// Listeners are (owner, handler) pairs. The owner is held weakly: a listener
// whose owner has been destroyed is never called and is dropped at delivery.
// Registering the same pair twice registers it once.
//
// With limitQueueProcessing set, delivery in one frame stops once the frame
// delta summed per delivered event exceeds queueProcessTime (at least one
// event is delivered per frame). A listener that throws: the exception is
// logged, that event goes no further, the rest of the queue waits for the next
// frame.
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/GameEvents.h"
#include "core/NewSingleton.h"
#include "engine/core/Object.h"

namespace detail {

// Identity of a listener: owner instance id plus the handler's bytes.
struct ListenerKey {
    uint64_t ownerId = 0;
    std::type_index eventType = typeid(void);
    std::array<unsigned char, 16> handler{};
    bool operator==(const ListenerKey& o) const {
        return ownerId == o.ownerId && eventType == o.eventType && handler == o.handler;
    }
};

struct ListenerKeyHash {
    size_t operator()(const ListenerKey& k) const noexcept {
        size_t h = std::hash<uint64_t>()(k.ownerId) ^ (k.eventType.hash_code() * 31);
        uint64_t a, b;
        std::memcpy(&a, k.handler.data(), 8);
        std::memcpy(&b, k.handler.data() + 8, 8);
        return h ^ (a * 0x9E3779B97F4A7C15ull) ^ (b + 0x7F4A7C15);
    }
};

// The untyped wrapper the bus stores and calls.
struct ListenerWrapper {
    ListenerKey key;
    engine::Ref<engine::Object> owner;
    void (*invoke)(engine::Object* owner, const std::array<unsigned char, 16>& handler, const GameEvent& evt) = nullptr;
};

}  // namespace detail

// A typed listener: an owner object and either one of its member functions or
// a free function, taking the event by const reference.
template <class E>
class EventDelegate {
public:
    template <class C>
    EventDelegate(C* owner, void (C::*method)(const E&)) {
        static_assert(sizeof(method) <= 16, "member function pointer too large");
        wrapper_.key.ownerId = owner ? owner->GetInstanceID() : 0;
        wrapper_.key.eventType = typeid(E);
        std::memcpy(wrapper_.key.handler.data(), &method, sizeof(method));
        wrapper_.owner = engine::Ref<engine::Object>(static_cast<engine::Object*>(owner));
        wrapper_.invoke = [](engine::Object* o, const std::array<unsigned char, 16>& h, const GameEvent& evt) {
            void (C::*m)(const E&);
            std::memcpy(&m, h.data(), sizeof(m));
            (static_cast<C*>(o)->*m)(static_cast<const E&>(evt));
        };
    }

    EventDelegate(engine::Object* owner, void (*function)(const E&)) {
        wrapper_.key.ownerId = owner ? owner->GetInstanceID() : 0;
        wrapper_.key.eventType = typeid(E);
        std::memcpy(wrapper_.key.handler.data(), &function, sizeof(function));
        wrapper_.owner = engine::Ref<engine::Object>(owner);
        wrapper_.invoke = [](engine::Object*, const std::array<unsigned char, 16>& h, const GameEvent& evt) {
            void (*f)(const E&);
            std::memcpy(&f, h.data(), sizeof(f));
            f(static_cast<const E&>(evt));
        };
    }

    const detail::ListenerWrapper& wrapper() const { return wrapper_; }
    bool operator==(const EventDelegate& o) const { return wrapper_.key == o.wrapper_.key; }

private:
    detail::ListenerWrapper wrapper_;
};

class EventBus : public NewSingleton<EventBus> {
    ENGINE_COMPONENT(EventBus)

    // Designer values; both off when the bus is created at run time.
    bool limitQueueProcessing = false;
    float queueProcessTime = 0.0f;

    // --- static surface ----------------------------------------------------
    static void Raise(std::unique_ptr<GameEvent> evt);
    // Constructs the event only when someone listens to E.
    template <class E, class... Args>
    static void Raise(Args&&... args) {
        if (!GuardPasses()) return;
        EventBus* bus = Instance();
        if (!bus || !bus->HasListenersFor(typeid(E))) return;
        bus->Enqueue(std::make_unique<E>(std::forward<Args>(args)...));
    }
    template <class E>
    static void AddListener(const EventDelegate<E>& listener) {
        if (!GuardPasses()) return;
        if (EventBus* bus = Instance()) bus->Add(listener.wrapper());
    }
    template <class E>
    static void RemoveListener(const EventDelegate<E>& listener) {
        if (!GuardPasses()) return;
        if (EventBus* bus = Instance()) bus->Remove(listener.wrapper().key);
    }

    // --- instance operations -----------------------------------------------
    // Queues the event when its exact class has a listener; returns whether it did.
    bool QueueEvent(std::unique_ptr<GameEvent> evt);
    // Calls every current listener of the event's exact class.
    void TriggerEvent(const GameEvent& evt);
    template <class E>
    bool HasListener(const EventDelegate<E>& listener) const {
        return wrappersByListener_.count(listener.wrapper().key) > 0;
    }
    // Clears both listener maps; the queue is kept.
    void RemoveAll();

    size_t QueuedCount() const { return queueCount_; }
    int ListenerCount(std::type_index eventType) const;

    void Update() override;

private:
    using ListenerList = std::vector<detail::ListenerWrapper>;

    static bool GuardPasses();
    bool HasListenersFor(std::type_index type) const { return listenersByClass_.count(type) > 0; }
    void Enqueue(std::unique_ptr<GameEvent> evt);
    std::unique_ptr<GameEvent> Dequeue();
    void Add(const detail::ListenerWrapper& wrapper);
    void Remove(const detail::ListenerKey& key);

    // Lists are replaced, never edited in place, so a delivery in progress
    // keeps calling exactly the listeners it started with.
    std::unordered_map<std::type_index, std::shared_ptr<const ListenerList>> listenersByClass_;
    std::unordered_map<detail::ListenerKey, std::type_index, detail::ListenerKeyHash> wrappersByListener_;

    // FIFO ring of queued events; grows, never shrinks.
    std::vector<std::unique_ptr<GameEvent>> queue_;
    size_t queueHead_ = 0;
    size_t queueCount_ = 0;
};
