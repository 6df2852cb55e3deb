/*
 * Finds the shop canvas by name, builds the workbench bundle screen on it, then moves the card
 * filter popup behind no other sibling, so it draws on top. The popup has to exist before this
 * runs, or an error is logged.
 */
#include "scenes/ShopBundleBuilder.h"

#include "cards/CardFilterPopup.h"
#include "cards/WorkbenchBundleScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"

void BuildShopBundleScreen(engine::Scene& scene) {
    engine::Transform* canvas = nullptr;
    // The loop does not stop at a match, so of several roots with this name the last one is taken.
    for (engine::GameObject* root : scene.GetRootGameObjects())
        if (root->name() == "ShopCanvas") canvas = &root->transform();
    if (!canvas) {
        engine::Log::Error("BuildShopBundleScreen: the shop scene has no \"ShopCanvas\"; the workbench has no screen");
        return;
    }
    BuildWorkbenchBundleScreen(canvas);
    // The popup the screen opens draws above it.
    if (CardFilterPopup* popup = engine::FindObjectOfType<CardFilterPopup>())
        popup->transform().SetAsLastSibling();
    else
        engine::Log::Error(
            "BuildShopBundleScreen: the shop has no card filter popup; the bundle filters cannot be picked");
}
