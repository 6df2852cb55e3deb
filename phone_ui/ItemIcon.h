#pragma once
// Item icons on screens and tags. No icon pictures ship: an item's icon is a
// tile in the colour of its model.
#include "engine/render/Color.h"
#include "shop/ItemType.h"

// The colour of the item's model material (opaque); grey for None or an
// item without a model.
engine::Color ItemIconColor(ItemType itemType);
