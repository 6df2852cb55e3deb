#pragma once
// ScreenCanvasManager: holds the two on-screen counter buttons, Done
// (forwarded to the manned counter's OnPressSpaceBar) and remove-change
// (its OnCashButtonCancel). Both are hidden when a game starts; the counter
// shows Done for the change step of a cash payment and remove-change while
// pieces handed through the cash buttons can be taken back.
#include "core/NewSingleton.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

class ScreenCanvasManager : public NewSingleton<ScreenCanvasManager> {
    ENGINE_COMPONENT(ScreenCanvasManager)

    engine::Ref<engine::Button> spaceBarBtn;
    engine::Ref<engine::Button> removeChangeBtn;

    void Start() override;

    // Nothing without a manager in the scene.
    static void SetDoneButtonVisible(bool isVisible);
    static void SetRemoveChangeButtonVisible(bool isVisible);
    static ScreenCanvasManager* Existing();
};
