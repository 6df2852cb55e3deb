#pragma once
// The customers of the shop scene: the CustomerManager, its point lists and
// door points, the customer templates and the starting pool.
namespace engine {
class Scene;
}

void BuildShopCustomers(engine::Scene& scene);
