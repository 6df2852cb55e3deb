#pragma once
// The shop's workers: the WorkerManager with its copy of the designer's
// profiles (data/workers.json) sped up once for this scene, the root of the
// worker agents with one agent per profile, their rest points, the fixed
// default trash bin, the worker popups and the cashier counter settings
// screen.
namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

void BuildShopWorkers(engine::Scene& scene);

// One worker agent for slot `index` under `parent` (switched off): the
// Employee with its path agent, animator, hand bones, box hold point, look
// target, rest marker and clickable collider, on a model built like the
// customers' (a bone skeleton with rigid body parts in work clothes).
engine::GameObject* MakeWorkerAgent(int index, engine::Transform& parent);

// The workers' green apron (red, green, blue from 0 to 1); their portraits
// show it too.
inline constexpr float kWorkerApronColour[3] = {0.15f, 0.5f, 0.3f};
