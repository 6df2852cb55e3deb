/*
 * Makes a currency's money material on first request and keeps it in a static map by material
 * name, so later calls return the same object until the registered reset clears the map.
 */
#include "checkout/MoneyMaterial.h"

#include <map>
#include <string>

#include "engine/core/StaticReset.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "shop/GameDataCatalog.h"
#include "shop/ShopLook.h"

std::shared_ptr<engine::Material> MoneyMaterial(CurrencyType currency) {
    static std::map<std::string, std::shared_ptr<engine::Material>> cache;
    static const bool registered = engine::StaticReset::Register([] { cache.clear(); });
    (void)registered;
    const std::string name = GameDataCatalog::GetCurrencyMaterial(currency);
    if (name.empty()) return nullptr;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    // The enum value modulo 8 picks the tint: value 3 gives shade 0.375, so red 0.60 and green
    // about 0.64.
    const float shade = static_cast<float>(static_cast<int>(currency) % 8) / 8.0f;
    auto material = std::make_shared<engine::Material>("Standard");
    material->set_name(name);
    material->set_color(engine::Color(0.45f + 0.4f * shade, 0.75f - 0.3f * shade, 0.45f, 1.0f));
    shop_look::DressItem(*material, name);  // the generated note print, when there is one
    cache.emplace(name, material);
    return material;
}
