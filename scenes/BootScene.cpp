#include "scenes/BootScene.h"

#include <string>

#include "core/AudioLoader.h"
#include "core/AutoQualitySettingsManager.h"
#include "core/DeviceManager.h"
#include "core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Localization.h"
#include "phone_ui/AdsController.h"
#include "shop/GameDataCatalog.h"

void BuildBootScene(engine::Scene&) {
    // The bus and the audio player move to the persistent scene before their
    // components are added, so they wake as they are added rather than with
    // the scene being built (which no longer holds them).
    engine::GameObject* bus = engine::GameObject::Create("EventBus");
    engine::DontDestroyOnLoad(bus);
    bus->AddComponent<EventBus>();
    AudioLoader::CreateWithSources();

    engine::Localization::LoadFile(GameDataCatalog::DefaultFolder() + "/localization/en.json");

    // Both make themselves persistent when they wake; the quality manager
    // loads the title scene when it starts, in the first frame.
    engine::GameObject* startUp = engine::GameObject::Create("StartUp");
    startUp->AddComponent<DeviceManager>();
    startUp->AddComponent<AutoQualitySettingsManager>();

    // The advertising controller paces the interstitials the screens ask for
    // from the title on; it makes itself persistent when it wakes.
    engine::GameObject::Create("AdsController")->AddComponent<AdsController>();
}
