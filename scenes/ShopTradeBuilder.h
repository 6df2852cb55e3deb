#pragma once
// The card-trade screen on the shop canvas, handed to the customer manager
// (customers open it when the player talks to them at a counter). Built
// after the customers and the shop canvas exist.
namespace engine {
class Scene;
}

void BuildShopTrade(engine::Scene& scene);
