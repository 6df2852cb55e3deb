#pragma once
// CardAlbum: the binder in which the player leafs through one collection
// expansion at a time, twelve cards to a page.
//
// The collection is the owned-copy counts of the game-state store; the album
// only shows them, in one of seven orders chosen per expansion and kept in
// GameState::AlbumSortMethods. Three page objects (current, next, previous)
// flip with animations; twelve pickable card objects lie over the current
// page's visuals.
//
// Timing: a ready delay restarted by every opening, closing and flip hides
// the card objects; once it runs out the album is ready (flips and panels
// are accepted again) and 0.1 s later the card objects take the current
// page's visuals. Flip requests that arrive while not ready are dropped, not
// queued. The per-frame update handles the open, close and flip requests set
// since the last frame, in that order.
//
// Card handling (CardAlbumCards.cpp): the player's aim reports hovering;
// the album inspects the hovered card on one reused object (heldCard) in
// front of the camera, puts it back, or takes copies into the hand, each
// copy on a new card object of its own. A card leaves the collection only
// into the hand.
//
// Expansions: only the six collection expansions (Velloran 0 .. Pawtrade 5)
// can be chosen; sort methods 0..6. Anything else is refused with a log line.
#include <vector>

#include "cards/AlbumSortMethod.h"
#include "cards/CardData.h"
#include "cards/CardValueLists.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {
class Animation;
class Animator;
class GameObject;
class Transform;
}  // namespace engine
class Card3dObject;
class CardAlbumOverlay;
class CardAlbumPage;
class FloatingPricePopup;
class ImageFader;
class PackValuePanel;

class CardAlbum : public engine::Component {
    ENGINE_COMPONENT(CardAlbum)

    static constexpr int kCardsPerPage = 12;
    static constexpr int kCollectionExpansionCount = 6;

    // --- called by the player controller --------------------------------------
    void OpenAlbum(engine::Transform* targetFollowPos);
    void CloseAlbum();
    void RequestNextPage();
    void RequestPreviousPage();
    void RequestNextTenPages();
    void RequestPreviousTenPages();
    void ToggleSortPanel();
    void OpenExpansionPanel();
    bool IsSortPanelOpen() const;

    // --- called by the overlay ---------------------------------------------------
    // Both refuse values outside the sort methods (0..6) or the collection
    // expansions (0..5) with a log line.
    void SetSortMethod(int sortingMethodIndex);
    void SetExpansion(int expansionIndex);

    // --- cards (CardAlbumCards.cpp) -------------------------------------------
    // The player's aim found (lost) a card object of the album.
    void OnCardHovered(Card3dObject* interactableCard);
    void OnCardHoverEnded();
    void OnInspectPressed();
    void InspectHoveredCard();
    void ReturnInspectedCard();
    // The held card's flight back ended.
    void OnCardReturned();
    void TakeHoveredCardToHand();

    // --- pages (CardAlbumPages.cpp) -----------------------------------------------
    void RefreshPages(bool backToFirstPage);
    void FillPage(int binderIndex, int pageIndex);
    // Puts each page at the anchor of its role.
    void LayoutPages();
    // Card object i takes visual i of the current page, its pose and whether
    // it is shown (an empty slot has no pickable card).
    void RelinkCardObjects();
    // Rebuilds sortedIndexes for the current expansion and sort method.
    void RebuildSortedIndexes();
    // Cards of the shown expansion (both halves for Ghost).
    int CardTotal() const;
    // Monsters and variants of the shown expansion.
    int MonsterCount() const;
    int VariantCount() const;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    // --- scene data -----------------------------------------------------------------
    engine::Ref<engine::Animator> binderAnimator1;
    engine::Ref<engine::Animator> binderAnimator2;
    std::vector<engine::Ref<CardAlbumPage>> pages;  // current, next, previous
    // Where a page lies in each role (current, next, previous) when the pages
    // have no animators; a page moves to its anchor whenever the roles turn.
    // Without anchors the page animators place the pages.
    std::vector<engine::Ref<engine::Transform>> pageAnchors;
    engine::Ref<engine::Animation> rootAnimation;
    engine::Ref<engine::GameObject> rootObject;  // the model; off while parked
    engine::Ref<engine::Transform> returnPoint;
    std::vector<engine::Ref<Card3dObject>> cardObjects;
    engine::Ref<CardAlbumOverlay> overlay;
    engine::Ref<ImageFader> backgroundFader;
    engine::Ref<PackValuePanel> valuePanel;      // the inspected card's market price
    engine::Ref<FloatingPricePopup> pricePopup;  // the hovered card's market price

    // --- state ----------------------------------------------------------------------
    bool openRequested = false;
    bool closeRequested = false;
    bool nextPageRequested = false;
    bool previousPageRequested = false;
    bool nextTenRequested = false;
    bool previousTenRequested = false;
    bool isReady = true;
    bool isOpen = false;
    bool needsSort = true;
    int currentPage = 1;
    int pageCount = 1;
    int hoveredIndex = -1;
    CardExpansion expansion = CardExpansion::Velloran;
    engine::Ref<engine::Transform> followPoint;
    engine::Vector3 followPosition = engine::Vector3Zero();
    engine::Vector3 closeOffset = engine::Vector3Zero();
    engine::Quaternion closeStartRotation = engine::QuaternionIdentity();
    engine::Quaternion followRotation = engine::QuaternionIdentity();
    float closeBlend = 0.0f;
    bool isFollowing = false;
    bool isTracking = false;
    bool isClosing = false;
    bool isResorting = false;
    engine::RoutineHandle readyRoutine;
    std::vector<int> sortedIndexes;
    std::vector<int> sortKeys;
    AlbumSortMethod sortMethod = AlbumSortMethod::Price;
    bool isInspectingCard = false;
    bool isReturningCard = false;
    engine::Ref<Card3dObject> hoveredCard;
    engine::Ref<Card3dObject> inspectedPageCard;
    engine::Ref<Card3dObject> heldCard;

    static constexpr float kParkedCoordinate = -100000.0f;

private:
    float TransitionTime() const;
    void RestartReadyDelay(float delayTime);
    engine::Routine ReadyDelay(float delayTime);
    engine::Routine TrackingEnd();
    engine::Routine CloseEnd();
    engine::Routine ShowSidePages();
    engine::Routine FillPageLater(int binderIndex, int pageIndex, float delay);
    engine::Routine Resort();
    void HideCardObjects();
    void HandleOpenRequest();
    void HandleCloseRequest();
    void HandleFlips();
    void FlipNext(int pages);
    void FlipPrevious(int pages);
    void ShowCounters();
    void ReadStoredSortMethod();
    void FollowCamera();
    void InspectionTilt();
    void TriggerBinders(const char* trigger);
    void PlayBinders(const char* state);
    CardAlbumPage* Page(int binderIndex) const;
    void RotatePagesLeft();
    void RotatePagesRight();
    bool CanUsePanels() const;
    // Album index j -> the card and its owned copies.
    CardData AlbumCard(int albumIndex, int* count) const;
    // The card part of closing: an inspected card goes into the hand.
    void CloseAlbumCards();
    void ClearInspection();
    // Forgets the hovered card and hides its price.
    void ForgetHover();

    AlbumSortBuffers sortBuffers_;
    CardValueLists lists_;
};
