#pragma once
// The shop's HUD, tutorial and naming: the HUD and the tutorial panel on the
// canvas "ShopCanvas", the shop-naming trigger at the entrance with its
// panels and the storefront sign, the pool of floating texts, and the
// achievement manager. Built into the shop scene after its services and
// screens (the canvas and the player exist by then).
namespace engine {
class Scene;
}

void BuildShopHud(engine::Scene& scene);
