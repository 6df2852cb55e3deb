/*
 * Passes hover and interact from a clicked model on to its worker or shopper, and gives the player
 * back control and HUD after a talk.
 */
#include "agents/CharacterInteractProxy.h"

#include "agents/Employee.h"
#include "agents/Shopper.h"
#include "phone_ui/GameHud.h"
#include "phone_ui/TutorialManager.h"
#include "player/PlayerController.h"
#include "player/WalkerController.h"

void CharacterInteractProxy::OnHoverEnter() {
    if (Employee* w = worker.Get()) w->OnHoverEnter();
}

void CharacterInteractProxy::OnHoverExit() {
    if (Employee* w = worker.Get()) w->OnHoverExit();
}

// The worker is asked first, so a shopper is reached only when no worker is set.
void CharacterInteractProxy::Interact() {
    if (Employee* w = worker.Get()) {
        w->StartInteraction();
    } else if (Shopper* s = shopper.Get()) {
        s->StartTradeInteraction();
    }
}

// Only the player steps need a player; the HUD parts come back without one too.
void ReleasePlayerAfterCharacterTalk() {
    if (PlayerController* player = PlayerController::Existing()) {
        player->EndWorkerInteraction();
        player->ClearLookTarget();
        if (WalkerController* walker = player->walker.Get()) walker->isMovementLocked = false;
        player->UnlockAfterScreen();
    }
    GameHud::ShowShortcutButtons();
    GameHud::ShowNextDayPrompt();
    TutorialManager::SetPanelVisible(true);
}
