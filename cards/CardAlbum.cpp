#include "cards/CardAlbum.h"

#include "cards/Card3dObject.h"
#include "cards/Card3dUI.h"
#include "cards/Card3dUIManager.h"
#include "cards/CardFaceView.h"
#include "core/GameState.h"
#include "core/WarningPopup.h"
#include "engine/core/Transform.h"
#include "player/PlayerController.h"
#include "shop/ShopObjectManager.h"

void CardAlbum::OpenAlbum(engine::Transform* followPoint) {
    followTarget = followPoint;
    isOpen = true;
}

void CardAlbum::CloseAlbum() {
    isOpen = false;
    followTarget.Reset();
    PlayerController* player = PlayerController::Existing();
    const Card3dObject* inspected = isInspectingCard ? inspectedCard.Get() : nullptr;
    isInspectingCard = false;
    inspectedCard.Reset();
    if (!player) return;
    if (inspected && PlayerController::CanHoldMoreCards() && TakeCopyToHand(*inspected)) {
        player->EnterHoldingCardState();
        return;
    }
    player->SetChoosingDisplayCard(false);
    if (!player->cardsInHand.empty()) player->EnterHoldingCardState();
}

void CardAlbum::OnInspectPressed() {
    if (isInspectingCard) {
        isInspectingCard = false;
        inspectedCard.Reset();
        return;
    }
    PlayerController* player = PlayerController::Existing();
    Card3dObject* hovered = player ? player->hoveredAlbumCard.Get() : nullptr;
    if (!hovered) return;
    inspectedCard = hovered;
    isInspectingCard = true;
}

void CardAlbum::TakeHoveredCardToHand() {
    PlayerController* player = PlayerController::Existing();
    const Card3dObject* hovered = player ? player->hoveredAlbumCard.Get() : nullptr;
    if (!hovered) return;
    if (!PlayerController::CanHoldMoreCards()) {
        WarningPopup::ShowWarning(WarningType::HandFull);
        return;
    }
    TakeCopyToHand(*hovered);
}

bool CardAlbum::TakeCopyToHand(const Card3dObject& albumCard) {
    const CardData data = albumCard.GetCardData();
    if (GameState::GetCardAlbumCount(data) <= 0) return false;
    Card3dUIManager* visuals = Card3dUIManager::Instance();
    Card3dUI* visual = visuals ? visuals->GetCard3dUI() : nullptr;
    auto* card = dynamic_cast<Card3dObject*>(ShopObjectManager::SpawnObject(ObjectType::Card3d));
    if (!visual || !card) {
        if (visual) visuals->ReturnToPool(visual);
        if (card) card->OnDestroyed();
        return false;
    }
    if (CardFaceView* face = visual->cardFaceView.Get()) face->SetCard(data);
    const engine::Transform& from = albumCard.transform();
    visual->transform().SetPositionAndRotation(from.position(), from.rotation());
    card->transform().SetPositionAndRotation(from.position(), from.rotation());
    card->SetCard3dUI(visual);
    card->SetColliderEnabled(false);
    GameState::RemoveCardFromAlbum(data, 1);
    PlayerController::AddCardToHand(card);
    return true;
}
