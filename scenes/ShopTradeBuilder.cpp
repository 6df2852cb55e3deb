/*
 * Builds the card-trade screen under the root object "ShopCanvas" and hands it to the existing
 * CustomerManager. A missing canvas or manager is logged as an error and ends the build there.
 */
#include "scenes/ShopTradeBuilder.h"

#include "agents/CustomerManager.h"
#include "cards/PokerTrade.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"

void BuildShopTrade(engine::Scene& scene) {
    engine::Transform* canvas = nullptr;
    // The loop does not stop at a match, so the last root of that name wins.
    for (engine::GameObject* root : scene.GetRootGameObjects())
        if (root->name() == "ShopCanvas") canvas = &root->transform();
    if (!canvas) {
        engine::Log::Error("BuildShopTrade: the shop scene has no \"ShopCanvas\"; customers cannot trade cards");
        return;
    }
    PokerTrade* trade = BuildPokerTrade(canvas);
    CustomerManager* manager = CustomerManager::Existing();
    if (!manager) {
        engine::Log::Error("BuildShopTrade: the shop scene has no CustomerManager; the trade screen stays unused");
        return;
    }
    manager->pokerTrade = trade;
}
