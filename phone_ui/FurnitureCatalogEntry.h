#pragma once
// One row of the furniture shop's catalogue (designer data).
#include <string>

#include "shop/ObjectType.h"

struct FurnitureCatalogEntry {
    std::string nameKey;                              // localisation term of the name
    std::string descriptionKey;                       // localisation term of the description
    int requiredLevel = 0;                            // shown shop level needed to buy
    float price = 0.0f;                               // purchase price; a boxed furniture sells for half
    ObjectType objectType = ObjectType::CashCounter;  // what is delivered (zero value)

    std::string GetLocalizedName() const;
    std::string GetLocalizedDescription() const;
};
