#pragma once
// PriceTagDisplay: the visible label of a price tag in front of a shelf
// compartment, an item or furniture box, a warehouse compartment or a card
// slot: icon, amount, price and a shade that dims it with the shop's light.
//
// - SetPrice stores the price and shows it with the money formatter's dash
//   for a price <= 0 (hasNoPrice; the no-price marker, when there is one,
//   shows exactly then). RefreshPrice repeats it (a currency change).
//   With priceFontSize set, a long price shrinks to fit its text box.
// - The displays follow the store's price events while enabled: an item
//   price change of the shown item type, or a card price set for the shown
//   card (same expansion, card index and, for Ghost, the same half).
// - SetBrightness gives the shade alpha (1 - brightness) x 0.975.
// - The price tag manager culls visualRoot (shown or hidden by distance and
//   view) unless ignoreCull is set.
//
// An icon without a picture is drawn as a tile in the item's model colour.
#include <string>

#include "cards/CardData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "shop/ItemType.h"
#include "shop/ObjectType.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine
class CardPriceSetEvent;
class ItemPriceChangedEvent;

class PriceTagDisplay : public engine::Component {
    ENGINE_COMPONENT(PriceTagDisplay)

    // --- designer values ------------------------------------------------------
    engine::Ref<engine::Transform> visualRoot;  // what the cull shows and hides
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Text> amountText;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Image> dimOverlay;
    engine::Ref<engine::GameObject> noPriceMarker;  // optional
    // The price's font size; a price too wide for its text box at this size
    // is shown smaller until it fits (0: the text keeps its size).
    int priceFontSize = 0;

    // --- state ----------------------------------------------------------------
    ItemType itemType = ItemType::None;
    ObjectType objectType = ObjectType::None;
    bool hasNoPrice = true;
    bool ignoreCull = false;
    CardData cardData{};
    bool hasCard = false;
    float price = 0.0f;
    int amount = 0;

    void SetItemIcon(ItemType type);
    void SetFurnitureIcon(ObjectType type);
    void SetAmount(int value);
    void SetPrice(float value);
    void RefreshPrice() { SetPrice(price); }
    void SetBrightness(float brightness);
    ItemType GetItemType() const { return itemType; }
    void SetCardData(const CardData& card);
    const CardData& GetCardData() const { return cardData; }

    // The same operations under the names the shop-floor code uses.
    void SetItemType(ItemType type) { SetItemIcon(type); }
    void Refresh() { RefreshPrice(); }
    void SetIgnoreCull(bool value) { ignoreCull = value; }

    void OnEnable() override;
    void OnDisable() override;
    void OnItemPriceChanged(const ItemPriceChangedEvent& evt);
    void OnCardPriceSet(const CardPriceSetEvent& evt);

private:
    void FitPrice(engine::Text& text) const;
    void ShowIconTile(bool shown, const engine::Color& color);
};
