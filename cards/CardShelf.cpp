#include "cards/CardShelf.h"

#include "cards/Card3dUI.h"
#include "cards/Card3dUIManager.h"
#include "cards/CardFaceView.h"
#include "checkout/SetPriceScreen.h"
#include "core/WarningPopup.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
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

void CardShelf::SetPrice() {
    if (noPriceTags) return;
    priceList.clear();
    for (const engine::Ref<CardShelfSlot>& ref : slots) {
        const CardShelfSlot* slot = ref.Get();
        if (!slot || slot->isDisplayOnly) continue;
        if (std::optional<CardData> card = slot->GetCardData()) priceList.push_back(*card);
    }
    if (SetPriceScreen* screen = SetPriceScreen::Instance()) screen->OpenForCards(priceList);
}

void CardShelf::RestoreCards(const std::vector<std::optional<CardData>>* cardDataList) {
    if (!cardDataList) return;
    const std::vector<std::optional<CardData>>& cards = *cardDataList;
    for (size_t i = 0; i < slots.size() && i < cards.size(); ++i) {
        CardShelfSlot* slot = slots[i].Get();
        const std::optional<CardData>& data = cards[i];
        if (!slot || !data || data->monsterType == MonsterType::None) continue;
        auto* card = dynamic_cast<Card3dObject*>(ShopObjectManager::SpawnObject(ObjectType::Card3d));
        Card3dUIManager* visuals = Card3dUIManager::Instance();
        Card3dUI* visual = visuals ? visuals->GetCard3dUI() : nullptr;
        if (!card || !visual) {
            if (visual) visuals->ReturnToPool(visual);
            if (card) card->OnDestroyed();
            engine::Log::Warningf("A card of card shelf {} could not be put back", gameObject().name());
            continue;
        }
        if (CardFaceView* face = visual->cardFaceView.Get()) face->SetCard(*data);
        engine::Transform& at = slot->transform();
        card->transform().SetParent(&at, false);
        card->transform().SetPositionAndRotation(at.position(), at.rotation());
        visual->transform().SetPositionAndRotation(at.position(), at.rotation());
        card->SetCard3dUI(visual);
        slot->cards.push_back(card);
    }
}
