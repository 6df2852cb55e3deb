#include "scenes/ShopStyleBuilder.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "phone_ui/PhoneManager.h"
#include "phone_ui/ShopNamePrompt.h"
#include "phone_ui/ShopStyleView.h"
#include "phone_ui/TutorialManager.h"
#include "scenes/CardGameScene.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

struct StyleLook {
    const char* key;            // object names and localisation terms: "Style_<key>", "StyleDesc_<key>"
    bool hasDetail;             // a description of its own (else the name shows)
    float effect;               // customer-capacity bonus
    Color trim;                 // awning, pillars and the interior's wall band
    Color accent;               // planters and the rug
    Color nameTop, nameBottom;  // the shop name's gradient on this storefront
    float nameWidth;            // width of the name's text box
};

// Style 0 is the basic one; its name colours are those of the plain sign.
const StyleLook kStyles[] = {
    {"Basic", false, 0.0f, Color(0.6f, 0.62f, 0.66f, 1.0f), Color(0.5f, 0.47f, 0.42f, 1.0f),
     Color(1.0f, 0.9f, 0.55f, 1.0f), Color(1.0f, 0.9f, 0.55f, 1.0f), 1360.0f},
    {"Market", true, 0.1f, Color(0.8f, 0.22f, 0.18f, 1.0f), Color(0.62f, 0.38f, 0.22f, 1.0f),
     Color(1.0f, 0.97f, 0.9f, 1.0f), Color(1.0f, 0.75f, 0.45f, 1.0f), 1300.0f},
    {"Arcade", true, 0.15f, Color(0.25f, 0.4f, 0.9f, 1.0f), Color(0.35f, 0.2f, 0.55f, 1.0f),
     Color(0.55f, 1.0f, 1.0f, 1.0f), Color(1.0f, 0.45f, 0.95f, 1.0f), 1240.0f},
    {"Garden", true, 0.2f, Color(0.22f, 0.55f, 0.28f, 1.0f), Color(0.42f, 0.55f, 0.3f, 1.0f),
     Color(0.95f, 1.0f, 0.8f, 1.0f), Color(0.6f, 0.9f, 0.45f, 1.0f), 1300.0f},
};

// The shop building's measures about the doorway point (on the floor, in
// the middle of the front wall; the street lies toward +z).
constexpr float kWallHalf = 0.1f;    // half the wall's thickness
constexpr float kSignHeight = 3.0f;  // the storefront board's centre

// The preview camera stands on the pavement, short of the street lamps, and
// looks a little down at the doorway so the storefront sits above the
// screen's panel.
constexpr float kPreviewOut = 4.2f;
constexpr float kPreviewHeight = 2.2f;
constexpr float kPreviewAimHeight = 1.6f;
constexpr float kPreviewFieldOfView = 75.0f;

GameObject* FindDoorPoint(engine::Scene& scene) {
    for (GameObject* root : scene.GetRootGameObjects())
        if (root->name() == "Points")
            if (Transform* t = root->transform().Find(cardgame::kShopDoorPoint)) return &t->gameObject();
    return nullptr;
}

// A style's root (inactive until the screen shows it) with its pieces.
StyleModels* MakeStyle(const std::string& name, const StyleLook& look, int layer, const Vector3& at) {
    GameObject* root = GameObject::Create(name);
    root->SetActive(false);
    root->set_layer(layer);
    root->transform().set_position(at);
    auto* style = root->AddComponent<StyleModels>();
    style->m_Style = std::string("Style_") + look.key;
    style->m_StyleDetail = look.hasDetail ? std::string("StyleDesc_") + look.key : std::string();
    style->m_StyleEffect = look.effect;
    return style;
}

void AddModel(StyleModels& style, GameObject* piece) { style.m_Models.emplace_back(piece); }

}  // namespace

void BuildShopStyles(engine::Scene& scene) {
    PhoneManager* phone = engine::FindObjectOfType<PhoneManager>();
    auto* view = phone ? dynamic_cast<ShopStyleView*>(phone->styleView.Get()) : nullptr;
    if (!view) {
        engine::Log::Error("BuildShopStyles: the phone has no style screen; the shop keeps its one look");
        return;
    }
    const GameObject* doorPoint = FindDoorPoint(scene);
    if (!doorPoint) {
        engine::Log::Error("BuildShopStyles: the shop scene has no door point; the style screen has no styles");
        return;
    }
    const Vector3 door = doorPoint->transform().position();
    int layer = engine::LayerMask::NameToLayer(StyleModels::kStyleLayer);
    if (layer < 0) {
        engine::Log::Errorf("BuildShopStyles: the layer table has no layer '{}'; the styles stay on the default layer",
                            StyleModels::kStyleLayer);
        layer = 0;
    }
    const TutorialManager* tutorial = TutorialManager::Instance();
    const ShopNamePrompt* prompt = tutorial ? tutorial->shopNamePrompt.Get() : nullptr;
    engine::Text* signText = prompt ? prompt->signText.Get() : nullptr;
    if (!signText) engine::Log::Warning("BuildShopStyles: no storefront name sign; the styles leave the name alone");

    int i = 0;
    for (const StyleLook& look : kStyles) {
        // The storefront, on the street side of the front wall: an awning over
        // the name board, a pillar at each end of it and a planter either side
        // of the doorway. Drawn only: nothing here is walked into.
        StyleModels* front =
            MakeStyle("Storefront_" + std::to_string(i), look, layer, {door.x, 0.0f, door.z + kWallHalf});
        Transform& f = front->transform();
        AddModel(*front, cardgame::FlatBox("Awning", f, {0.0f, 3.58f, 0.45f}, {4.2f, 0.1f, 0.9f}, look.trim));
        AddModel(*front, cardgame::FlatBox("PillarLeft", f, {-2.05f, 1.75f, 0.12f}, {0.2f, 3.5f, 0.2f}, look.trim));
        AddModel(*front, cardgame::FlatBox("PillarRight", f, {2.05f, 1.75f, 0.12f}, {0.2f, 3.5f, 0.2f}, look.trim));
        AddModel(*front, cardgame::FlatBox("PlanterLeft", f, {-1.45f, 0.25f, 0.4f}, {0.6f, 0.5f, 0.5f}, look.accent));
        AddModel(*front, cardgame::FlatBox("PlanterRight", f, {1.45f, 0.25f, 0.4f}, {0.6f, 0.5f, 0.5f}, look.accent));
        // Where this storefront puts the shop's name: on the board, facing the street.
        GameObject* pivot = GameObject::Create("ShopNamePivot", &f);
        pivot->transform().set_position({door.x, kSignHeight, door.z + 0.18f});
        pivot->transform().set_eulerAngles({0.0f, 180.0f, 0.0f});
        front->m_ShopNameTxt = signText;
        front->m_ShopNamePivot = &pivot->transform();
        front->m_ShopNameWidth = look.nameWidth;
        front->m_ShopNameGradient = {look.nameTop, look.nameTop, look.nameBottom, look.nameBottom};
        view->m_StyleOutdoorModels.emplace_back(front);

        // The interior: a rug inside the doorway and a band along the inside
        // of the front wall, under the windows.
        StyleModels* inside =
            MakeStyle("Interior_" + std::to_string(i), look, layer, {door.x, 0.0f, door.z - kWallHalf});
        Transform& in = inside->transform();
        AddModel(*inside, cardgame::FlatBox("Rug", in, {0.0f, 0.006f, -2.3f}, {3.0f, 0.012f, 1.8f}, look.accent));
        AddModel(*inside,
                 cardgame::FlatBox("WallBandLeft", in, {-2.95f, 0.45f, -0.012f}, {3.7f, 0.9f, 0.02f}, look.trim));
        AddModel(*inside,
                 cardgame::FlatBox("WallBandRight", in, {2.45f, 0.45f, -0.012f}, {2.9f, 0.9f, 0.02f}, look.trim));
        view->m_StyleIndoorModels.emplace_back(inside);
        ++i;
    }

    // The preview camera in front of the shop, looking at the storefront; off
    // until the screen opens (it flies from the player's eye to here and back).
    GameObject* cam = GameObject::Create("StylePreviewCamera");
    cam->transform().set_position({door.x, kPreviewHeight, door.z + kPreviewOut});
    cam->transform().LookAt({door.x, kPreviewAimHeight, door.z});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->set_fieldOfView(kPreviewFieldOfView);
    camera->set_depth(5.0f);  // above the player's camera
    cam->SetActive(false);
    view->styleCamTrans = &cam->transform();
}
