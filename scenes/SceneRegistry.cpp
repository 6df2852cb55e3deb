/*
 * Gives the scene manager one name and builder function per scene; a name missing here has no
 * builder to load by, so a new scene needs its own line in RegisterAll.
 */
#include "scenes/SceneRegistry.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "scenes/BootScene.h"
#include "scenes/CardGameScene.h"
#include "scenes/CustomizerShowcaseScene.h"
#include "scenes/MenuViewScene.h"

namespace scenes {

void RegisterAll() {
    engine::SceneManager::RegisterScene(kBootScene, BuildBootScene);
    engine::SceneManager::RegisterScene(menuview::kSceneName, BuildMenuViewScene);
    engine::SceneManager::RegisterScene(cardgame::kSceneName, BuildCardGameScene);
    engine::SceneManager::RegisterScene(showcase::kSceneName, BuildCustomizerShowcaseScene);
}

}  // namespace scenes
