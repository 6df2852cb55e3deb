#pragma once
// The SDL input backend. The desktop loop pumps SDL's event queue once per
// frame and hands every event to an SdlInputQueue; the backend, owned by the
// InputSystem, takes the queued raw events when the frame samples input.
//
// The queue also opens each game controller SDL announces (and closes it
// when it goes away), so controller events arrive at all.
#include <map>
#include <memory>
#include <vector>

#include "engine/backend/SdlInputMapping.h"
#include "engine/input/InputBackend.h"

struct _SDL_GameController;

namespace engine {

class SdlInputQueue {
public:
    SdlInputQueue() = default;
    ~SdlInputQueue();
    SdlInputQueue(const SdlInputQueue&) = delete;
    SdlInputQueue& operator=(const SdlInputQueue&) = delete;

    void Feed(const SDL_Event& event);
    // Moves the queued events to the end of out.
    void Drain(std::vector<InputEvent>& out);
    SdlEventMapper& mapper() { return mapper_; }

private:
    SdlEventMapper mapper_;
    std::vector<InputEvent> pending_;
    std::map<int32_t, _SDL_GameController*> controllers_;
};

class SdlInputBackend final : public InputBackend {
public:
    explicit SdlInputBackend(std::shared_ptr<SdlInputQueue> queue) : queue_(std::move(queue)) {}
    void Poll(std::vector<InputEvent>& out) override { queue_->Drain(out); }
    bool mousePresent() const override { return true; }
    bool touchSupported() const override;

private:
    std::shared_ptr<SdlInputQueue> queue_;
};

}  // namespace engine
