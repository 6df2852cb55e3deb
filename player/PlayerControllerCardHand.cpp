// The card hand and the album: leaving the hand, the card-holding handler
// (aiming at card shelves and their slots, putting and taking cards), and
// holding the album up with its handler (hovering album cards, inspecting,
// taking copies, paging, sorting, closing).
#include <algorithm>

#include "cards/Card3dObject.h"
#include "cards/Card3dUI.h"
#include "cards/Card3dUIManager.h"
#include "cards/CardAlbum.h"
#include "cards/CardShelf.h"
#include "cards/CardShelfSlot.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "phone_ui/GameHud.h"
#include "phone_ui/TutorialManager.h"
#include "player/Crosshair.h"
#include "player/HandRules.h"
#include "player/InputManager.h"
#include "player/LookCameraController.h"
#include "player/PlayerController.h"
#include "player/PlayerControllerShared.h"
#include "player/WalkerController.h"

using player_shared::kActiveColor;
using player_shared::kIdleColor;
using player_shared::SetCrosshairColor;

using A = GameAction;

namespace {

// The fan after a removal: clamp01(n x kFanShare) x kFanSpan - kFanStep for
// n cards left, the same angles the adds give.
constexpr float kFanShare = 0.125f;
// With 7 cards left this gives 0.875 x 17.143 - 2.143 = 12.857 degrees, the angle AddCardToHand
// sets when the seventh card joins (6 / 7 x 15). One card left gives 0.
constexpr float kFanSpan = 17.143f;
constexpr float kFanStep = 2.143f;

int CardShelfMask() { return engine::LayerMask::GetMask({"ShopModel", "ItemCompartment"}); }
int AlbumMask() { return engine::LayerMask::GetMask({"UI"}); }

void SetFanAngle(PlayerController& p, float degrees) { p.cardFanTarget = engine::Euler(0.0f, 0.0f, degrees); }

// The position in this list is the action's bit in albumKeysHeldAtOpen_: FlipNextPage is 1,
// FlipPreviousPage 2, up to SortAlbum with 16. The mask is a uint8_t, so the list can grow to
// eight entries.
constexpr A kAlbumReleaseActions[] = {A::FlipNextPage, A::FlipPreviousPage, A::FlipNextPage10, A::FlipPreviousPage10,
                                      A::SortAlbum};

uint8_t AlbumActionBit(A action) {
    for (size_t i = 0; i < std::size(kAlbumReleaseActions); ++i)
        if (kAlbumReleaseActions[i] == action) return static_cast<uint8_t>(1u << i);
    // An action outside the list has no bit, so AlbumActionReleased takes it as not held at
    // opening.
    return 0;
}

}  // namespace

// --- the hand ---------------------------------------------------------------------

bool PlayerController::CanHoldMoreCards() {
    const PlayerController* p = Existing();
    return p && p->cardsInHand.size() < static_cast<size_t>(hand_rules::kMaxCards);
}

// Null for an empty hand, and also when the front card's object is gone, so callers have to test
// the result.
Card3dObject* PlayerController::GetFirstCardInHand() {
    const PlayerController* p = Existing();
    if (!p || p->cardsInHand.empty()) return nullptr;
    return p->cardsInHand.front().Get();
}

// The hand is a queue: cards join at the back and leave from the front. This takes the card out of
// the hand but neither destroys it nor returns it to the album; whoever takes it over does that.
void PlayerController::RemoveFirstCardFromHand() {
    PlayerController* p = Existing();
    if (!p || p->cardsInHand.empty()) return;
    // The card keeps its object; it only loses the in-hand look.
    if (Card3dObject* card = p->cardsInHand.front().Get())
        if (Card3dUI* visual = card->card3dUI.Get()) {
            visual->isBusy = false;
            if (engine::GameObject* look = visual->handLook.Get()) look->SetActive(false);
            Card3dUIManager::SetHandLook(*visual, false);
        }
    p->cardsInHand.erase(p->cardsInHand.begin());
    // HandCards mirrors cardsInHand index by index, so both lose their front entry together. It
    // gets its own empty check because erasing begin() of an empty list is undefined.
    if (!GameState::HandCards.empty()) GameState::HandCards.erase(GameState::HandCards.begin());

    const size_t n = p->cardsInHand.size();
    // The last card left: the holding state ends, and the fan is set to 0 directly, since the
    // formula below would give -2.143 for n = 0.
    if (n == 0) {
        p->EndCardHand();
        SetFanAngle(*p, 0.0f);
        return;
    }
    // Each remaining card moves down one slot, so the card from slot 1 glides to slot 0. A card
    // without a slot stays where it is.
    for (size_t i = 0; i < n; ++i) {
        Card3dObject* card = p->cardsInHand[i].Get();
        engine::Transform* slot = i < p->cardHandSlots.size() ? p->cardHandSlots[i].Get() : nullptr;
        if (card && slot) card->LerpToTarget(slot, slot);
    }
    SetFanAngle(*p, engine::Clamp01(static_cast<float>(n) * kFanShare) * kFanSpan - kFanStep);
}

// Each card's data goes to the album before its object is destroyed, because the data is read from
// that object. With an empty hand this still sets DefaultState, so it is not a harmless call from
// another state.
void PlayerController::ReturnAllCardsToCollection() {
    PlayerController* p = Existing();
    if (!p) return;
    for (const engine::Ref<Card3dObject>& ref : p->cardsInHand) {
        Card3dObject* card = ref.Get();
        if (!card) continue;
        GameState::AddCardToAlbum(card->GetCardData(), 1);
        card->OnDestroyed();
    }
    p->EndCardHand();
    p->cardsInHand.clear();
    GameState::HandCards.clear();
    SetFanAngle(*p, 0.0f);
}

// Ends only the aim and the state; the card lists and the fan angle are left to the callers. The
// aimed slot is told that the aim is over, while the shelf is simply forgotten.
void PlayerController::EndCardHand() {
    if (CardShelfSlot* slot = aimedCardSlot.Forget()) slot->OnRaycastEnded();
    cardShelf.Forget();
    SetState(PlayerState::DefaultState);
    isHoldingCard = false;
}

// Passing true leaves displayTargetSlot as it was, so the slot has to be set separately. Passing
// false drops it, so a later card is not sent to an old slot.
void PlayerController::SetChoosingDisplayCard(bool isPuttingCardOnDisplay) {
    isChoosingDisplayCard = isPuttingCardOnDisplay;
    if (!isPuttingCardOnDisplay) displayTargetSlot.Reset();
}

// --- holding cards ------------------------------------------------------------------

void PlayerController::HandleHoldingCards() {
    engine::RaycastHit hit;
    CardShelfSlot* slot = nullptr;
    CardShelf* shelf = nullptr;
    const bool anyHit = CastAimRay(CardShelfMask(), interactDistance, hit) && hit.collider;
    if (anyHit) {
        engine::GameObject& g = hit.collider->gameObject();
        slot = g.GetComponent<CardShelfSlot>();
        // A slot wins over a shelf on the same object, so at most one of the two is set from here
        // on.
        if (!slot) shelf = g.GetComponent<CardShelf>();
    }

    if (slot) {
        // Hints, highlight and colour are touched only when the aim arrives at another slot, not
        // on each frame it rests there.
        if (auto r = aimedCardSlot.Track(slot); r.change == AimChange::New) {
            if (r.previous) r.previous->OnRaycastEnded();
            slot->OnRaycasted();
            // Slot and shelf are never remembered together; the shelf branch forgets the slot in
            // the same way. The clicks below rely on this to reach the target the hints were shown
            // for.
            cardShelf.Forget();
            ShowHint(A::PutCard);
            HideHint(A::TakeCard);
            if (slot->CanTakeCard()) ShowHint(A::TakeCard);
            SetCrosshairColor(kActiveColor);
        }
    } else if (shelf) {
        if (cardShelf.Track(shelf).change == AimChange::New) {
            if (CardShelfSlot* old = aimedCardSlot.Forget()) old->OnRaycastEnded();
            ShowHint(A::PutCard);
            HideHint(A::TakeCard);
            if (shelf->CanTakeCard()) ShowHint(A::TakeCard);
            SetCrosshairColor(kActiveColor);
        }
    } else if (anyHit || aimedCardSlot.IsRemembered() || cardShelf.IsRemembered()) {
        // A hit on anything else always clears; no hit only when something
        // was aimed at.
        HideHint(A::PutCard);
        HideHint(A::TakeCard);
        if (CardShelfSlot* old = aimedCardSlot.Forget()) old->OnRaycastEnded();
        cardShelf.Forget();
        SetCrosshairColor(kIdleColor);
    } else {
        SetCrosshairColor(kIdleColor);
    }

    // At most one action runs per frame, and putting a card comes before taking one when both
    // buttons are released together.
    if (InputManager::GetActionUp(A::PutCard)) {
        if (CardShelfSlot* s = aimedCardSlot.Get())
            s->PutHeldCard();
        else if (CardShelf* c = cardShelf.Get())
            c->OnMouseButtonUp();
    } else if (InputManager::GetActionUp(A::TakeCard)) {
        if (CardShelfSlot* s = aimedCardSlot.Get())
            s->TakeCardToHand();
        else if (CardShelf* c = cardShelf.Get())
            c->OnRightMouseButtonUp();
    } else if (InputManager::GetActionUp(A::OpenCardAlbum)) {
        OpenAlbum();
    }
}

// --- the album ----------------------------------------------------------------------

void PlayerController::OpenAlbum() {
    // The transition flag also blocks reopening while the album is still closing, just as
    // CloseAlbum refuses while it is still opening.
    if (isAlbumOpen || isAlbumTransition) return;
    isAlbumOpen = true;
    isAlbumTransition = true;
    // Remembers which paging and sorting keys are already down, so that letting go of one does not
    // turn a page in the album just opened.
    albumKeysHeldAtOpen_ = 0;
    for (A action : kAlbumReleaseActions)
        if (InputManager::GetActionHeld(action)) albumKeysHeldAtOpen_ |= AlbumActionBit(action);
    if (WalkerController* w = walker.Get()) w->isMovementLocked = true;
    if (LookCameraController* cam = lookCamera.Get()) cam->LockViewAroundCurrent();
    if (CardAlbum* a = album.Get()) a->OpenAlbum(albumHoldPoint.Get());
    // If the routine cannot start, nothing else would clear the flag, and both OpenAlbum and
    // CloseAlbum would refuse from then on.
    if (!StartRoutine(EndAlbumTransitionSoon())) isAlbumTransition = false;
    SetState(PlayerState::ViewAlbumState);
    GameHud::SetHudVisible(false);
    TutorialManager::SetPanelVisible(false);
    InputManager::HideMovementControls(true);
}

void PlayerController::CloseAlbum() {
    if (!isAlbumOpen || isAlbumTransition) return;
    isAlbumTransition = true;
    // Set before the album closes below, so a state entered during that call is not overwritten by
    // DefaultState.
    if (state != PlayerState::HoldingCardState) SetState(PlayerState::DefaultState);
    isAlbumOpen = false;
    if (WalkerController* w = walker.Get()) w->isMovementLocked = false;
    if (LookCameraController* cam = lookCamera.Get()) cam->ReleaseViewLock();
    // The hovered album card belongs to the album's pages.
    if (Card3dObject* hovered = hoveredAlbumCard.Forget()) hovered->OnRaycastEnded();
    if (CardAlbum* a = album.Get()) {
        a->CloseAlbum();
    } else {
        // Without an album nothing can hand over a card; the choice ends.
        SetChoosingDisplayCard(false);
        // The choice has to be ended first: EnterHoldingCardState would otherwise put a held card
        // into the waiting display slot.
        if (!cardsInHand.empty()) EnterHoldingCardState();
    }
    if (!StartRoutine(EndAlbumTransitionSoon())) isAlbumTransition = false;
    GameHud::SetHudVisible(true);
    TutorialManager::SetPanelVisible(true);
    InputManager::HideMovementControls(false);
}

// Shared by opening and closing. The two cannot overlap, as each refuses to begin while the flag
// is set.
engine::Routine PlayerController::EndAlbumTransitionSoon() {
    co_await engine::Wait(albumTransitionTime);
    isAlbumTransition = false;
}

void PlayerController::HandleAlbum() {
    // A key held since the album opened counts again once it has been let go.
    for (A action : kAlbumReleaseActions)
        if (!InputManager::GetActionHeld(action) && !InputManager::GetActionUp(action))
            albumKeysHeldAtOpen_ &= static_cast<uint8_t>(~AlbumActionBit(action));
    CardAlbum* a = album.Get();
    // True only with an album present, which is why the inspecting branch further down uses the
    // pointer without a test.
    const bool inspecting = a && a->isInspectingCard;

    if (inspecting) {
        // Forgetting the card makes it count as new when inspecting ends, so its highlight and
        // hints are set up again.
        hoveredAlbumCard.Forget();
    } else {
        engine::RaycastHit hit;
        Card3dObject* card = nullptr;
        if (CastAimRay(AlbumMask(), interactDistance, hit) && hit.collider)
            card = hit.collider->gameObject().GetComponent<Card3dObject>();
        switch (auto r = hoveredAlbumCard.Track(card); r.change) {
            case AimChange::New:
                if (r.previous) r.previous->OnRaycastEnded();
                card->OnRaycasted();
                if (a) a->OnCardHovered(card);
                ShowHint(A::TakeAlbumCard);
                ShowHint(A::TakeCard);
                SetCrosshairColor(kActiveColor);
                break;
            case AimChange::Lost:
                if (r.previous) r.previous->OnRaycastEnded();
                if (a) a->OnCardHoverEnded();
                HideHint(A::TakeAlbumCard);
                HideHint(A::TakeCard);
                SetCrosshairColor(kIdleColor);
                break;
            default: break;
        }
    }

    if (InputManager::GetActionDown(A::TakeAlbumCard) && !inspecting) {
        if (a) a->OnInspectPressed();
    } else if (InputManager::GetActionDown(A::InteractRight) && !inspecting) {
        if (a) a->TakeHoveredCardToHand();
    } else if (InputManager::GetActionDown(A::CloseCardAlbum)) {
        // One press steps back one level: it ends the inspection, else closes the sort panel, else
        // closes the album. Without an album it goes straight to CloseAlbum, so the player is not
        // stuck in this state.
        if (inspecting)
            a->OnInspectPressed();
        else if (!a || !a->IsSortPanelOpen())
            CloseAlbum();
        else
            a->ToggleSortPanel();
    } else if (!a) {
        return;
    } else if (AlbumActionReleased(A::FlipNextPage)) {
        a->RequestNextPage();
    } else if (AlbumActionReleased(A::FlipPreviousPage)) {
        a->RequestPreviousPage();
    } else if (AlbumActionReleased(A::FlipPreviousPage10)) {
        a->RequestPreviousTenPages();
    } else if (AlbumActionReleased(A::FlipNextPage10)) {
        a->RequestNextTenPages();
    } else if (AlbumActionReleased(A::SortAlbum)) {
        a->ToggleSortPanel();
    }
}


// On the frame a key held since opening is released, its bit is still set, because HandleAlbum
// clears it only when the key is neither held nor just released. That release is ignored; the bit
// goes on the next frame and the next tap counts.
bool PlayerController::AlbumActionReleased(A action) {
    return InputManager::GetActionUp(action) && (albumKeysHeldAtOpen_ & AlbumActionBit(action)) == 0;
}
