#pragma once
// Item and furniture icons on screens and tags: the art generator's icon
// pictures (an item's PartInfo.icon; "Icon_Furniture_<ObjectType>" for a
// furniture kind), drawn untinted with their aspect kept. While a picture is
// missing the icon is a tile in the item's colour (its package's main
// colour, else its model's).
#include <memory>

#include "engine/render/Color.h"
#include "shop/ItemType.h"
#include "shop/ObjectType.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

// The tile colour (opaque); grey for None or an item without a model.
engine::Color ItemIconColor(ItemType itemType);
// The icon pictures; null when there is none.
std::shared_ptr<engine::Sprite> ItemIconSprite(ItemType itemType);
std::shared_ptr<engine::Sprite> FurnitureIconSprite(ObjectType objectType);
// Puts the icon on an image (the picture, or the tile colour without one).
void ShowItemIcon(engine::Image& image, ItemType itemType);
void ShowFurnitureIcon(engine::Image& image, ObjectType objectType);
// The hidden-item picture (GameDataCatalog::GetHiddenItemSprite) for an item
// the player may not see yet; a grey tile while the picture is missing.
void ShowHiddenItemIcon(engine::Image& image);
