#pragma once
// GameHud: the money, day, level and clock overlay and its prompts.
#include "core/NewSingleton.h"
#include "engine/core/GameObject.h"

namespace engine {
class Image;
}

class GameHud : public NewSingleton<GameHud> {
    ENGINE_COMPONENT(GameHud)

    // Fades the whole HUD in or out.
    static void SetHudVisible(bool isVisible);
    // The "Press XXX to start next day" prompt.
    static void ShowNextDayPrompt();
    static void HideNextDayPrompt();

    engine::Ref<engine::GameObject> sprayGauge;  // shown while the player sprays
    engine::Ref<engine::Image> sprayGaugeFill;   // fill amount = the can's content

    bool isHudVisible = true;
    bool isNextDayPromptShown = false;
};
