#pragma once
// The customers of the shop scene: the CustomerManager, its point lists and
// door points, the customer templates and the starting pool.
namespace engine {
class Scene;
}

void BuildShopCustomers(engine::Scene& scene);

// For the render benchmark: with the sign open and no further spawning,
// `count` customers begin their visits inside the shop, each at one of the
// wander points, and go about their shopping from there. Returns how many
// began.
int StartShopCustomersInside(int count);
