#pragma once
// The shop's market, price screens and phone: the market price manager, the
// set-price screen, the phone with its home screen and apps. Built into the
// shop scene after its services and screens (the canvas "ShopCanvas" and the
// player exist by then).
namespace engine {
class Scene;
}

void BuildShopPhone(engine::Scene& scene);
