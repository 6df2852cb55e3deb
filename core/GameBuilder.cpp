// GameBuilder: its statics, the live options, creation and start, and the
// reset request kept in the preferences.
#include "core/GameBuilder.h"

#include "core/CSaveLoad.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticReset.h"
#include "engine/io/Prefs.h"

engine::Ref<GameBuilder> GameBuilder::Ins;
bool GameBuilder::isDataLoaded = false;
bool GameBuilder::keepEmptyCompartmentType = false;
bool GameBuilder::allowConfinedCursor = false;

int GameBuilder::keyboardLayout = 0;
int GameBuilder::shadowQuality = 0;
CurrencyType GameBuilder::currency = CurrencyType::USD;
float GameBuilder::lookSensitivitySetting = 0.5f;
float GameBuilder::lookSensitivity = 0.5f;
float GameBuilder::fovSetting = 0.5f;
float GameBuilder::packOpenSpeed = 0.0f;
bool GameBuilder::showActionButtons = true;
bool GameBuilder::invertLook = false;
bool GameBuilder::keepCounterOnMove = false;
bool& GameBuilder::stayAtCounterOnMove = GameBuilder::keepCounterOnMove;
bool GameBuilder::stopAtNewCards = false;
bool GameBuilder::autoOpenPack = false;
bool GameBuilder::gamepadDisabled = false;
bool GameBuilder::quickPackOpen = false;
bool GameBuilder::blockWarehouseUnlock = false;
bool& GameBuilder::expansionPurchaseBlocked = GameBuilder::blockWarehouseUnlock;

namespace {
[[maybe_unused]] const bool g_optionsResetRegistered = engine::StaticReset::Register([] {
    GameBuilder::ResetOptions();
    GameBuilder::ResetFlowStatics();
});
}  // namespace

void GameBuilder::ResetOptions() {
    keyboardLayout = 0;
    shadowQuality = 0;
    currency = CurrencyType::USD;
    lookSensitivitySetting = 0.5f;
    lookSensitivity = 0.5f;
    fovSetting = 0.5f;
    packOpenSpeed = 0.0f;
    showActionButtons = true;
    invertLook = false;
    keepCounterOnMove = false;
    stopAtNewCards = false;
    autoOpenPack = false;
    gamepadDisabled = false;
    quickPackOpen = false;
    blockWarehouseUnlock = false;
}

void GameBuilder::ResetFlowStatics() {
    Ins.Reset();
    isDataLoaded = false;
    keepEmptyCompartmentType = false;
    allowConfinedCursor = false;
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
