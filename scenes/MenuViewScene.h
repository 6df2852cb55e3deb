#pragma once
// The title scene "MenuView": camera, event system, one screen canvas with
// the title menu and the save-slot screen, the persistent loading screen and
// the persistent game-flow manager (GameBuilder). Loading the scene again
// brings a second loading screen and manager, which remove themselves: the
// first ones stay.
namespace engine {
class Scene;
}

namespace menuview {
inline constexpr const char* kSceneName = "MenuView";
inline constexpr const char* kMainCamera = "Main Camera";
inline constexpr const char* kCanvas = "Canvas";
}  // namespace menuview

void BuildMenuViewScene(engine::Scene& scene);
