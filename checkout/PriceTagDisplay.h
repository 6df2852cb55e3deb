#pragma once
// The visible label of a price tag: item icon, amount, price and a shade that
// dims it with the shop's light.
#include <string>

#include "engine/core/Component.h"
#include "shop/ItemType.h"
#include "shop/ObjectType.h"

class PriceTagDisplay : public engine::Component {
    ENGINE_COMPONENT(PriceTagDisplay)

    void SetItemType(ItemType type) { itemType = type; }  // None shows no icon
    void SetAmount(int value) {
        amount = value;
        amountText = std::to_string(value);
    }
    // A price of 0 or less also shows the no-price marker.
    void SetPrice(float value) {
        price = value;
        showsNoPriceMarker = value <= 0.0f;
    }
    // Re-applies the remembered price (after a currency change).
    void Refresh() { SetPrice(price); }
    void SetIgnoreCull(bool value) { ignoreCull = value; }
    // The furniture icon of a furniture box's label; None shows none.
    void SetFurnitureIcon(ObjectType type) { furnitureType = type; }
    // Shade alpha; colour channels are left alone.
    void SetShadeAlpha(float alpha) { shadeAlpha = alpha; }

    ItemType itemType = ItemType::None;
    ObjectType furnitureType = ObjectType::None;
    int amount = 0;
    std::string amountText;
    float price = 0.0f;
    bool showsNoPriceMarker = true;
    bool ignoreCull = false;
    float shadeAlpha = 0.0f;
};
