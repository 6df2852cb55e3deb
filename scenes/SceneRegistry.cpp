#include "scenes/SceneRegistry.h"

#include "core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace scenes {

namespace {
// The start-up scene: the persistent managers the rest of the game relies on.
void BuildBoot(engine::Scene&) {
    engine::GameObject* bus = engine::GameObject::Create("EventBus");
    bus->AddComponent<EventBus>();
    engine::DontDestroyOnLoad(bus);
}
}  // namespace

void RegisterAll() { engine::SceneManager::RegisterScene(kBootScene, BuildBoot); }

}  // namespace scenes
