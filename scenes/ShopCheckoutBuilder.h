#pragma once
// The shop's checkout pieces that are not counters: the spawner that gives
// every counter its register screen and card terminal, and the two
// on-screen counter buttons (Done, remove change) on the "ShopCanvas".
namespace engine {
class Scene;
}

void BuildShopCheckout(engine::Scene& scene);
