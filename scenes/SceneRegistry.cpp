#include "scenes/SceneRegistry.h"

#include "core/AudioLoader.h"
#include "core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "scenes/CardGameScene.h"

namespace scenes {

namespace {
// The start-up scene: the persistent managers the rest of the game relies on.
// Each object moves to the persistent scene before its components are added,
// so they wake as they are added rather than with the scene being built
// (which no longer holds them).
void BuildBoot(engine::Scene&) {
    engine::GameObject* bus = engine::GameObject::Create("EventBus");
    engine::DontDestroyOnLoad(bus);
    bus->AddComponent<EventBus>();
    AudioLoader::CreateWithSources();
}
}  // namespace

void RegisterAll() {
    engine::SceneManager::RegisterScene(kBootScene, BuildBoot);
    engine::SceneManager::RegisterScene(cardgame::kSceneName, BuildCardGameScene);
}

}  // namespace scenes
