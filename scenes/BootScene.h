#pragma once
// The start-up scene "Boot": the persistent managers the rest of the game
// relies on (event bus, audio player), the game's English texts, and the
// two start-up components that sort the device into a performance tier,
// apply the quality level and then load the title scene "MenuView".
namespace engine {
class Scene;
}

void BuildBootScene(engine::Scene& scene);
