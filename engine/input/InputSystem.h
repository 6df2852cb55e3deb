#pragma once
// The input module in the frame loop. At step 1 of every frame it polls the
// backend, hands the events to Input and then lets the touch controls take
// the touches of the frame. With no backend the state stays empty.
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/InputBackend.h"

namespace engine {

class InputSystem : public EngineSystem {
public:
    // Adds the input system to the runtime, or gives the existing one this
    // backend (the old backend is dropped; a null backend feeds nothing).
    static InputSystem& Install(std::unique_ptr<InputBackend> backend);
    // The runtime's input system, or null.
    static InputSystem* Get();

    InputBackend* backend() const { return backend_.get(); }

    void SampleInput() override;
    void Shutdown() override;

private:
    std::unique_ptr<InputBackend> backend_;
    std::vector<InputEvent> events_;
};

}  // namespace engine
