/*
 * Shows an item's, a piece of furniture's or a card's icon, amount and price on one tag and keeps
 * the price current through the event bus. The setters store their value even when the matching
 * widget is absent. The stored item type or card then decides which price events the tag accepts,
 * and an accepted event ends in SetPrice.
 */
#include "checkout/PriceTagDisplay.h"

#include "core/EventBus.h"
#include "core/FormatUtility.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "phone_ui/ItemIcon.h"
#include "shop/GameDataCatalog.h"

namespace {
// Below this a price would not read at all; it may then overrun its box.
constexpr int kSmallestPriceFont = 8;
}  // namespace

void PriceTagDisplay::ShowIconTile(bool shown, const engine::Color& color) {
    engine::Image* icon = iconImage.Get();
    if (!icon) return;
    icon->set_enabled(shown);
    icon->set_color(color);
}

void PriceTagDisplay::SetItemIcon(ItemType type) {
    itemType = type;
    // The tile colour is applied before the picture is asked for; None switches the image off and
    // skips the picture.
    ShowIconTile(type != ItemType::None, ItemIconColor(type));
    if (engine::Image* icon = iconImage.Get(); icon && type != ItemType::None) ShowItemIcon(*icon, type);
}

void PriceTagDisplay::SetFurnitureIcon(ObjectType type) {
    objectType = type;
    // A type the catalogue doesn't list is treated like None: the image is disabled.
    const bool shown = type != ObjectType::None && GameDataCatalog::GetFurnitureEntryByType(type) != nullptr;
    ShowIconTile(shown, engine::Color(0.75f, 0.6f, 0.4f, 1.0f));
    if (engine::Image* icon = iconImage.Get(); icon && shown) ShowFurnitureIcon(*icon, type);
}

void PriceTagDisplay::SetAmount(int value) {
    amount = value;
    if (engine::Text* text = amountText.Get()) text->set_text(std::to_string(value));
}

void PriceTagDisplay::SetPrice(float value) {
    price = value;
    hasNoPrice = value <= 0.0f;
    if (engine::Text* text = priceText.Get()) {
        const std::string shown = FormatUtility::FormatMoney(value, true, true, false, "F2");
        // Text is set and fitted only when it differs, which spares the work on repeated prices. A
        // changed priceFontSize therefore takes effect only with the next different text.
        if (shown != text->text()) {
            text->set_text(shown);
            FitPrice(*text);
        }
    }
    if (engine::GameObject* marker = noPriceMarker.Get()) marker->SetActive(hasNoPrice);
}

void PriceTagDisplay::FitPrice(engine::Text& text) const {
    if (priceFontSize > 0) engine::ShrinkFontToFitWidth(text, priceFontSize, kSmallestPriceFont);
}

void PriceTagDisplay::SetBrightness(float brightness) {
    engine::Image* overlay = dimOverlay.Get();
    if (!overlay) return;
    engine::Color c = overlay->color();
    // Only alpha changes, so the overlay keeps its own colour: brightness 0.6 gives 0.4 x 0.975 =
    // 0.39.
    c.a = (1.0f - brightness) * 0.975f;
    overlay->set_color(c);
}

void PriceTagDisplay::SetCardData(const CardData& card) {
    cardData = card;
    hasCard = true;
}

void PriceTagDisplay::OnEnable() {
    EventBus::AddListener(EventDelegate<ItemPriceChangedEvent>(this, &PriceTagDisplay::OnItemPriceChanged));
    EventBus::AddListener(EventDelegate<CardPriceSetEvent>(this, &PriceTagDisplay::OnCardPriceSet));
}

void PriceTagDisplay::OnDisable() {
    // With no bus instance left there is nothing to unsubscribe from.
    if (!EventBus::InstanceClone().Get()) return;
    EventBus::RemoveListener(EventDelegate<ItemPriceChangedEvent>(this, &PriceTagDisplay::OnItemPriceChanged));
    EventBus::RemoveListener(EventDelegate<CardPriceSetEvent>(this, &PriceTagDisplay::OnCardPriceSet));
}

void PriceTagDisplay::OnItemPriceChanged(const ItemPriceChangedEvent& evt) {
    if (evt.itemType() == itemType) SetPrice(evt.price());
}

void PriceTagDisplay::OnCardPriceSet(const CardPriceSetEvent& evt) {
    // A tag that was never given a card must not be matched through its default cardData.
    if (!hasCard || cardData.monsterType == MonsterType::None) return;
    const CardData& other = evt.cardData();
    if (other.expansionType != cardData.expansionType) return;
    if (GameState::GetCardIndex(other) != GameState::GetCardIndex(cardData)) return;
    // Outside Ghost a differing isDestiny doesn't stop the update.
    if (cardData.expansionType == CardExpansion::Ghost && other.isDestiny != cardData.isDestiny) return;
    SetPrice(evt.price());
}
