#pragma once
// CardAlbum: the binder of owned cards the player leafs through.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

class CardAlbum : public engine::Component {
    ENGINE_COMPONENT(CardAlbum)

    // Opens the album following the given point.
    void OpenAlbum(engine::Transform* followPoint);
    void CloseAlbum();
    void OnInspectPressed() { isInspectingCard = !isInspectingCard; }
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

private:
    void TurnPages(int delta) {
        currentPage += delta;
        if (currentPage < 0) currentPage = 0;
    }
};
