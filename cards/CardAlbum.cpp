// The album's life: creation, opening and closing, the ready delay, the
// per-frame request handling and following the camera. Pages, sorting and
// flips are in CardAlbumPages.cpp; hovering, inspecting and taking cards in
// CardAlbumCards.cpp.
#include "cards/CardAlbum.h"

#include <algorithm>

#include "cards/Card3dObject.h"
#include "cards/CardAlbumOverlay.h"
#include "cards/CardAlbumPage.h"
#include "cards/PackValuePanel.h"
#include "core/AudioLoader.h"
#include "core/GameState.h"
#include "core/ImageFader.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "player/LookCameraController.h"
#include "player/PlayerController.h"

namespace {

constexpr const char* kOpenClip = "AlbumOpen";
constexpr const char* kCloseClip = "AlbumClose";

}  // namespace

// --- creation --------------------------------------------------------------------

void CardAlbum::Awake() {
    if (engine::GameObject* root = rootObject.Get()) root->SetActive(false);
    for (int i = 0; i < 3; ++i)
        if (CardAlbumPage* page = Page(i)) page->SetTrigger("CloseBinder");
    if (CardAlbumPage* next = Page(1)) next->SetVisible(false);
    if (CardAlbumPage* previous = Page(2)) previous->SetVisible(false);
    currentPage = 1;
    RestartReadyDelay(TransitionTime());
    transform().set_position(engine::Vector3(kParkedCoordinate, kParkedCoordinate, kParkedCoordinate));
}

// The player's setting times opening, closing and tracking alike; 0.6 seconds stands in while
// there is no player.
float CardAlbum::TransitionTime() const {
    if (const PlayerController* player = PlayerController::Existing()) return player->albumTransitionTime;
    return 0.6f;
}

// --- the ready delay -------------------------------------------------------------

void CardAlbum::RestartReadyDelay(float delayTime) {
    // The running delay is stopped first; otherwise an older, shorter one could set isReady in the
    // middle of a newer transition.
    if (readyRoutine) StopRoutine(readyRoutine);
    readyRoutine = StartRoutine(ReadyDelay(delayTime));
}

// Takes the pickable cards away while the pages move. Flips and panels are allowed again after
// delayTime, and the cards return 0.1 seconds later.
engine::Routine CardAlbum::ReadyDelay(float delayTime) {
    HideCardObjects();
    isReady = false;
    co_await engine::Wait(delayTime);
    isReady = true;
    co_await engine::Wait(0.1);
    RelinkCardObjects();
}

void CardAlbum::HideCardObjects() {
    for (const engine::Ref<Card3dObject>& ref : cardObjects)
        if (Card3dObject* card = ref.Get()) card->gameObject().SetActive(false);
}

// Pairs card object i with slot i of the page in view. A card object beyond the page's slots, or
// one whose slot is empty of a visual, is unlinked and switched off.
void CardAlbum::RelinkCardObjects() {
    const CardAlbumPage* page = Page(0);
    for (size_t i = 0; i < cardObjects.size(); ++i) {
        Card3dObject* card = cardObjects[i].Get();
        if (!card) continue;
        Card3dUI* visual = page && i < page->slots.size() ? page->slots[i].Get() : nullptr;
        card->SetCard3dUI(visual);
        if (!visual) {
            card->gameObject().SetActive(false);
            continue;
        }
        const engine::Transform& from = visual->transform();
        // The pose is copied once, not followed, so this has to run again whenever the page or the
        // album has moved.
        card->transform().SetPositionAndRotation(from.position(), from.rotation());
        // An empty slot has no pickable card.
        card->gameObject().SetActive(visual->gameObject().activeInHierarchy());
    }
}

// --- opening and closing ---------------------------------------------------------

void CardAlbum::OpenAlbum(engine::Transform* targetFollowPos) {
    // Cards in the hand go back to the collection before the pages are refreshed, which is why a
    // new sort is asked for. The re-open at the end of Resort skips this and leaves the hand
    // alone.
    if (!isResorting && PlayerController::GetFirstCardInHand()) {
        ClearInspection();
        PlayerController::ReturnAllCardsToCollection();
        needsSort = true;
    }
    // Only a request: the next Update turns it into the open state through HandleOpenRequest,
    // while the movement starts here.
    openRequested = true;
    isFollowing = true;
    isTracking = true;
    StartRoutine(TrackingEnd());
    followPoint = targetFollowPos;
    if (engine::Transform* point = followPoint.Get()) {
        followPosition = point->position();
        followRotation = point->rotation();
        // Jumps straight to the follow point, since easing from the far parked position would
        // sweep the album through the scene.
        transform().SetPositionAndRotation(followPosition, followRotation);
    }
    if (engine::Animation* clip = rootAnimation.Get()) clip->Play(kOpenClip);
    if (engine::GameObject* root = rootObject.Get()) root->SetActive(true);
    RestartReadyDelay(TransitionTime());
    AudioLoader::PlaySfx("SFX_AlbumOpen", 0.6f, 1.0f);
    AudioLoader::PlaySfx("SFX_WhipSoft", 0.6f, 1.0f);
}

// Clears cards, hover and panels first, then records the starting pose for FollowCamera and asks
// Update for the close. The object itself is parked later by CloseEnd.
void CardAlbum::CloseAlbum() {
    CloseAlbumCards();
    if (Card3dObject* hovered = hoveredCard.Get()) hovered->OnRaycastEnded();
    ForgetHover();
    CardAlbumOverlay* screen = overlay.Get();
    if (screen && screen->IsSortPanelOpen()) screen->CloseSortPanel();
    const engine::Transform* point = followPoint.Get();
    // The gap between follow point and album at this moment. FollowCamera subtracts it from the
    // moving point: with the point at x = 1.0 and the album at 0.9 the offset is 0.1, so a point
    // moving to 1.5 takes the album to 1.4.
    closeOffset = (point ? point->position() : followPosition) - transform().position();
    closeStartRotation = transform().rotation();
    isTracking = true;
    isClosing = true;
    closeBlend = 0.0f;
    closeRequested = true;
    if (engine::Animation* clip = rootAnimation.Get()) clip->Play(kCloseClip);
    StartRoutine(TrackingEnd());
    StartRoutine(CloseEnd());
    // If the album was open, HandleCloseRequest soon replaces this delay with its own of 0.5
    // seconds.
    RestartReadyDelay(TransitionTime() + 0.1f);
    if (PackValuePanel* panel = valuePanel.Get()) panel->HideCardValue();
    if (screen) {
        screen->CloseScreen();
        screen->HideCardTexts();
    }
    if (ImageFader* fader = backgroundFader.Get()) fader->FadeOut(12.0f, 0.0f);
    AudioLoader::PlaySfx("SFX_AlbumOpen", 0.6f, 1.0f);
}

engine::Routine CardAlbum::TrackingEnd() {
    // Ends tracking 0.1 seconds before the transition does, so 0.6 gives 0.5. The lower bound
    // keeps a very short transition from giving a negative wait.
    co_await engine::Wait(std::max(0.0f, TransitionTime() - 0.1f));
    isTracking = false;
}

engine::Routine CardAlbum::CloseEnd() {
    co_await engine::Wait(TransitionTime());
    // A re-open within the closing time keeps the album up.
    if (!isClosing) co_return;
    // Following stops before the album is parked, or FollowCamera would pull it back towards the
    // camera.
    isFollowing = false;
    transform().set_position(engine::Vector3(kParkedCoordinate, kParkedCoordinate, kParkedCoordinate));
    isClosing = false;
    // An open request not yet handled by Update keeps the root on, so a quick re-open does not
    // lose its visuals.
    if (!openRequested && !isOpen)
        if (engine::GameObject* root = rootObject.Get()) root->SetActive(false);
}

engine::Routine CardAlbum::ShowSidePages() {
    co_await engine::Wait(0.5);
    // The album may have been closed during the wait, and the side pages must then stay hidden.
    if (!isOpen) co_return;
    if (CardAlbumPage* next = Page(1)) next->SetVisible(true);
    if (CardAlbumPage* previous = Page(2)) previous->SetVisible(true);
}

// --- the per-frame update ----------------------------------------------------------

void CardAlbum::Update() {
    InspectionTilt();
    // Opening is handled before closing, so when both are asked of a closed album in one frame it
    // opens and closes again within this call.
    if (openRequested && !isOpen) HandleOpenRequest();
    if (isOpen && closeRequested) HandleCloseRequest();
    if (isOpen && !isReady) {
        // Flips asked for before the album is ready are dropped, not saved up for later.
        nextPageRequested = previousPageRequested = nextTenRequested = previousTenRequested = false;
    } else if (isOpen) {
        HandleFlips();
    }
    // Requests live for one Update. A close asked of an album that is not open ends here without
    // effect.
    openRequested = closeRequested = false;
    nextPageRequested = previousPageRequested = nextTenRequested = previousTenRequested = false;
}

void CardAlbum::LateUpdate() { FollowCamera(); }

void CardAlbum::HandleOpenRequest() {
    if (engine::GameObject* root = rootObject.Get()) root->SetActive(true);
    openRequested = false;
    isOpen = true;
    // An opening within the closing time cancels the close's parking.
    isClosing = false;
    TriggerBinders("OpenBinder");
    if (CardAlbumPage* page = Page(0)) page->SetTrigger("OpenBinder");
    if (CardAlbumPage* next = Page(1)) next->SetTrigger("SetHideNextIdle");
    if (CardAlbumPage* previous = Page(2)) previous->SetTrigger("SetHidePreviousIdle");
    StartRoutine(ShowSidePages());
    // Replaces the delay begun in OpenAlbum, so with a 0.6 second transition the album is ready
    // about 0.9 seconds after this point.
    RestartReadyDelay(TransitionTime() + 0.3f);
    ShowCounters();
    // Read before the refresh, because it may change the order and set needsSort.
    ReadStoredSortMethod();
    RefreshPages(false);
    const bool ownsGhost = GameState::CountCollectedCards(CardExpansion::Ghost, false) > 0 ||
                           GameState::CountCollectedCards(CardExpansion::Ghost, true) > 0;
    if (!GameState::GhostInfoSeen && ownsGhost)
        if (CardAlbumOverlay* screen = overlay.Get()) screen->OpenInfoPanel();
}

void CardAlbum::ShowCounters() {
    const int n = CardTotal();
    pageCount = AlbumPageCount(n);
    // The count may have shrunk since the last opening: page 12 of an album now 9 pages long
    // becomes 9. std::clamp needs an upper bound of at least 1 here, so AlbumPageCount must not
    // return 0.
    currentPage = std::clamp(currentPage, 1, pageCount);
    const bool ghost = expansion == CardExpansion::Ghost;
    int collected = GameState::CountCollectedCards(expansion, false);
    float value = GameState::GetAlbumValue(expansion, false);
    // The ghost expansion is kept as two collections, told apart by the flag, and the counters
    // show their sum.
    if (ghost) {
        collected += GameState::CountCollectedCards(expansion, true);
        value += GameState::GetAlbumValue(expansion, true);
    }
    CardAlbumOverlay* screen = overlay.Get();
    if (!screen) return;
    screen->pageCount = pageCount;
    screen->cardTotal = n;
    screen->SetPage(currentPage);
    screen->SetCollected(collected, static_cast<int>(expansion));
    screen->SetTotalValue(value);
    screen->Show();
}

void CardAlbum::ReadStoredSortMethod() {
    const int e = static_cast<int>(expansion);
    std::vector<int>& stored = GameState::AlbumSortMethods;
    if (e < 0 || e >= static_cast<int>(stored.size())) {
        engine::Log::Error("CardAlbum: no stored sort method for expansion " + std::to_string(e) + " (" +
                           std::to_string(stored.size()) + " kept); sorting by price");
        sortMethod = AlbumSortMethod::Price;
        return;
    }
    // A reference, so that the repair below also corrects the stored entry and the warning does
    // not come back at the next opening.
    int& value = stored[static_cast<size_t>(e)];
    if (!IsAlbumSortMethod(value)) {
        engine::Log::Warning("CardAlbum: stored sort method " + std::to_string(value) + " of expansion " +
                             std::to_string(e) + " is not an order; sorting by price");
        value = static_cast<int>(AlbumSortMethod::Price);
        needsSort = true;
    }
    // The pages are still arranged by the previous method, so a different stored one needs a new
    // sort.
    if (static_cast<int>(sortMethod) != value) needsSort = true;
    sortMethod = static_cast<AlbumSortMethod>(value);
}

void CardAlbum::HandleCloseRequest() {
    isOpen = false;
    PlayBinders("CollectionBookClose");
    if (CardAlbumPage* page = Page(0)) page->PlayState("BinderClose");
    if (CardAlbumPage* next = Page(1)) {
        next->SetTrigger("SetHideNextIdle");
        next->SetVisible(false);
    }
    if (CardAlbumPage* previous = Page(2)) {
        previous->SetTrigger("SetHidePreviousIdle");
        previous->SetVisible(false);
    }
    closeRequested = false;
    RestartReadyDelay(0.5f);
    AudioLoader::PlaySfx("SFX_AlbumFlip", 0.6f, 1.0f);
}

void CardAlbum::TriggerBinders(const char* trigger) {
    if (engine::Animator* a = binderAnimator1.Get()) a->SetTrigger(trigger);
    if (engine::Animator* a = binderAnimator2.Get()) a->SetTrigger(trigger);
}

void CardAlbum::PlayBinders(const char* state) {
    if (engine::Animator* a = binderAnimator1.Get()) a->Play(state);
    if (engine::Animator* a = binderAnimator2.Get()) a->Play(state);
}

// --- following the camera ----------------------------------------------------------

void CardAlbum::FollowCamera() {
    engine::Transform* point = followPoint.Get();
    if (isTracking && point) {
        followPosition = point->position();
        followRotation = point->rotation();
        // While the album opens, the view is locked again each frame around where the camera now
        // points; a closing album leaves the camera free.
        if (!isClosing)
            if (PlayerController* player = PlayerController::Existing())
                if (LookCameraController* look = player->lookCamera.Get()) look->LockViewAroundCurrent();
    }
    if (!isFollowing) return;
    const float dt = engine::Time::deltaTime();
    engine::Transform& t = transform();
    if (isClosing) {
        const float duration = TransitionTime();
        // With a 0.6 second transition and 0.02 second frames the blend grows by 0.033 and is full
        // after about 30 frames. A zero duration goes straight to 1 instead of dividing by zero.
        closeBlend = std::min(1.0f, closeBlend + (duration > 0.0f ? dt / duration : 1.0f));
        const engine::Vector3 anchor = point ? point->position() : followPosition;
        const engine::Quaternion to = point ? point->rotation() : followRotation;
        t.SetPositionAndRotation(anchor - closeOffset, engine::Slerp(closeStartRotation, to, closeBlend));
        return;
    }
    // Covers a share of the remaining way, about 8 percent in a 60th of a second. Frames of 0.2
    // seconds or longer reach the target at once, and the clamp prevents overshooting it.
    const float step = engine::Clamp01(5.0f * dt);
    t.SetPositionAndRotation(engine::Lerp(t.position(), followPosition, step),
                             engine::Slerp(t.rotation(), followRotation, step));
}

// --- helpers -------------------------------------------------------------------------

CardAlbumPage* CardAlbum::Page(int binderIndex) const {
    // Null for an index out of range, so callers handle a missing page and an unset one with the
    // same check.
    if (binderIndex < 0 || binderIndex >= static_cast<int>(pages.size())) return nullptr;
    return pages[static_cast<size_t>(binderIndex)].Get();
}

bool CardAlbum::CanUsePanels() const { return isReady && !isInspectingCard && !isReturningCard; }

bool CardAlbum::IsSortPanelOpen() const {
    const CardAlbumOverlay* screen = overlay.Get();
    return screen && screen->IsSortPanelOpen();
}

void CardAlbum::ToggleSortPanel() {
    if (!CanUsePanels()) return;
    if (CardAlbumOverlay* screen = overlay.Get())
        screen->ToggleSortPanel(static_cast<int>(sortMethod), static_cast<int>(expansion));
}

void CardAlbum::OpenExpansionPanel() {
    if (!CanUsePanels()) return;
    if (CardAlbumOverlay* screen = overlay.Get()) screen->ToggleExpansionPanel(static_cast<int>(expansion));
}

void CardAlbum::SetSortMethod(int sortingMethodIndex) {
    if (!IsAlbumSortMethod(sortingMethodIndex)) {
        engine::Log::Warning("CardAlbum: sort method " + std::to_string(sortingMethodIndex) +
                             " is not an order; the album keeps its order");
        return;
    }
    // Set here because the new method is stored below: at the re-open ReadStoredSortMethod finds
    // both equal and would not ask for a sort.
    needsSort = true;
    AudioLoader::PlayConfirmSound();
    sortMethod = static_cast<AlbumSortMethod>(sortingMethodIndex);
    const size_t e = static_cast<size_t>(expansion);
    if (e < GameState::AlbumSortMethods.size()) GameState::AlbumSortMethods[e] = sortingMethodIndex;
    StartRoutine(Resort());
}

void CardAlbum::SetExpansion(int expansionIndex) {
    if (expansionIndex < 0 || expansionIndex >= kCollectionExpansionCount) {
        engine::Log::Warning("CardAlbum: expansion " + std::to_string(expansionIndex) +
                             " has no collection; the album stays on its expansion");
        return;
    }
    needsSort = true;
    AudioLoader::PlayConfirmSound();
    expansion = static_cast<CardExpansion>(expansionIndex);
    // The order in use carries over and is stored for the chosen expansion.
    const size_t e = static_cast<size_t>(expansionIndex);
    // Without this the re-open would read the chosen expansion's older order and replace the one
    // in use.
    if (e < GameState::AlbumSortMethods.size()) GameState::AlbumSortMethods[e] = static_cast<int>(sortMethod);
    StartRoutine(Resort());
}

// Closes the album, rebuilds the pages while it is away, and opens it again at the same follow
// point. That point is held as a plain pointer across both waits, so its transform must outlive
// them.
engine::Routine CardAlbum::Resort() {
    isResorting = true;
    engine::Transform* point = followPoint.Get();
    CloseAlbum();
    // Gives Update time to handle the close, since an open request is ignored while isOpen is
    // still true.
    co_await engine::Wait(0.6);
    RefreshPages(true);
    co_await engine::Wait(0.05);
    OpenAlbum(point);
    // Cleared after OpenAlbum, which reads the flag to decide whether cards in the hand go back.
    isResorting = false;
}
