#include "phone_ui/GameHud.h"

void GameHud::SetHudVisible(bool isVisible) {
    if (GameHud* hud = Instance()) hud->isHudVisible = isVisible;
}

void GameHud::ShowNextDayPrompt() {
    if (GameHud* hud = Instance()) hud->isNextDayPromptShown = true;
}

void GameHud::HideNextDayPrompt() {
    if (GameHud* hud = Instance()) hud->isNextDayPromptShown = false;
}
