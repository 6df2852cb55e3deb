#pragma once
// One display slot of a card shelf: holds 0 or 1 card object and carries the
// card price tags that show the player's selling price of that card.
//
// - A card in the slot is marked displayed (Card3dObject::SetDisplayedOnShelf)
//   and lies under cardParent at cardPoint; the slot's tags are shown exactly
//   while it holds a card.
// - A display-only slot (noPriceTags, copied from the shelf) has its tags
//   switched off for good: every tag operation does nothing.
#include <optional>
#include <vector>

#include "cards/Card3dObject.h"
#include "cards/CardData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class CardShelf;
class CardPriceTag;

namespace engine {
class Transform;
}

class CardShelfSlot : public engine::Component {
    ENGINE_COMPONENT(CardShelfSlot)

    // The slot holds a card.
    bool CanTakeCard() const { return GetCard() != nullptr; }
    // The card held, null for an empty slot.
    Card3dObject* GetCard() const;
    // The card data of the slot's card; none for an empty slot.
    std::optional<CardData> GetCardData() const;

    // Remembers the owner; a display-only slot switches its tags off.
    void SetShelf(CardShelf* cardShelf);
    CardShelf* GetShelf() const;

    // The player's first card in hand goes into the slot. Nothing without a
    // card in hand or when that card is already displayed; an occupied slot
    // refuses with GenericNoSlot.
    void PutHeldCard();
    // The slot's card goes back into the player's hand. Nothing for an empty
    // slot or a card not marked displayed; a full hand refuses with HandFull.
    void TakeCardToHand();
    // Displays the card: marked displayed, collider off, its data and price
    // on the tags, no tilt, flown to cardPoint under cardParent, tags shown.
    void PlaceCard(Card3dObject* card);
    // The card leaves the slot: not displayed, no tilt, flown to targetpos
    // under targetParent when a target is given; the tags lose it and hide.
    void ReleaseCard(engine::Transform* targetpos, engine::Transform* targetParent);

    // Tag operations; each does nothing on a display-only slot.
    void SetTagCard(const CardData& cardData);
    // shownPrice = the player's selling price of the card, put on every tag.
    void SetTagPrice(const CardData& cardData);
    void SetTagsVisible(bool isVisible);
    void RefreshPriceTags();

    // Shows or hides the visual of the card held.
    void SetCardsVisible(bool isVisible);
    // Destroys the card object held (its visual goes back to the pool).
    void DestroyCards();

    // Aim feedback: the highlight object is shown once per aim.
    virtual void OnRaycasted();
    virtual void OnRaycastEnded();

    bool noPriceTags = false;
    engine::Ref<engine::GameObject> highlightObj;
    engine::Ref<engine::Transform> customerStandPoint;
    engine::Ref<engine::Transform> cardParent;
    engine::Ref<engine::Transform> cardPoint;
    std::vector<engine::Ref<CardPriceTag>> priceTags;
    std::vector<engine::Ref<Card3dObject>> cards;  // 0 or 1 entries
    engine::Ref<CardShelf> shelf;
    float shownPrice = 0.0f;
    bool isRaycasted = false;
};
