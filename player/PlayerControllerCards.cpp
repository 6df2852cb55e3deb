// Cards joining the player's card hand, and the card-holding state.
#include <algorithm>

#include "cards/Card3dObject.h"
#include "cards/Card3dUI.h"
#include "cards/Card3dUIManager.h"
#include "cards/CardFaceView.h"
#include "cards/CardShelf.h"
#include "cards/CardShelfSlot.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "player/HandRules.h"
#include "player/PlayerController.h"

namespace {
// The fan opens by this much at eight cards.
constexpr float kFanAngleAtFullHand = 15.0f;
}  // namespace

// A refused card (full hand, no player, card being destroyed) is left untouched and nothing is
// reported, so callers should ask CanHoldMoreCards first.
void PlayerController::AddCardToHand(Card3dObject* card3d) {
    PlayerController* p = Existing();
    if (!p || !card3d || card3d->IsDestroyRequested()) return;
    const size_t n = p->cardsInHand.size();
    if (n >= static_cast<size_t>(hand_rules::kMaxCards)) return;
    if (Card3dUI* visual = card3d->card3dUI.Get()) {
        visual->isBusy = true;
        if (CardFaceView* face = visual->cardFaceView.Get()) {
            face->SetFoilLayersActive(true);
            face->ShowDetail();
        }
        if (engine::GameObject* look = visual->handLook.Get()) look->SetActive(true);
        Card3dUIManager::SetHandLook(*visual, true);
    }
    // n is the count before adding and so the new card's index. Without a slot for it the card
    // still joins the hand but does not move.
    if (engine::Transform* slot = n < p->cardHandSlots.size() ? p->cardHandSlots[n].Get() : nullptr)
        card3d->LerpToTarget(slot, slot);
    // The first card gives 0 degrees, the fourth 3 / 7 x 15 = 6.43, the eighth 15.
    const float angle = engine::Clamp01(static_cast<float>(n) / 7.0f) * kFanAngleAtFullHand;
    p->cardFanTarget = engine::Euler(0.0f, 0.0f, angle);
    // Both lists grow together, as RemoveFirstCardFromHand drops the front of each.
    p->cardsInHand.push_back(card3d);
    GameState::HandCards.push_back(card3d->GetCardData());
}

void PlayerController::EnterHoldingCardState() {
    if (CardShelfSlot* slot = aimedCardSlot.Forget()) slot->OnRaycastEnded();
    cardShelf.Forget();
    // The state is set before the put below: if that empties the hand, EndCardHand's DefaultState
    // must come last.
    SetState(PlayerState::HoldingCardState);
    isHoldingCard = true;
    // A card chosen in the album for an empty display slot goes there at once.
    if (isChoosingDisplayCard) {
        if (CardShelfSlot* slot = displayTargetSlot.Get()) slot->PutHeldCard();
        // Cleared even when the slot is gone; the card then stays in the hand.
        isChoosingDisplayCard = false;
        displayTargetSlot.Reset();
    }
}
