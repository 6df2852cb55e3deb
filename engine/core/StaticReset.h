#pragma once
// Registry of functions that put static state back to its start values.
// Classes with process-wide statics (singleton caches, the game-state store)
// register a reset function once; tests call ResetAll between cases.
#include <functional>

namespace engine {

class StaticReset {
public:
    // Returns true so it can initialise a static flag.
    static bool Register(std::function<void()> reset);
    static void ResetAll();
};

}  // namespace engine
