/*
 * Queues game events in a ring buffer and delivers them to the listeners of their exact class.
 * Raise and QueueEvent put events in, and Update takes them out in order and passes each to
 * TriggerEvent. Listener lists are replaced, never edited, so handlers may add or remove listeners
 * during a delivery. Add and Remove must keep the two listener maps in step.
 */
#include "core/EventBus.h"

#include <exception>

#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"

bool EventBus::GuardPasses() {
    // Play mode is every moment the runtime runs; a desktop is not mobile.
    return (engine::Application::isPlaying() || engine::Application::isMobilePlatform()) &&
           !NewSingleton<EventBus>::IsQuitting();
}

void EventBus::Raise(std::unique_ptr<GameEvent> evt) {
    if (!evt || !GuardPasses()) return;
    if (EventBus* bus = Instance()) bus->QueueEvent(std::move(evt));
}

// Takes ownership either way: an event without listeners is destroyed here, and a listener added
// later will not receive it.
bool EventBus::QueueEvent(std::unique_ptr<GameEvent> evt) {
    if (!evt) return false;
    const GameEvent& ref = *evt;
    if (!HasListenersFor(typeid(ref))) return false;
    Enqueue(std::move(evt));
    return true;
}

void EventBus::Enqueue(std::unique_ptr<GameEvent> evt) {
    // Growing first also keeps the modulo below from dividing by zero on a ring that has no slots
    // yet. With 16 full slots and the head at 14, slots 14, 15, 0, 1 move to 0, 1, 2, 3, and the
    // new event lands in slot 16 of 32.
    if (queueCount_ == queue_.size()) {
        // Grow the ring, keeping order.
        std::vector<std::unique_ptr<GameEvent>> grown(queue_.empty() ? 16 : queue_.size() * 2);
        for (size_t i = 0; i < queueCount_; ++i) grown[i] = std::move(queue_[(queueHead_ + i) % queue_.size()]);
        queue_ = std::move(grown);
        queueHead_ = 0;
    }
    queue_[(queueHead_ + queueCount_) % queue_.size()] = std::move(evt);
    ++queueCount_;
}

std::unique_ptr<GameEvent> EventBus::Dequeue() {
    if (queueCount_ == 0) return nullptr;
    std::unique_ptr<GameEvent> evt = std::move(queue_[queueHead_]);
    queueHead_ = (queueHead_ + 1) % queue_.size();
    --queueCount_;
    return evt;
}

void EventBus::TriggerEvent(const GameEvent& evt) {
    // The lookup uses the event's run-time class, so listeners registered for a base class are not
    // called.
    auto it = listenersByClass_.find(typeid(evt));
    if (it == listenersByClass_.end()) return;
    std::shared_ptr<const ListenerList> listeners = it->second;  // fixed for this delivery
    bool sawDead = false;
    for (const detail::ListenerWrapper& w : *listeners) {
        engine::Object* owner = w.owner.Get();
        // An ownerId of 0 marks a listener without an owner, which is called with a null owner
        // rather than treated as dead.
        if (!owner && w.key.ownerId != 0) {
            sawDead = true;
            continue;
        }
        w.invoke(owner, w.key.handler, evt);
    }
    if (sawDead) {
        // The owner is tested again, so one destroyed by a later handler in this delivery is
        // dropped too.
        for (const detail::ListenerWrapper& w : *listeners)
            if (w.key.ownerId != 0 && !w.owner.Get()) Remove(w.key);
    }
}

void EventBus::Add(const detail::ListenerWrapper& wrapper) {
    // Adding the same key twice has no effect, so a listener is called once per event.
    if (wrappersByListener_.count(wrapper.key)) return;
    wrappersByListener_.emplace(wrapper.key, wrapper.key.eventType);
    auto it = listenersByClass_.find(wrapper.key.eventType);
    auto list = std::make_shared<ListenerList>();
    if (it != listenersByClass_.end()) *list = *it->second;
    list->push_back(wrapper);
    listenersByClass_[wrapper.key.eventType] = std::move(list);
}

void EventBus::Remove(const detail::ListenerKey& key) {
    auto found = wrappersByListener_.find(key);
    if (found == wrappersByListener_.end()) return;
    auto it = listenersByClass_.find(key.eventType);
    if (it != listenersByClass_.end()) {
        auto list = std::make_shared<ListenerList>();
        for (const auto& w : *it->second)
            if (!(w.key == key)) list->push_back(w);
        if (list->empty())
            listenersByClass_.erase(it);
        else
            it->second = std::move(list);
    }
    wrappersByListener_.erase(found);
}

// Queued events stay in the ring; when their turn comes they find no listeners and are discarded.
void EventBus::RemoveAll() {
    listenersByClass_.clear();
    wrappersByListener_.clear();
}

int EventBus::ListenerCount(std::type_index eventType) const {
    auto it = listenersByClass_.find(eventType);
    return it == listenersByClass_.end() ? 0 : static_cast<int>(it->second->size());
}

void EventBus::Update() {
    float frameSum = 0.0f;
    // The limit adds deltaTime once per event, not measured time. With queueProcessTime 0.05 and a
    // deltaTime of 0.02, the sum passes the limit after the third event and the rest wait. Events
    // queued by handlers join this same loop.
    while (queueCount_ > 0 && (!limitQueueProcessing || !(frameSum > queueProcessTime))) {
        std::unique_ptr<GameEvent> evt = Dequeue();
        try {
            TriggerEvent(*evt);
        } catch (const std::exception& e) {
            engine::Log::Errorf("Exception in a listener of {}: {}", evt->GetTypeName(), e.what());
            // The failed event has already left the queue, so it is not retried; the remaining
            // ones wait for the next Update.
            return;
        } catch (...) {
            engine::Log::Errorf("Exception in a listener of {}", evt->GetTypeName());
            return;
        }
        if (limitQueueProcessing) frameSum += engine::Time::deltaTime();
    }
}
