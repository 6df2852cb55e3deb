#pragma once
// The customers of the shop scene: the CustomerManager, its point lists and
// door points, the customer templates and the starting pool.
namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

void BuildShopCustomers(engine::Scene& scene);

// For the render benchmark: with the sign open and no further spawning,
// `count` customers begin their visits inside the shop, each at one of the
// wander points, and go about their shopping from there. Returns how many
// began.
int StartShopCustomersInside(int count);

// A customer's model without the customer: the skeleton under "Model", the
// sex's body (its templates built under `library`) and a look customiser
// with the look data, not yet dressed (set presetName, then SetupLook). For
// the looks' viewing scene and benchmark.
engine::GameObject* BuildDressableModel(bool isFemale, engine::Transform& library);
