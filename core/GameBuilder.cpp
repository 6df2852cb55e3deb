// GameBuilder: the executable's start-up, creation and start, and the reset
// request kept in the preferences. The statics and the live options are in
// GameBuilderOptions.cpp.
#include "core/GameBuilder.h"

#include "core/CSaveLoad.h"
#include "core/GameLook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticReset.h"
#include "engine/io/Prefs.h"
#include "shop/GameDataCatalog.h"

bool GameBuilder::LoadDesignerDataAtStart(const std::string& contentFolder) {
    // The catalogue and the look log the one line that names the file and the entry.
    return GameLook::Load(contentFolder) && GameDataCatalog::LoadDesignerData(contentFolder);
}

void GameBuilder::Awake() {
    GameBuilder* first = Ins.Get();
    if (!first) {
        Ins = this;
        isOwnInstance_ = true;
        InstanceClone() = this;
    } else if (first != this) {
        // The title scene brings a manager every time it loads; the first
        // one runs the flow, a later one leaves at once.
        engine::Destroy(&gameObject());
        return;
    }
    engine::DontDestroyOnLoad(&gameObject());
    ApplyResetRequest();
}

void GameBuilder::Start() {
    if (!isOwnInstance_) return;
    keepEmptyCompartmentType = true;
}

void GameBuilder::OnEnable() {
    if (!isOwnInstance_ || sceneLoadedHook_ >= 0) return;
    engine::Ref<GameBuilder> self(this);
    sceneLoadedHook_ = engine::SceneManager::AddSceneLoadedCallback([self](const std::string& sceneName) {
        if (GameBuilder* builder = self.Get()) builder->OnSceneLoaded(sceneName);
    });
}

void GameBuilder::OnDisable() {
    if (sceneLoadedHook_ < 0) return;
    engine::SceneManager::RemoveSceneLoadedCallback(sceneLoadedHook_);
    sceneLoadedHook_ = -1;
}

void GameBuilder::ApplyResetRequest() {
    if (!engine::Prefs::HasKey(kResetGamePref) || engine::Prefs::GetInt(kResetGamePref, 0) != 1) return;
    CSaveLoad::Clear();
    engine::Prefs::SetInt(kResetGamePref, 0);
}
