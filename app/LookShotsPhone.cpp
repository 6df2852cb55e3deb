/*
 * Shows one phone screen over the stocked benchmark shop. PhoneLook first checks the requested
 * name, then builds the shop through SetUpLookShop, hands the view back from the benchmark camera
 * to the player's camera and hides the benchmark HUD. It ends by creating a LookPhone component,
 * which does the rest from its Update: it raises the phone and, some frames later, calls the
 * chosen home screen method.
 */
#include "app/LookShotsPhone.h"

#include <string>

#include "app/RenderScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "phone_ui/PhoneHomeScreen.h"
#include "phone_ui/PhoneManager.h"
#include "shop/GameDataCatalog.h"
#include "player/PlayerController.h"

namespace app {
namespace {

using HomeAction = void (PhoneHomeScreen::*)();

struct PhoneApp {
    const char* name;
    HomeAction open;  // null: the home screen
};

const PhoneApp kApps[] = {
    {"home", nullptr},
    {"restock", &PhoneHomeScreen::OpenRestockApp},
    {"furniture", &PhoneHomeScreen::OpenFurnitureShop},
    {"expansion", &PhoneHomeScreen::OpenExpansionShop},
    {"hire", &PhoneHomeScreen::OpenHireWorker},
    {"reviews", &PhoneHomeScreen::OpenShopReviews},
    {"prices", &PhoneHomeScreen::OpenCheckPrice},
    {"bills", &PhoneHomeScreen::OpenBills},
    {"events", &PhoneHomeScreen::OpenEventApp},
    {"style", &PhoneHomeScreen::ShopStyleViewOpen},
    {"music", &PhoneHomeScreen::MusicViewOpen},
};

// Raises the phone once the shop has settled, then opens the app.
class LookPhone : public engine::Component {
public:
    ENGINE_COMPONENT(LookPhone)
    HomeAction open = nullptr;
    // Counts calls of Update. The equality tests below make each step run once: the phone is
    // raised on the 10th call and the app opened on the 20th.
    int frames = 0;

    void Update() override {
        ++frames;
        if (frames == 10) PhoneManager::OpenPhone();
        if (frames != 20 || !open) return;
        PhoneManager* phone = PhoneManager::Instance();
        // A missing manager and a missing home screen end in the same error.
        if (PhoneHomeScreen* home = phone ? phone->homeScreen.Get() : nullptr)
            (home->*open)();
        else
            engine::Log::Error("Look phone: the phone has no home screen");
    }
};

}  // namespace

bool PhoneLook(const std::string& app) {
    const PhoneApp* chosen = nullptr;
    std::string names;
    for (const PhoneApp& a : kApps) {
        // The loop runs on after a match because the error below lists the names in table order.
        if (app == a.name) chosen = &a;
        names += (names.empty() ? "" : ", ") + std::string(a.name);
    }
    if (!chosen) {
        engine::Log::Errorf("No phone screen called '{}' ({})", app, names);
        return false;
    }
    // A negative count means the set-up was refused, and it has already logged why.
    if (SetUpLookShop() < 0) return false;
    // The shop scene started without the boot scene, which loads the texts.
    engine::Localization::LoadFile(GameDataCatalog::DefaultFolder() + "/localization/en.json");
    // "Main Camera" is the name MakeMainCamera gives. This loop must run before the player's
    // camera is enabled below, or a player camera of that name would be switched off again.
    for (engine::Camera* c : engine::FindObjectsOfType<engine::Camera>())
        if (c->gameObject().name() == "Main Camera") {
            c->set_enabled(false);
            c->gameObject().set_tag("Untagged");
        }
    for (engine::Canvas* canvas : engine::FindObjectsOfType<engine::Canvas>())
        if (canvas->gameObject().name() == "BenchHud") canvas->gameObject().SetActive(false);
    PlayerController* player = engine::FindObjectOfType<PlayerController>();
    if (!player || !player->playerCamera.Get()) {
        engine::Log::Error("Look phone: no player");
        return false;
    }
    player->playerCamera->set_enabled(true);
    player->playerCamera->gameObject().set_tag("MainCamera");
    // For "home" the pointer is null, so the phone is raised and no app follows.
    engine::GameObject::Create("LookPhone")->AddComponent<LookPhone>()->open = chosen->open;
    return true;
}

}  // namespace app
