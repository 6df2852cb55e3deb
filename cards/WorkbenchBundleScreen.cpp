#include "cards/WorkbenchBundleScreen.h"

#include "phone_ui/GameHud.h"
#include "phone_ui/TutorialManager.h"

void WorkbenchBundleScreen::OpenScreen(Workbench* interactableWorkbench) {
    (void)interactableWorkbench;
    WorkbenchBundleScreen* screen = Instance();
    if (!screen) return;
    screen->isShown = true;
    TutorialManager::SetPanelVisible(false);
    GameHud::SetHudVisible(false);
}

void WorkbenchBundleScreen::CloseScreen(bool playSound) {
    (void)playSound;
    WorkbenchBundleScreen* screen = Instance();
    if (!screen || screen->isBundling) return;
    screen->isShown = false;
    GameHud::SetHudVisible(true);
    TutorialManager::SetPanelVisible(true);
}
