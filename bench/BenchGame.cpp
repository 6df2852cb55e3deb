/*
 * Puts the game into a known new-game state before a benchmark and clears it afterwards; both ways
 * the runtime is shut down before the statics are reset.
 */
#include "bench/BenchGame.h"

#include "core/GameState.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/Log.h"
#include "shop/GameDataCatalog.h"

namespace bench {

bool StartNewGame() {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime::Shutdown();
    engine::StaticReset::ResetAll();
    engine::Runtime::Create();
    if (!GameDataCatalog::LoadDesignerData()) return false;
    GameState::NewGameReset(false);
    return true;
}

void StopGame() {
    engine::Runtime::Shutdown();
    engine::StaticReset::ResetAll();
}

}  // namespace bench
