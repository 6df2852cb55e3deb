#include "cards/CardShelf.h"

#include "core/WarningPopup.h"
#include "player/PlayerController.h"

void CardShelf::OnMouseButtonUp() {
    if (!PlayerController::GetFirstCardInHand()) return;
    for (const engine::Ref<CardShelfSlot>& ref : slots) {
        CardShelfSlot* slot = ref.Get();
        if (slot && !slot->CanTakeCard()) {
            slot->PutHeldCard();
            return;
        }
    }
    WarningPopup::ShowWarning(WarningType::GenericNoSlot);
}

void CardShelf::OnRightMouseButtonUp() {
    for (const engine::Ref<CardShelfSlot>& ref : slots) {
        CardShelfSlot* slot = ref.Get();
        if (slot && slot->CanTakeCard()) {
            slot->TakeCardToHand();
            return;
        }
    }
}
