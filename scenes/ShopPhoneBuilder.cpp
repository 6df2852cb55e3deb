#include "scenes/ShopPhoneBuilder.h"

#include "checkout/MarketPriceManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

void BuildShopPhone(engine::Scene& /*scene*/) {
    engine::GameObject::Create("MarketPriceManager")->AddComponent<MarketPriceManager>();
}
