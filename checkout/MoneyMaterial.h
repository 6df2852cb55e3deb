#pragma once
// The look of the money pieces of a currency: one shared material per
// currency material name (GameDataCatalog::GetCurrencyMaterial), tinted per
// currency. Null when the catalogue has no name for it.
#include <memory>

#include "core/CurrencyType.h"

namespace engine {
class Material;
}

std::shared_ptr<engine::Material> MoneyMaterial(CurrencyType currency);
