#pragma once
// Registers every scene of the game with the runtime and names the first one.
#include <string>

namespace scenes {

// The scene the executable starts in.
inline const char* kBootScene = "Boot";

void RegisterAll();

}  // namespace scenes
