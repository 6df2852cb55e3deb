// Where the game flow stands, for the benchmarks that play it from the title.
#pragma once

#include "core/FormatUtility.h"
#include "core/GameBuilder.h"
#include "engine/core/Scene.h"
#include "shop/ShopObjectManager.h"

namespace bench {

// The scene is in, the loading screen gone and no change on its way.
inline bool Settled(const char* scene) {
    const GameBuilder* builder = GameBuilder::Ins.Get();
    return engine::SceneManager::GetActiveScene().name() == scene && FormatUtility::isSceneReady && builder &&
           !builder->IsChangingScene();
}

// The shop is in with its data and layout, and the game may be saved.
inline bool ShopPlayable() {
    return Settled(GameBuilder::kShopScene) && GameBuilder::isDataLoaded && ShopObjectManager::IsLayoutLoaded() &&
           FormatUtility::canSave;
}

}  // namespace bench
