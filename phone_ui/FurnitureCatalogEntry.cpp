/*
 * Looks the texts up by key at each call, so the entry holds no translated copy.
 */
#include "phone_ui/FurnitureCatalogEntry.h"

#include "engine/platform/Localization.h"

std::string FurnitureCatalogEntry::GetLocalizedName() const { return engine::Localization::Get(nameKey); }

std::string FurnitureCatalogEntry::GetLocalizedDescription() const { return engine::Localization::Get(descriptionKey); }
