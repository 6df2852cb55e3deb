/*
 * Builds the spawner for the counters' screens with its templates, then two corner buttons that
 * are handed to the ScreenCanvasManager. The spawner does not need the canvas, so it is complete
 * even when the canvas is missing and only the buttons are left out.
 */
#include "scenes/ShopCheckoutBuilder.h"

#include "checkout/CounterScreenSpawner.h"
#include "checkout/CounterScreenTemplates.h"
#include "checkout/ScreenCanvasManager.h"
#include "core/UIScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace {

engine::Transform* FindShopCanvas(engine::Scene& scene) {
    for (engine::GameObject* root : scene.GetRootGameObjects())
        if (root->name() == "ShopCanvas") return &root->transform();
    return nullptr;
}

// A button at the bottom right of the canvas.
engine::Button* CornerButton(engine::Transform* canvas, const char* name, const char* label, float x) {
    engine::Button* button = BuildButton(name, canvas, label, {0.0f, 0.0f}, {220.0f, 80.0f});
    engine::RectTransform& rect = *button->gameObject().GetComponent<engine::RectTransform>();
    // With both anchors on the bottom right corner the position is an offset from it, so x has to
    // be negative. The callers' -150 and -400 lie 250 apart, which leaves 30 units between buttons
    // 220 wide.
    rect.set_anchorMin({1.0f, 0.0f});
    rect.set_anchorMax({1.0f, 0.0f});
    rect.set_anchoredPosition({x, 90.0f});
    return button;
}

}  // namespace

void BuildShopCheckout(engine::Scene& scene) {
    engine::GameObject* spawnerObject = engine::GameObject::Create("CounterScreenSpawner");
    auto* spawner = spawnerObject->AddComponent<CounterScreenSpawner>();
    spawner->spawnRoot = &engine::GameObject::Create("CounterScreens")->transform();
    counter_screens::InstallTemplates(*spawner);

    // Created before the canvas is looked up, so the manager exists even if its buttons do not.
    auto* buttons = engine::GameObject::Create("ScreenCanvasManager")->AddComponent<ScreenCanvasManager>();
    engine::Transform* canvas = FindShopCanvas(scene);
    if (!canvas) {
        engine::Log::Error(
            "BuildShopCheckout: the shop scene has no \"ShopCanvas\"; the counter buttons are not built");
        return;
    }
    buttons->spaceBarBtn = CornerButton(canvas, "DoneCounterButton", "Done", -150.0f);
    buttons->removeChangeBtn = CornerButton(canvas, "RemoveChangeButton", "Remove change", -400.0f);
}
