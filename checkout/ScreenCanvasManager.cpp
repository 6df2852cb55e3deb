/*
 * Links the two counter buttons to the player and lets other code show or hide them through static
 * calls. Start wires and hides both; the setters find the manager through Existing.
 */
#include "checkout/ScreenCanvasManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "player/PlayerController.h"

void ScreenCanvasManager::Start() {
    if (engine::Button* done = spaceBarBtn.Get()) {
        // The player is looked up at each press, not at Start, so the press reaches whichever
        // player exists then, or none.
        done->onClick.AddListener([] {
            if (PlayerController* player = PlayerController::Existing()) player->OnDoneCounterEvent();
        });
        done->gameObject().SetActive(false);
    }
    if (engine::Button* remove = removeChangeBtn.Get()) {
        remove->onClick.AddListener([] {
            if (PlayerController* player = PlayerController::Existing()) player->OnRemoveChangeEvent();
        });
        remove->gameObject().SetActive(false);
    }
}

// Null when the search finds nothing. Only a hit is cached, so a later call searches again.
ScreenCanvasManager* ScreenCanvasManager::Existing() {
    if (ScreenCanvasManager* cached = InstanceClone().Get()) return cached;
    ScreenCanvasManager* found = engine::FindObjectOfType<ScreenCanvasManager>();
    if (found) InstanceClone() = found;
    return found;
}

void ScreenCanvasManager::SetDoneButtonVisible(bool isVisible) {
    if (ScreenCanvasManager* m = Existing())
        if (engine::Button* b = m->spaceBarBtn.Get()) b->gameObject().SetActive(isVisible);
}

void ScreenCanvasManager::SetRemoveChangeButtonVisible(bool isVisible) {
    if (ScreenCanvasManager* m = Existing())
        if (engine::Button* b = m->removeChangeBtn.Get()) b->gameObject().SetActive(isVisible);
}
