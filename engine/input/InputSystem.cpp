/*
 * Once per frame the backend's device events pass through a reused buffer into Input's static
 * state, and the touch controls run after that.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/TouchControls.h"

namespace engine {

InputSystem& InputSystem::Install(std::unique_ptr<InputBackend> backend) {
    InputSystem* system = Get();
    if (!system) system = Runtime::Get().AddSystem(std::make_unique<InputSystem>());
    // Destroys the previous backend, so raw pointers to it dangle from here on.
    system->backend_ = std::move(backend);
    return *system;
}

InputSystem* InputSystem::Get() { return Runtime::Exists() ? Runtime::Get().GetSystem<InputSystem>() : nullptr; }

void InputSystem::SampleInput() {
    events_.clear();
    if (backend_) {
        backend_->Poll(events_);
        Input::SetDeviceInfo(backend_->mousePresent(), backend_->touchSupported());
    }
    // Runs without a backend too, with no events.
    Input::ProcessFrame(events_, Time::unscaledDeltaTime());
    TouchControls::ProcessFrame();
}

void InputSystem::Shutdown() {
    Input::Reset();
    TouchControls::Reset();
}

}  // namespace engine
