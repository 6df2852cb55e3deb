#pragma once
// The pack opening's objects: the opener with the pack model, the seven card
// visuals and their fan points, the glows, the tear burst and the flap in
// front of the player's camera; the value panel, the continue button and the
// "hold to open" prompt on the shop canvas; the screen fader behind the
// pack. Built into the shop scene after the player and the shop canvas.
namespace engine {
class Scene;
}

void BuildPackOpening(engine::Scene& scene);
