#pragma once
// CardPriceTag: the clickable tag of a card-shelf slot. A left click opens
// the set-price screen for the display's card; the other operations pass to
// the display.
#include "checkout/PriceTagDisplay.h"
#include "shop/InteractableObject.h"

class CardPriceTag : public InteractableObject {
    ENGINE_COMPONENT(CardPriceTag)

    engine::Ref<PriceTagDisplay> display;

    void SetDisplay(PriceTagDisplay* PriceTagUI) { display = PriceTagUI; }
    PriceTagDisplay* GetDisplay() const { return display.Get(); }
    void SetCardData(const CardData& cardData);
    // Activates or deactivates the tag and its display together.
    void SetVisible(bool isVisible);
    void SetPrice(float price);
    void Refresh();
    void SetScale(float scale);

    void OnMouseButtonUp() override;

protected:
    // Nothing to do in a frame while neither lerping nor moved.
    bool RestsWhenStill() const override { return true; }
};
