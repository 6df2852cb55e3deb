#pragma once
// The workbench bundle screen: packs surplus cards into bulk boxes.
#include "core/NewSingleton.h"

class Workbench;

class WorkbenchBundleScreen : public NewSingleton<WorkbenchBundleScreen> {
    ENGINE_COMPONENT(WorkbenchBundleScreen)

    // Opens the screen for that bench and hides the tutorial panel and the HUD.
    static void OpenScreen(Workbench* interactableWorkbench);
    // Ignored while a bundle is running; otherwise hides the screen and shows
    // the HUD and the tutorial panel again.
    static void CloseScreen(bool playSound);

    bool isShown = false;
    bool isBundling = false;
};
