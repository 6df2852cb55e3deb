/*
 * Turns an item or furniture type into something an Image can draw. The public Show functions look
 * up a sprite and a fallback colour, then hand both to one local helper that decides between them.
 * Colours are worked out even when a picture is found, since both are passed as plain arguments.
 * Nothing is kept between calls, so the same image can be given a new icon at any time.
 */
#include "phone_ui/ItemIcon.h"

#include "core/ArtStyles.h"
#include "core/GameLook.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/Image.h"
#include "shop/GameDataCatalog.h"
#include "shop/ShopTemplates.h"

namespace {

// Every path sets both the sprite and the colour: on a reused image, white clears an earlier tile
// colour that would tint the picture.
void Show(engine::Image& image, std::shared_ptr<engine::Sprite> sprite, const engine::Color& tile) {
    if (sprite) {
        image.set_sprite(std::move(sprite));
        image.set_preserveAspect(true);
        image.set_color(engine::Color::white);
    } else {
        image.set_sprite(nullptr);
        image.set_color(tile);
    }
}

}  // namespace

engine::Color ItemIconColor(ItemType itemType) {
    const engine::Color grey(0.55f, 0.55f, 0.58f, 1.0f);
    if (itemType == ItemType::None) return grey;
    // Both lookups must succeed; otherwise the model's colour is used. Scheme channels run from 0
    // to 255, so 51 becomes 0.2.
    if (const art::Packaging* pack = GameLook::Styles().FindPackaging(ItemTypeName(itemType)))
        if (const art::Scheme* scheme = GameLook::Styles().FindScheme(pack->scheme))
            return engine::Color(scheme->primary.r / 255.0f, scheme->primary.g / 255.0f, scheme->primary.b / 255.0f,
                                 1.0f);
    const ShopTemplates::ItemVisual visual = ShopTemplates::GetItemVisual(itemType);
    if (!visual.material) return grey;
    engine::Color c = visual.material->color();
    // A see-through material would otherwise give a see-through tile.
    c.a = 1.0f;
    return c;
}

std::shared_ptr<engine::Sprite> ItemIconSprite(ItemType itemType) {
    if (itemType == ItemType::None) return nullptr;
    const std::string icon = GameDataCatalog::GetItemData(itemType).icon;
    return icon.empty() ? nullptr : engine::TextureLibrary::GetSprite(icon);
}

std::shared_ptr<engine::Sprite> FurnitureIconSprite(ObjectType objectType) {
    if (objectType == ObjectType::None) return nullptr;
    return engine::TextureLibrary::GetSprite(art::FurnitureIconName(ObjectTypeName(objectType)));
}

void ShowItemIcon(engine::Image& image, ItemType itemType) {
    Show(image, ItemIconSprite(itemType), ItemIconColor(itemType));
}

void ShowFurnitureIcon(engine::Image& image, ObjectType objectType) {
    Show(image, FurnitureIconSprite(objectType), engine::Color(0.75f, 0.6f, 0.4f, 1.0f));
}

void ShowHiddenItemIcon(engine::Image& image) {
    const std::string name = GameDataCatalog::GetHiddenItemSprite();
    Show(image, name.empty() ? nullptr : engine::TextureLibrary::GetSprite(name), ItemIconColor(ItemType::None));
}
