/*
 * Creates the market price manager, then looks up the shop's canvas and hands it to the phone and
 * set-price screen builders.
 */
#include "scenes/ShopPhoneBuilder.h"

#include "checkout/MarketPriceManager.h"
#include "checkout/SetPriceScreen.h"
#include "phone_ui/PhoneHomeScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"

namespace {

engine::Transform* ShopCanvas(engine::Scene& scene) {
    // Only root objects are checked, so a canvas nested under another object is not found.
    for (engine::GameObject* root : scene.GetRootGameObjects())
        if (root->name() == "ShopCanvas") return &root->transform();
    engine::Log::Error(
        "BuildShopPhone: the shop scene has no \"ShopCanvas\"; the price and phone screens are not built");
    return nullptr;
}

}  // namespace

void BuildShopPhone(engine::Scene& scene) {
    engine::GameObject::Create("MarketPriceManager")->AddComponent<MarketPriceManager>();
    engine::Transform* canvas = ShopCanvas(scene);
    // ShopCanvas has already logged the error; the price manager created above stays.
    if (!canvas) return;
    BuildPhone(canvas);
    BuildSetPriceScreen(canvas);
}
