// GameBuilder's statics: the live game options and the flow flags, with the
// reset that puts them back to their start values. Kept apart from the
// component so code that only reads options links without the scene flow.
#include "core/GameBuilder.h"

#include "engine/core/StaticReset.h"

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
