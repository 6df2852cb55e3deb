/*
 * Runs a piece of furniture whose slots show cards to customers. Building the slots fixes one
 * ordered list, and putting, taking, restoring, pricing and destruction all walk it, leaving the
 * work on a single card to the slot. Init has to run before RestoreCards, which pairs saved
 * entries with whatever slots are listed at that moment. When the shelf goes, cards are credited
 * to the collection first and destroyed afterwards, because the credit is read from the cards
 * still in the slots.
 */
#include "cards/CardShelf.h"

#include <algorithm>
#include <string>

#include "cards/Card3dUI.h"
#include "cards/Card3dUIManager.h"
#include "cards/CardFaceView.h"
#include "checkout/CardPriceTag.h"
#include "checkout/PriceTagDisplay.h"
#include "checkout/PriceTagManager.h"
#include "checkout/SetPriceScreen.h"
#include "core/GameState.h"
#include "core/WarningPopup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "phone_ui/TutorialManager.h"
#include "player/PlayerController.h"
#include "shop/GameDataCatalog.h"
#include "shop/ShopObjectManager.h"

namespace {

// A saved card the shelf can show: an expansion with a card collection and a
// monster of that expansion's list (any other card's index would alias
// another card of the collection).
bool IsRestorableCard(const CardData& card) {
    // The range test comes first, so the list lookup is only made for expansions that have a
    // collection.
    const int expansion = static_cast<int>(card.expansionType);
    if (expansion < static_cast<int>(CardExpansion::Velloran) || expansion > static_cast<int>(CardExpansion::Pawtrade))
        return false;
    const std::vector<MonsterType>& ids = GameDataCatalog::GetMonsterIdList(card.expansionType);
    return std::find(ids.begin(), ids.end(), card.monsterType) != ids.end();
}

}  // namespace

// --- creation and set-up ----------------------------------------------------------------------

void CardShelf::Awake() { ShopObjectManager::AddCardShelf(this); }

void CardShelf::Init() {
    // A repeated call stops here; a second pass through BuildSlots would spawn another holder and
    // another display for each tag.
    if (isInitialised) return;
    InteractableObject::Init();
    BuildSlots();
}

void CardShelf::BuildSlots() {
    // Without slot groups the slots already listed on the shelf are kept. With groups the list is
    // rebuilt from nothing, so preset and collected slots never mix.
    if (!slotGroups.empty()) {
        slots.clear();
        for (const engine::Ref<engine::Transform>& groupRef : slotGroups) {
            engine::Transform* group = groupRef.Get();
            if (!group) {
                // The list stays dense: leaving out a group moves the slots of later groups to
                // lower indexes, which are the indexes GetSlot and RestoreCards use.
                engine::Log::Errorf("{}: a slot group is missing; its slots are left out", gameObject().name());
                continue;
            }
            for (engine::Transform* child : group->children()) {
                if (CardShelfSlot* slot = child->gameObject().GetComponent<CardShelfSlot>())
                    slots.push_back(slot);
                else
                    engine::Log::Errorf("{}: '{}' of slot group '{}' carries no card slot", gameObject().name(),
                                        child->gameObject().name(), group->gameObject().name());
            }
        }
    }

    PriceTagManager* tags = PriceTagManager::Instance();
    engine::GameObject* holder = tags ? tags->CreateTagHolder(transform()) : nullptr;
    // Without a holder the loop below still runs, so the slots get their owner and flag; their
    // tags are just given no display.
    if (holder) companionObject = &holder->transform();
    for (const engine::Ref<CardShelfSlot>& ref : slots) {
        CardShelfSlot* slot = ref.Get();
        if (!slot) continue;
        // The flag has to be copied before SetShelf, which reads it to decide whether to switch
        // the slot's tags off.
        slot->noPriceTags = noPriceTags;
        slot->SetShelf(this);
        if (noPriceTags) continue;
        for (const engine::Ref<CardPriceTag>& tagRef : slot->priceTags) {
            CardPriceTag* tag = tagRef.Get();
            if (!tag) continue;
            if (holder)
                if (PriceTagDisplay* display = tags->SpawnCardShelfPriceTag(holder->transform(), tag->transform())) {
                    tagDisplays.push_back(display);
                    tag->SetDisplay(display);
                }
            // Tags start hidden whether or not a display was made; PlaceCard shows them when a
            // card arrives.
            tag->SetVisible(false);
        }
    }
}

// --- per frame, moving and boxing -------------------------------------------------------------

void CardShelf::LateUpdate() {
    // Checked on each LateUpdate, so a sign switched off by other code comes back on.
    if (engine::GameObject* sign = saleSign.Get(); sign && !sign->activeSelf()) sign->SetActive(true);
    if (!isMoving) return;
    if (engine::Transform* holder = companionObject.Get())
        holder->SetPositionAndRotation(transform().position(), transform().rotation());
}

void CardShelf::OnStartMoving() {
    // CanTakeCard is true for a slot that holds a card, not for one with room, so this reaches the
    // filled slots and undoes the hiding done by BoxUp.
    for (const engine::Ref<CardShelfSlot>& ref : slots)
        if (CardShelfSlot* slot = ref.Get(); slot && slot->CanTakeCard()) slot->SetCardsVisible(true);
}

void CardShelf::EndMoving() {
    InteractableObject::EndMoving();
    if (objectType == ObjectType::CardShelf)
        TutorialManager::AddTaskProgress(TutorialTaskCondition::BuyCardShelf, 1.0f);
}

void CardShelf::BoxUp(bool holdBox) {
    InteractableObject::BoxUp(holdBox);
    // Only the visuals are hidden; the card objects stay listed, so HasCardOnDisplay still answers
    // true for a boxed shelf with cards.
    for (const engine::Ref<CardShelfSlot>& ref : slots)
        if (CardShelfSlot* slot = ref.Get(); slot && slot->CanTakeCard()) slot->SetCardsVisible(false);
}

// --- destruction ------------------------------------------------------------------------------

void CardShelf::OnDestroyed() {
    // Once destruction has been handled, a further call ends here, which keeps the cards from
    // being credited twice.
    if (IsDestroyHandled()) return;
    ShopObjectManager::RemoveCardShelf(this);
    // This must precede DestroyCards, which empties the slots and would leave GetCard nothing to
    // report.
    if (!ShopObjectManager::IsClearingLayout()) ReturnCardsToCollection();
    for (const engine::Ref<CardShelfSlot>& ref : slots)
        if (CardShelfSlot* slot = ref.Get()) slot->DestroyCards();
    InteractableObject::OnDestroyed();
}

void CardShelf::ReturnCardsToCollection() {
    for (const engine::Ref<CardShelfSlot>& ref : slots) {
        const CardShelfSlot* slot = ref.Get();
        const Card3dObject* card = slot ? slot->GetCard() : nullptr;
        // GetCard passes over a card whose own destruction was already handled, so no copy is
        // credited for it.
        if (card && card->IsDisplayedOnShelf()) GameState::AddCardToAlbum(card->GetCardData(), 1);
    }
}

// --- the player's shelf-wide put and take -------------------------------------------------------

void CardShelf::OnMouseButtonUp() {
    for (const engine::Ref<CardShelfSlot>& ref : slots) {
        // The hand is read again for each slot because PutHeldCard removes the card it places.
        // With three cards in hand and only slots 1 and 2 of 0 to 2 empty, slot 0 is passed over,
        // the first card goes to 1, the second to 2, and the third brings up the warning below.
        const Card3dObject* held = PlayerController::GetFirstCardInHand();
        if (!held || held->IsDisplayedOnShelf()) return;
        CardShelfSlot* slot = ref.Get();
        // Occupied slots are filtered out here because PutHeldCard would show its own no-slot
        // warning for each of them.
        if (slot && !slot->CanTakeCard()) slot->PutHeldCard();
    }
    const Card3dObject* left = PlayerController::GetFirstCardInHand();
    if (left && !left->IsDisplayedOnShelf()) WarningPopup::ShowWarning(WarningType::GenericNoSlot);
}

void CardShelf::OnRightMouseButtonUp() {
    for (const engine::Ref<CardShelfSlot>& ref : slots) {
        CardShelfSlot* slot = ref.Get();
        const Card3dObject* card = slot ? slot->GetCard() : nullptr;
        if (card && card->IsDisplayedOnShelf()) {
            // The walk ends after this slot even if a full hand refuses the card, so one press
            // moves at most one card and does not repeat the warning for later slots.
            slot->TakeCardToHand();
            return;
        }
    }
}

// --- queries ----------------------------------------------------------------------------------

bool CardShelf::HasCardOnDisplay() const {
    for (const engine::Ref<CardShelfSlot>& ref : slots)
        if (const CardShelfSlot* slot = ref.Get(); slot && slot->CanTakeCard()) return true;
    return false;
}

CardShelfSlot* CardShelf::PickRandomSlotForCustomer() {
    if (slots.empty()) return nullptr;
    // Collects indexes of filled slots, then draws a position in that list. If slots 1 and 4 hold
    // cards, the list is {1, 4} and a draw of 1 picks slot 4.
    std::vector<int> holding;
    for (size_t i = 0; i < slots.size(); ++i)
        if (const CardShelfSlot* slot = slots[i].Get(); slot && slot->CanTakeCard())
            holding.push_back(static_cast<int>(i));
    if (!holding.empty())
        return slots[static_cast<size_t>(holding[engine::Random::Range(0, static_cast<int>(holding.size()))])].Get();
    // With no card on the shelf the result is an empty slot, so a caller still has to check
    // GetCard before using a card.
    return slots[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(slots.size())))].Get();
}

CardShelfSlot* CardShelf::GetSlot(int index) const {
    // Null covers both an index outside the list and a listed slot that no longer resolves.
    if (index < 0 || index >= static_cast<int>(slots.size())) return nullptr;
    return slots[static_cast<size_t>(index)].Get();
}

// --- restoring and pricing --------------------------------------------------------------------

void CardShelf::RestoreCards(const std::vector<std::optional<CardData>>* cardDataList) {
    if (!cardDataList) return;
    const std::vector<std::optional<CardData>>& cards = *cardDataList;
    int skipped = 0;
    // The shorter list sets the limit: with 6 slots and 4 saved entries, only slots 0 to 3 are
    // considered.
    for (size_t i = 0; i < slots.size() && i < cards.size(); ++i) {
        CardShelfSlot* slot = slots[i].Get();
        const std::optional<CardData>& data = cards[i];
        // An entry without a card is normal and passes silently; only those refused by
        // IsRestorableCard count towards the log line at the end.
        if (!slot || !data || data->monsterType == MonsterType::None) continue;
        if (!IsRestorableCard(*data)) {
            ++skipped;
            continue;
        }
        Card3dUIManager* visuals = Card3dUIManager::Instance();
        Card3dUI* visual = visuals ? visuals->GetCard3dUI() : nullptr;
        auto* card = dynamic_cast<Card3dObject*>(ShopObjectManager::SpawnObject(ObjectType::Card3d));
        // A restored card needs both the object and its visual. If just one was obtained it is
        // given up again, so neither stays behind unattached.
        if (!card || !visual) {
            if (visual) visuals->ReturnToPool(visual);
            if (card) card->OnDestroyed();
            engine::Log::Warningf("{}: the saved card of slot {} could not be put back", gameObject().name(), i);
            continue;
        }
        // The card starts where it is shown, so nothing flies in on a load.
        if (engine::Transform* point = slot->cardPoint.Get())
            card->transform().SetPositionAndRotation(point->position(), point->rotation());
        visual->isBusy = true;
        // The saved data is handed over only through the visual's face, so this comes before
        // PlaceCard, which asks the card for its data to fill the tags.
        if (CardFaceView* face = visual->cardFaceView.Get()) {
            face->SetFoilLayersActive(true);
            face->ShowDetail();
            face->SetCard(*data);
        }
        visual->transform().SetPositionAndRotation(card->transform().position(), card->transform().rotation());
        card->SetCard3dUI(visual);
        card->SetColliderEnabled(false);
        // Placing directly instead of through PutHeldCard keeps a load from touching the hand or
        // advancing the tutorial task.
        slot->PlaceCard(card);
        visual->isBusy = false;
    }
    if (cards.size() > slots.size())
        engine::Log::Warningf("{}: the save holds {} cards for {} slots; the cards past the last slot are left out",
                              gameObject().name(), cards.size(), slots.size());
    if (skipped > 0)
        engine::Log::Warningf(
            "{}: {} saved card(s) left out: an expansion without a card collection or a monster outside its "
            "expansion's list",
            gameObject().name(), skipped);
}

void CardShelf::SetPrice() {
    if (noPriceTags) return;
    priceList.clear();
    for (const engine::Ref<CardShelfSlot>& ref : slots) {
        const CardShelfSlot* slot = ref.Get();
        // The first tag stands for the whole slot, so a slot with several tags adds its card once.
        // If only slots 0 and 2 qualify, the list has two entries, and a position in it is not a
        // slot index.
        if (!slot || slot->priceTags.empty()) continue;
        const CardPriceTag* tag = slot->priceTags.front().Get();
        const PriceTagDisplay* display = tag ? tag->GetDisplay() : nullptr;
        if (tag && display && tag->gameObject().activeSelf()) priceList.push_back(display->GetCardData());
    }
    // The screen is opened even when no slot qualified and the list is empty.
    if (SetPriceScreen* screen = SetPriceScreen::Instance()) screen->OpenForCards(priceList);
}
