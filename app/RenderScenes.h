#pragma once
// The renderer's own test scene and the render benchmark's set-up.
// - "RenderTest": a floor, primitives with colour, texture and emission, an
//   outlined cube, a translucent ghost cube, a sun with shadows and a point
//   light, a sky, a second camera drawing into a render texture shown on a
//   quad, a line and particles, a world-space label and an overlay canvas
//   with rich text and a radial fill; independent of the game's content.
// - SetUpShopBench: the game's shop scene "CardGame", once loaded, made
//   into the render benchmark: a new game's floor laid out (counter,
//   shelves, warehouse shelf, bin), every compartment of its item shelves
//   stocked, six card shelves along the walls with a card in every slot,
//   the player's camera replaced by one that walks round the shop
//   floor, and a HUD line whose text changes every frame over the shop's
//   own HUD.
// - ShowOnlySkyAndHud: the render benchmark's second window: its camera sees
//   no layer and no shadow map is drawn, so the frame shows the sky and the
//   HUD only.
namespace app {

inline constexpr const char* kRenderTestScene = "RenderTest";

void RegisterRenderScenes();

// Returns the number of items put on the shelves (and, when asked, the
// number of cards on the card shelves); -1 (with a log line) when the active
// scene is not the shop scene.
int SetUpShopBench(int* displayedCards = nullptr);
// The benchmark's shop for the phone's pictures: the game-loaded event a new
// game raises is raised too, so the apps show the day's prices (without it
// every restock price reads $0.00). Same result as SetUpShopBench.
int SetUpLookShop();
void ShowOnlySkyAndHud();

}  // namespace app
