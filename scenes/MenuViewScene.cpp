/*
 * Builds the title scene in one pass: a camera that also carries the audio listener, the event
 * system, one canvas that parents the title, lobby and settings screens, then the loading screen
 * and the game-flow manager. The canvas must exist before the three screen builders, since they
 * hang their objects on it.
 */
#include "scenes/MenuViewScene.h"

#include <memory>
#include <optional>

#include "core/GameBuilder.h"
#include "core/LoadingScreen.h"
#include "core/LobbyForm.h"
#include "core/SettingsScreen.h"
#include "core/TextDataAsset.h"
#include "core/TitleScreen.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

void BuildMenuViewScene(engine::Scene&) {
    engine::GameObject* cameraObject = engine::GameObject::Create(menuview::kMainCamera);
    cameraObject->set_tag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->set_clearFlags(engine::CameraClearFlags::SolidColor);
    camera->set_backgroundColor(engine::Color(0.12f, 0.14f, 0.2f, 1.0f));
    cameraObject->AddComponent<engine::AudioListener>();

    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();

    engine::GameObject* canvasObject = engine::GameObject::Create(menuview::kCanvas);
    canvasObject->AddComponent<engine::Canvas>();
    auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    // Layouts are written in 1920x1080 units. A match of 0.5 weighs width and height equally, so a
    // 3840x2160 window gets a scale of 2.
    scaler->set_uiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->set_referenceResolution({1920.0f, 1080.0f});
    scaler->set_matchWidthOrHeight(0.5f);
    engine::Transform* canvas = &canvasObject->transform();
    BuildTitleScreen(canvas);
    BuildLobbyForm(canvas);
    BuildSettingsScreen(canvas);

    BuildLoadingScreen();

    engine::GameObject* flow = engine::GameObject::Create("GameBuilder");
    auto* builder = flow->AddComponent<GameBuilder>();
    // Only the first manager stays; a later copy needs no data.
    if (!GameBuilder::Ins) {
        // A file that does not load leaves textData unset; a loaded one is moved into a shared
        // const object.
        if (std::optional<TextDataAsset> text = TextDataAsset::LoadFile(TextDataAsset::DefaultPath()))
            builder->textData = std::make_shared<const TextDataAsset>(std::move(*text));
    }
}
