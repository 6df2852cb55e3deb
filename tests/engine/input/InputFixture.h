#pragma once
// Shared fixture: a fresh runtime with scripted input installed.
#include <string>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/testing/EngineTest.h"

namespace engine::testing {

class InputTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        in = &ScriptedInput::Install();
    }
    void Frame(float dt = 0.1f) { RunFrames(1, dt); }

    // "D" went down (and is held), "H" held, "U" came up, "-" nothing.
    static std::string KeyState(KeyCode k) {
        const bool held = Input::GetKey(k), down = Input::GetKeyDown(k), up = Input::GetKeyUp(k);
        if (down && up) return "DU!";
        if (down) return held ? "D" : "D!";
        if (up) return held ? "U!" : "U";
        return held ? "H" : "-";
    }

    ScriptedInput* in = nullptr;
};

}  // namespace engine::testing
