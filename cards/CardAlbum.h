#pragma once
// CardAlbum: the binder of owned cards the player leafs through.
//
// The player's side: the album opens following the player's hold point,
// inspects the album card the player hovers, hands copies of owned cards
// to the player's hand (one owned copy leaves the collection per card) and,
// as it closes, hands over the inspected card when the hand has room.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}
class Card3dObject;

class CardAlbum : public engine::Component {
    ENGINE_COMPONENT(CardAlbum)

    // Opens the album following the given point.
    void OpenAlbum(engine::Transform* followPoint);
    // Closes it. An inspected card goes into the hand when there is room and
    // the player then holds cards; otherwise the choice of a display card
    // ends, and with cards in hand the player holds them.
    void CloseAlbum();
    // Not inspecting: inspects the card the player hovers (nothing without
    // one). Inspecting: stops.
    void OnInspectPressed();
    // A full hand refuses with HandFull; otherwise one owned copy of the
    // hovered card leaves the collection into the hand.
    void TakeHoveredCardToHand();
    void RequestNextPage() { TurnPages(1); }
    void RequestPreviousPage() { TurnPages(-1); }
    void RequestNextTenPages() { TurnPages(10); }
    void RequestPreviousTenPages() { TurnPages(-10); }
    void ToggleSortPanel() { isSortPanelOpen = !isSortPanelOpen; }
    bool IsSortPanelOpen() const { return isSortPanelOpen; }

    bool isOpen = false;
    bool isInspectingCard = false;
    bool isSortPanelOpen = false;
    int currentPage = 0;
    engine::Ref<engine::Transform> followTarget;
    engine::Ref<Card3dObject> inspectedCard;

private:
    void TurnPages(int delta) {
        currentPage += delta;
        if (currentPage < 0) currentPage = 0;
    }
    // One owned copy of the card leaves the collection and joins the hand;
    // false when none is owned or no card object could be made.
    static bool TakeCopyToHand(const Card3dObject& albumCard);
};
