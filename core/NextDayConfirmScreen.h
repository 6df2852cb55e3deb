#pragma once
// NextDayConfirmScreen: a stand-alone question "go to the next day although
// a customer still queues?". Nothing in the game opens it; a scene may.
//
// Opening plays the open-screen sound, locks walking and the player
// (PlayerController::LockForScreen), opens and hides the touch controls.
// Accepting (StartOkEvent) listens for NewDayStartedEvent, clears the ready
// flag, starts the next day (PlayerController::StartNextDay), plays the
// confirm sound and closes: the next-day sequence and the day report then
// own the player, so the player stays locked. Cancelling (StartNoEvent)
// plays the cancel sound, closes, shows the touch controls and releases
// walking and the player. Any other way the screen closes (its close
// button, the back action) releases the player as cancelling does, so it
// is never left locked with nothing on screen.
//
// Ready flag: true from construction, false from an accepted question until
// the next NewDayStartedEvent.
#include "core/GameEvents.h"
#include "core/UIScreen.h"

namespace engine {
class Button;
}  // namespace engine

class NextDayConfirmScreen : public UIScreen {
    ENGINE_COMPONENT(NextDayConfirmScreen)

    engine::Ref<engine::Button> confirmBtn;  // StartOkEvent
    engine::Ref<engine::Button> cancelBtn;   // StartNoEvent

    bool IsReady() const { return ready_; }

    void Start() override;
    void Open() override;
    void Close() override;

    // The buttons' actions.
    void StartOkEvent();
    void StartNoEvent();

private:
    void OnNewDayStarted(const NewDayStartedEvent& evt);

    bool ready_ = true;
    bool accepting_ = false;  // the accept button is closing the screen
    bool wired_ = false;
};

// Builds the screen (hidden: the question and two buttons) under a canvas.
NextDayConfirmScreen* BuildNextDayConfirmScreen(engine::Transform* canvas);
