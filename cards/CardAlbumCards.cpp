// The album's card handling: hovering page cards, inspecting one in front of
// the camera on the one reused held card, putting it back, taking copies
// into the hand, and what happens to an inspected card when the album closes.
#include <algorithm>

#include "cards/Card3dObject.h"
#include "cards/Card3dUI.h"
#include "cards/Card3dUIManager.h"
#include "cards/CardAlbum.h"
#include "cards/CardAlbumOverlay.h"
#include "cards/CardAlbumPage.h"
#include "cards/CardFaceView.h"
#include "cards/FloatingPricePopup.h"
#include "cards/MonsterData.h"
#include "cards/PackValuePanel.h"
#include "core/AudioLoader.h"
#include "core/GameState.h"
#include "core/ImageFader.h"
#include "core/WarningPopup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "player/Crosshair.h"
#include "player/GameAction.h"
#include "player/LookCameraController.h"
#include "player/PlayerController.h"
#include "shop/GameDataCatalog.h"
#include "shop/ShopObjectManager.h"

namespace {

// Metres from a hovered card's centre up to its price label.
constexpr float kPriceLift = 0.04f;

// A visual made ready to be seen close up: busy (the pool's culling leaves it
// alone), shown, full detail, the card drawn, and the foil pair for where it
// goes (the hand's or the album's).
void PrepareVisual(Card3dUI& visual, const CardData& card, bool forHand) {
    visual.isBusy = true;
    visual.gameObject().SetActive(true);
    if (CardFaceView* face = visual.cardFaceView.Get()) {
        face->SetFoilLayersActive(true);
        face->ShowDetail();
        face->SetCard(card);
    }
    if (forHand)
        Card3dUIManager::SetHandLook(visual, true);
    else
        Card3dUIManager::SetAlbumLook(visual);
}

// A new card object carrying a pooled visual of the card, at the pose of
// `from`, collider off; null (nothing left behind) when either cannot be had.
Card3dObject* MakeCardObject(const CardData& card, const engine::Transform& from, bool forHand) {
    Card3dUIManager* pool = Card3dUIManager::Instance();
    Card3dUI* visual = pool ? pool->GetCard3dUI() : nullptr;
    auto* object = dynamic_cast<Card3dObject*>(ShopObjectManager::SpawnObject(ObjectType::Card3d));
    if (!visual || !object) {
        if (visual) pool->ReturnToPool(visual);
        if (object) object->OnDestroyed();
        return nullptr;
    }
    PrepareVisual(*visual, card, forHand);
    visual->transform().SetPositionAndRotation(from.position(), from.rotation());
    object->transform().SetPositionAndRotation(from.position(), from.rotation());
    object->SetCard3dUI(visual);
    object->SetColliderEnabled(false);
    return object;
}

void SetVisualActive(Card3dObject* card, bool on) {
    if (!card) return;
    if (Card3dUI* visual = card->card3dUI.Get()) visual->gameObject().SetActive(on);
}

}  // namespace

// --- hovering --------------------------------------------------------------------------

void CardAlbum::OnCardHovered(Card3dObject* interactableCard) {
    if (isInspectingCard || !interactableCard) return;
    hoveredCard = interactableCard;
    // The label stands just over the card's top edge, where it hides nothing of the card.
    if (FloatingPricePopup* popup = pricePopup.Get())
        popup->ShowPrice(GameState::GetCardMarketPrice(interactableCard->GetCardData()),
                         interactableCard->transform().position() + interactableCard->transform().up() * kPriceLift);
    hoveredIndex = -1;
    for (size_t i = 0; i < cardObjects.size(); ++i)
        if (cardObjects[i].Get() == interactableCard) hoveredIndex = static_cast<int>(i);
}

void CardAlbum::OnCardHoverEnded() { ForgetHover(); }

void CardAlbum::ForgetHover() {
    hoveredCard.Reset();
    hoveredIndex = -1;
    if (FloatingPricePopup* popup = pricePopup.Get()) popup->Hide();
}

// --- inspecting --------------------------------------------------------------------------

void CardAlbum::OnInspectPressed() {
    if (IsSortPanelOpen() || PlayerController::GetFirstCardInHand()) return;
    if (isReturningCard) return;
    if (isInspectingCard)
        ReturnInspectedCard();
    else
        InspectHoveredCard();
}

void CardAlbum::InspectHoveredCard() {
    Card3dObject* hovered = hoveredCard.Get();
    if (isInspectingCard || !hovered) return;
    PlayerController* player = PlayerController::Existing();
    const CardData card = hovered->GetCardData();
    Crosshair::SetVisible(false);
    isInspectingCard = true;
    PlayerController::ClearHints();
    PlayerController::ShowHint(GameAction::CloseCardAlbum);

    engine::Transform* inspectPoint = player ? player->albumInspectPoint.Get() : nullptr;
    Card3dObject* held = heldCard.Get();
    if (!held) {
        held = MakeCardObject(card, hovered->transform(), false);
        heldCard = held;
    } else if (Card3dUI* visual = held->card3dUI.Get()) {
        PrepareVisual(*visual, card, false);
        held->StopLerp();
        held->transform().SetPositionAndRotation(hovered->transform().position(), hovered->transform().rotation());
        visual->transform().SetPositionAndRotation(held->transform().position(), held->transform().rotation());
        held->gameObject().SetActive(true);
    }
    if (held) {
        held->SetColliderEnabled(false);
        if (inspectPoint) held->LerpToTarget(inspectPoint, inspectPoint);
        held->album = this;
    }

    inspectedPageCard = hovered;
    // The only copy is out of the page while inspected.
    if (GameState::GetCardAlbumCount(card) <= 1) {
        SetVisualActive(hovered, false);
    }
    hovered->OnRaycastEnded();
    ForgetHover();

    if (CardAlbumOverlay* screen = overlay.Get()) {
        screen->CloseScreen();
        const MonsterData* monster = GameDataCatalog::GetMonsterData(card.monsterType);
        screen->ShowCardTexts(monster ? monster->GetName() : std::string(), GameState::GetCardDisplayName(card, false),
                              card.isFoil);
    }
    if (PackValuePanel* panel = valuePanel.Get()) panel->ShowCardValue(GameState::GetCardMarketPrice(card), true);
    if (ImageFader* fader = backgroundFader.Get()) fader->FadeIn(3.0f, 0.2f);
    AudioLoader::PlayPopupLow(1.0f, 1.0f);
    // Opened from an empty display slot: the inspected card is the choice.
    if (player && player->isChoosingDisplayCard) player->CloseAlbum();
}

void CardAlbum::ReturnInspectedCard() {
    if (!isInspectingCard || isReturningCard) return;
    Crosshair::SetVisible(true);
    PlayerController::RefreshHints();
    isReturningCard = true;
    Card3dObject* held = heldCard.Get();
    Card3dObject* pageCard = inspectedPageCard.Get();
    engine::Transform* back = returnPoint.Get();
    const Card3dUI* pageVisual = pageCard ? pageCard->card3dUI.Get() : nullptr;
    if (back && pageVisual)
        back->SetPositionAndRotation(pageVisual->transform().position(), pageVisual->transform().rotation());
    else if (back && pageCard)
        back->SetPositionAndRotation(pageCard->transform().position(), pageCard->transform().rotation());
    if (held) held->SetTargetTilt(engine::QuaternionIdentity());
    if (held && back) {
        held->LerpToTarget(back, back);
        held->SetDeactivateAfterLerp();
    }
    if (CardAlbumOverlay* screen = overlay.Get()) {
        screen->Show();
        screen->HideCardTexts();
    }
    if (PackValuePanel* panel = valuePanel.Get()) panel->HideCardValue();
    if (ImageFader* fader = backgroundFader.Get()) fader->FadeOut(12.0f, 0.0f);
    AudioLoader::PlayPopupLow(1.0f, 0.9f);
    // Nothing to fly: back at once.
    if (!held || !back) OnCardReturned();
}

void CardAlbum::OnCardReturned() {
    isInspectingCard = false;
    isReturningCard = false;
    if (Card3dObject* held = heldCard.Get()) {
        held->gameObject().SetActive(false);
        SetVisualActive(held, false);
    }
    SetVisualActive(inspectedPageCard.Get(), true);
}

void CardAlbum::InspectionTilt() {
    // The held card's flight back has ended: the card switched itself off.
    if (isReturningCard) {
        Card3dObject* held = heldCard.Get();
        if (!held || !held->gameObject().activeSelf() || held->IsLerpFinished()) OnCardReturned();
        return;
    }
    if (!isOpen || !isInspectingCard) return;
    Card3dObject* held = heldCard.Get();
    const PlayerController* player = PlayerController::Existing();
    const LookCameraController* look = player ? player->lookCamera.Get() : nullptr;
    if (!held || !look) return;
    const float pitch = std::clamp(look->GetPitchFromLock() * 1.5f, -15.0f, 15.0f);
    const float yaw = std::clamp(look->GetYawFromLock(), -35.0f, 35.0f);
    held->SetTargetTilt(engine::Euler(pitch, -yaw, 0.0f));
}

// --- taking copies -----------------------------------------------------------------------

void CardAlbum::TakeHoveredCardToHand() {
    Card3dObject* hovered = hoveredCard.Get();
    if (!hovered) return;
    if (!PlayerController::CanHoldMoreCards()) {
        WarningPopup::ShowWarning(WarningType::HandFull);
        return;
    }
    const CardData card = hovered->GetCardData();
    // Only owned copies leave the collection.
    if (GameState::GetCardAlbumCount(card) <= 0) return;
    // The taken card gets its own object; heldCard stays the one reused
    // inspection object.
    Card3dObject* taken = MakeCardObject(card, hovered->transform(), true);
    if (!taken) return;
    GameState::RemoveCardFromAlbum(card, 1);
    const int count = GameState::GetCardAlbumCount(card);
    CardAlbumPage* page = Page(0);
    if (page && hoveredIndex >= 0 && hoveredIndex < static_cast<int>(page->slots.size()))
        page->ShowSlot(hoveredIndex, card, count, sortMethod);
    const int shown = sortMethod == AlbumSortMethod::DuplicatePrice ? count - 1 : count;
    if (shown <= 0) {
        SetVisualActive(hovered, false);
        if (hoveredIndex >= 0) hovered->gameObject().SetActive(false);
        hovered->OnRaycastEnded();
        ForgetHover();
    }
    PlayerController::AddCardToHand(taken);
    PlayerController::HideHint(GameAction::ViewAlbumCard);
}

// --- closing with a card -----------------------------------------------------------------

void CardAlbum::CloseAlbumCards() {
    PlayerController* player = PlayerController::Existing();
    Card3dObject* held = heldCard.Get();
    if (isInspectingCard && held && PlayerController::CanHoldMoreCards()) {
        Crosshair::SetVisible(true);
        isInspectingCard = false;
        isReturningCard = false;
        const CardData card = held->GetCardData();
        held->StopLerp();
        held->album.Reset();
        held->SetTargetTilt(engine::QuaternionIdentity());
        if (Card3dUI* visual = held->card3dUI.Get()) Card3dUIManager::SetHandLook(*visual, true);
        GameState::RemoveCardFromAlbum(card, 1);
        PlayerController::AddCardToHand(held);
        heldCard.Reset();
        if (player) player->EnterHoldingCardState();
        return;
    }
    if (isInspectingCard) {
        // No room in the hand: the card goes back to its page.
        isInspectingCard = false;
        isReturningCard = false;
        Crosshair::SetVisible(true);
        if (held) {
            held->StopLerp();
            held->gameObject().SetActive(false);
            SetVisualActive(held, false);
        }
        SetVisualActive(inspectedPageCard.Get(), true);
    }
    if (isResorting || !player) return;
    player->SetChoosingDisplayCard(false);
    if (!player->cardsInHand.empty()) player->EnterHoldingCardState();
}

void CardAlbum::ClearInspection() {
    if (!isInspectingCard && !isReturningCard) return;
    isInspectingCard = false;
    isReturningCard = false;
    if (Card3dObject* held = heldCard.Get()) {
        held->StopLerp();
        held->gameObject().SetActive(false);
        SetVisualActive(held, false);
    }
    SetVisualActive(inspectedPageCard.Get(), true);
}
