#pragma once
// FurnitureDataAsset: the furniture templates the shop-object registry copies
// (by object type) and the rows of the furniture shop.
#include <string>
#include <vector>

#include "phone_ui/FurnitureCatalogEntry.h"
#include "shop/ObjectType.h"

struct FurnitureTemplateEntry {
    std::string name;  // designer label
    ObjectType objectType = ObjectType::None;
    // Name of the object template (engine::Template) the registry builds
    // for this object type.
    std::string templateName;
};

struct FurnitureDataAsset {
    std::vector<FurnitureTemplateEntry> templates;
    std::vector<FurnitureCatalogEntry> catalogueEntries;  // the furniture shop's rows
};
