#include "phone_ui/ItemIcon.h"

#include "engine/render/Material.h"
#include "shop/ShopTemplates.h"

engine::Color ItemIconColor(ItemType itemType) {
    const engine::Color grey(0.55f, 0.55f, 0.58f, 1.0f);
    if (itemType == ItemType::None) return grey;
    const ShopTemplates::ItemVisual visual = ShopTemplates::GetItemVisual(itemType);
    if (!visual.material) return grey;
    engine::Color c = visual.material->color();
    c.a = 1.0f;
    return c;
}
