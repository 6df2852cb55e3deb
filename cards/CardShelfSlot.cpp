#include "cards/CardShelfSlot.h"

#include <algorithm>

#include "core/WarningPopup.h"
#include "player/PlayerController.h"

void CardShelfSlot::PutHeldCard() {
    if (CanTakeCard()) {
        WarningPopup::ShowWarning(WarningType::GenericNoSlot);
        return;
    }
    Card3dObject* card = PlayerController::GetFirstCardInHand();
    if (!card) return;
    PlayerController::RemoveFirstCardFromHand();
    cards.clear();
    cards.emplace_back(card);
    card->LerpToTarget(&transform(), &transform());
}

void CardShelfSlot::TakeCardToHand() {
    PlayerController* player = PlayerController::Existing();
    if (!player) return;
    auto it = std::find_if(cards.begin(), cards.end(), [](const engine::Ref<Card3dObject>& c) { return c.IsAlive(); });
    if (it == cards.end()) return;
    if (!PlayerController::CanHoldMoreCards()) {
        WarningPopup::ShowWarning(WarningType::HandFull);
        return;
    }
    Card3dObject* card = it->Get();
    cards.erase(it);
    card->SetColliderEnabled(false);
    PlayerController::AddCardToHand(card);
    player->EnterHoldingCardState();
}
