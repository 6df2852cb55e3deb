/*
 * Hands card, price and scale on to the linked display and opens the set-price screen on a click.
 * Without a display the forwarding calls do nothing, though SetVisible still switches the tag
 * itself.
 */
#include "checkout/CardPriceTag.h"

#include "checkout/SetPriceScreen.h"
#include "engine/core/Transform.h"

void CardPriceTag::SetCardData(const CardData& cardData) {
    if (PriceTagDisplay* d = display.Get()) d->SetCardData(cardData);
}

void CardPriceTag::SetVisible(bool isVisible) {
    gameObject().SetActive(isVisible);
    if (PriceTagDisplay* d = display.Get()) d->gameObject().SetActive(isVisible);
}

void CardPriceTag::SetPrice(float price) {
    if (PriceTagDisplay* d = display.Get()) d->SetPrice(price);
}

void CardPriceTag::Refresh() {
    if (PriceTagDisplay* d = display.Get()) d->RefreshPrice();
}

void CardPriceTag::SetScale(float scale) {
    if (PriceTagDisplay* d = display.Get()) d->transform().set_localScale(engine::Vector3(scale));
}

void CardPriceTag::OnMouseButtonUp() {
    // May be null; the click then takes the same path as for a display without a card.
    const PriceTagDisplay* d = display.Get();
    SetPriceScreen* screen = SetPriceScreen::Instance();
    if (!screen) return;
    // A tag without a card hands over an empty card, which the screen refuses.
    screen->OpenForCard(d && d->hasCard ? d->GetCardData() : CardData{});
}
