#pragma once
// An on-screen button found by name (TouchControls::FindButton / GetButton*).
//
// The button is held from a press to its release. GetButtonDown is true in
// the one frame after the press was applied, GetButtonUp in the frame of the
// release; like a key, it changes state at most once per frame, so a press and
// release within one frame give down in one frame and up in the next.
// Presses from touches are applied in the frame the touch is sampled;
// Press() / Release() from code are applied at the next input sampling.
// A cancelled press (touch cancelled, button hidden, made non-interactable or
// disabled) ends without an up: the button simply stops being held.
#include <string>
#include <vector>

#include "engine/input/TouchControls.h"

namespace engine {

class TouchButton : public TouchControl {
public:
    ENGINE_COMPONENT(TouchButton)

    TouchButton() = default;
    explicit TouchButton(std::string name) : name_(std::move(name)) {}

    // The name given, else the game object's name.
    const std::string& buttonName() const;
    void set_buttonName(std::string name) { name_ = std::move(name); }

    bool GetButton() const { return held_; }
    bool GetButtonDown() const { return down_; }
    bool GetButtonUp() const { return up_; }

    // Ignored while the button does not accept input.
    void Press();
    void Release();

    void ApplyFrame() override;

protected:
    void OnPress(int pointerId, Vector2 position) override;
    void OnRelease(int pointerId, Vector2 position, bool canceled) override;
    void OnBecameUnavailable() override;

private:
    void Queue(bool pressed);
    void ResetState();

    std::string name_;
    bool held_ = false;
    bool down_ = false;
    bool up_ = false;
    std::vector<bool> pending_;
};

}  // namespace engine
