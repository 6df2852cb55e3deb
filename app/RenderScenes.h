#pragma once
// Two scenes of the executable that exercise the renderer on their own,
// independent of the game's content:
// - "RenderTest": a floor, primitives with colour, texture and emission, an
//   outlined cube, a translucent ghost cube, a sun with shadows and a point
//   light, a sky, a second camera drawing into a render texture shown on a
//   quad, a line and particles, a world-space label and an overlay canvas
//   with rich text and a radial fill.
// - "RenderBench": a shop floor with walls, shelves stocked with boxes,
//   tables of cards, a counter and customers walking the aisles (exactly
//   kRenderBenchObjects renderers), lit by a shadow-casting sun and two
//   lamps, seen by a camera that walks round the room, under a HUD whose
//   texts change every frame.
namespace app {

inline constexpr const char* kRenderTestScene = "RenderTest";
inline constexpr const char* kRenderBenchScene = "RenderBench";
inline constexpr int kRenderBenchObjects = 300;

void RegisterRenderScenes();

}  // namespace app
