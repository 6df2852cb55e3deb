/*
 * Moves a single card in and out of a display slot and keeps the price tags in step with it.
 * PlaceCard and ReleaseCard make the change itself; the player's put and take wrap them with hand
 * checks, warnings and tutorial progress, while a shelf restoring a save calls PlaceCard directly.
 * Whether the slot is filled is decided by GetCard, not by the length of the list.
 */
#include "cards/CardShelfSlot.h"

#include "cards/Card3dUI.h"
#include "cards/CardShelf.h"
#include "checkout/CardPriceTag.h"
#include "core/GameState.h"
#include "core/WarningPopup.h"
#include "engine/core/Transform.h"
#include "phone_ui/TutorialManager.h"
#include "player/PlayerController.h"

// A card whose destruction was already handled counts as gone, so the slot reads as empty even
// while the stale entry is still listed.
Card3dObject* CardShelfSlot::GetCard() const {
    for (const engine::Ref<Card3dObject>& ref : cards)
        if (Card3dObject* card = ref.Get(); card && !card->IsDestroyHandled()) return card;
    return nullptr;
}

std::optional<CardData> CardShelfSlot::GetCardData() const {
    if (const Card3dObject* card = GetCard()) return card->GetCardData();
    return std::nullopt;
}

CardShelf* CardShelfSlot::GetShelf() const { return shelf.Get(); }

void CardShelfSlot::SetShelf(CardShelf* cardShelf) {
    shelf = cardShelf;
    // Relies on noPriceTags being set beforehand; CardShelf::BuildSlots copies it just before this
    // call.
    if (!noPriceTags) return;
    for (const engine::Ref<CardPriceTag>& ref : priceTags)
        if (CardPriceTag* tag = ref.Get()) tag->gameObject().SetActive(false);
}

// --- the player's put and take -------------------------------------------------------------

void CardShelfSlot::PutHeldCard() {
    Card3dObject* card = PlayerController::GetFirstCardInHand();
    if (!card || card->IsDisplayedOnShelf()) return;
    // Here CanTakeCard means the slot is occupied, so a true answer is the refusal.
    if (CanTakeCard()) {
        WarningPopup::ShowWarning(WarningType::GenericNoSlot);
        return;
    }
    PlaceCard(card);
    PlayerController::RemoveFirstCardFromHand();
    // TakeCardToHand subtracts the same amount, so putting a card down and picking it up again
    // leaves the task where it was.
    TutorialManager::AddTaskProgress(TutorialTaskCondition::PutCardOnShelf, 1.0f);
}

void CardShelfSlot::TakeCardToHand() {
    Card3dObject* card = GetCard();
    if (!card || !card->IsDisplayedOnShelf()) return;
    // Checked before anything changes, so a refused card stays displayed with its tags.
    if (!PlayerController::CanHoldMoreCards()) {
        WarningPopup::ShowWarning(WarningType::HandFull);
        return;
    }
    PlayerController::AddCardToHand(card);
    if (PlayerController* player = PlayerController::Existing()) player->EnterHoldingCardState();
    // Without a target the release starts no flight of its own. It has to follow the hand-over as
    // the step that clears the displayed mark, empties the slot and hides the tags.
    ReleaseCard(nullptr, nullptr);
    TutorialManager::AddTaskProgress(TutorialTaskCondition::PutCardOnShelf, -1.0f);
}

// --- placing and releasing -----------------------------------------------------------------

void CardShelfSlot::PlaceCard(Card3dObject* card) {
    // The slot has to be empty on entry: an earlier card would only be dropped from the list
    // further down, neither released nor destroyed.
    if (!card) return;
    card->SetDisplayedOnShelf(true);
    card->SetColliderEnabled(false);
    const CardData data = card->GetCardData();
    SetTagCard(data);
    SetTagPrice(data);
    card->SetTargetTilt(engine::QuaternionIdentity());
    // A slot without its own point or parent falls back to its own transform, so the card still
    // has somewhere to land.
    engine::Transform* point = cardPoint.Get();
    if (!point) point = &transform();
    engine::Transform* parent = cardParent.Get();
    if (!parent) parent = &transform();
    card->LerpToTarget(point, parent);
    cards.clear();
    cards.emplace_back(card);
    SetTagsVisible(true);
}

void CardShelfSlot::ReleaseCard(engine::Transform* targetpos, engine::Transform* targetParent) {
    Card3dObject* card = GetCard();
    // An empty slot leaves the tags untouched.
    if (!card) return;
    card->SetDisplayedOnShelf(false);
    card->SetTargetTilt(engine::QuaternionIdentity());
    if (targetpos) card->LerpToTarget(targetpos, targetParent);
    cards.clear();
    // A default CardData replaces the old card on the tags. No new price is set, so shownPrice
    // keeps its last value while the tags are hidden.
    SetTagCard(CardData{});
    SetTagsVisible(false);
}

// --- tags ------------------------------------------------------------------------------------

void CardShelfSlot::SetTagCard(const CardData& cardData) {
    if (noPriceTags) return;
    for (const engine::Ref<CardPriceTag>& ref : priceTags)
        if (CardPriceTag* tag = ref.Get()) tag->SetCardData(cardData);
}

void CardShelfSlot::SetTagPrice(const CardData& cardData) {
    if (noPriceTags) return;
    // The price is looked up once and kept, so all tags of the slot get the same number.
    // RefreshPriceTags does not update it.
    shownPrice = GameState::GetCardPrice(cardData);
    for (const engine::Ref<CardPriceTag>& ref : priceTags)
        if (CardPriceTag* tag = ref.Get()) tag->SetPrice(shownPrice);
}

void CardShelfSlot::SetTagsVisible(bool isVisible) {
    if (noPriceTags) return;
    for (const engine::Ref<CardPriceTag>& ref : priceTags)
        if (CardPriceTag* tag = ref.Get()) tag->SetVisible(isVisible);
}

void CardShelfSlot::RefreshPriceTags() {
    if (noPriceTags) return;
    for (const engine::Ref<CardPriceTag>& ref : priceTags)
        if (CardPriceTag* tag = ref.Get()) tag->Refresh();
}

// --- the card's visual and its end ------------------------------------------------------------

void CardShelfSlot::SetCardsVisible(bool isVisible) {
    for (const engine::Ref<Card3dObject>& ref : cards)
        if (Card3dObject* card = ref.Get())
            if (Card3dUI* visual = card->card3dUI.Get()) visual->SetVisible(isVisible);
}

void CardShelfSlot::DestroyCards() {
    // Works on a copy and empties the slot first, so the slot already reads as empty while the
    // cards' OnDestroyed runs and the loop does not depend on the member list.
    const std::vector<engine::Ref<Card3dObject>> held = cards;
    cards.clear();
    for (const engine::Ref<Card3dObject>& ref : held)
        if (Card3dObject* card = ref.Get()) card->OnDestroyed();
}

// --- aim -------------------------------------------------------------------------------------

void CardShelfSlot::OnRaycasted() {
    // The flag makes repeated calls during one aim do nothing, and it is kept even when the slot
    // has no highlight object.
    if (isRaycasted) return;
    if (engine::GameObject* highlight = highlightObj.Get()) highlight->SetActive(true);
    isRaycasted = true;
}

void CardShelfSlot::OnRaycastEnded() {
    if (!isRaycasted) return;
    if (engine::GameObject* highlight = highlightObj.Get()) highlight->SetActive(false);
    isRaycasted = false;
}
