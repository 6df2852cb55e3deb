/*
 * Assembles a scene for trying out character looks: an orbiting camera, a light, a floor, a
 * canvas, and one dressable model with its own editing panel per name in kLooks. BuildPanel stacks
 * the item grids, colour sliders, scalar sliders and buttons, and each model's customiser is
 * linked to its panel through editorPanel. The control parts act on the look, while the code here
 * mostly creates and wires them. The canvas has to exist before the panels, and the models go
 * under one root that is handed to CustomizerShowcase at the end.
 */
#include "scenes/CustomizerShowcaseScene.h"

#include <string>

#include "agents/CharacterCustomizer.h"
#include "agents/CustomizerPanel.h"
#include "agents/CustomizerParts.h"
#include "agents/CustomizerShowcase.h"
#include "core/UIScreen.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "phone_ui/ScreenEffects.h"
#include "phone_ui/ScreenKit.h"
#include "scenes/ShopCustomerBuilder.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

// Each name is used as a preset name, and its beginning also picks the body, so renaming one can
// change both.
constexpr const char* kLooks[] = {"Male0", "Female0", "Worker0", "Male7"};

engine::Slider* BuildSlider(const std::string& name, Transform* parent, Vector2 position, float min, float max) {
    GameObject* obj = BuildElement(name, parent, position, {300.0f, 24.0f});
    auto* track = obj->AddComponent<engine::Image>();
    track->set_color(screen_kit::kRowColor);
    auto* slider = obj->AddComponent<engine::Slider>();
    slider->set_targetGraphic(track);
    GameObject* fill = BuildElement("Fill", &obj->transform(), {0.0f, 0.0f}, {0.0f, 0.0f});
    auto* fillImage = fill->AddComponent<engine::Image>();
    fillImage->set_color(screen_kit::kButtonColor);
    // The fill lies over the track, so it lets the pointer through to the track, the slider's
    // target graphic.
    fillImage->set_raycastTarget(false);
    slider->set_fillRect(&engine::EnsureRectTransform(*fill));
    slider->set_minValue(min);
    slider->set_maxValue(max);
    return slider;
}

void Caption(Transform* parent, const std::string& text, Vector2 position) {
    engine::Text* t = BuildLabel("Caption", parent, text, 22, position, {200.0f, 30.0f});
    t->set_alignment(engine::TextAnchor::MiddleLeft);
    t->set_color(screen_kit::kTextColor);
}

// A grid cell: a button with an item marker and the entry's name.
engine::Template CellTemplate() {
    // CellLabels compares against the name LookCell to spot a cell that has not been given an
    // entry's name yet, so the two strings have to change together. The image starts in the
    // unselected colour.
    return engine::Template("LookCell", [] {
        GameObject* g = GameObject::Create("LookCell");
        engine::EnsureRectTransform(*g).set_sizeDelta({90.0f, 40.0f});
        auto* image = g->AddComponent<engine::Image>();
        image->set_color(screen_kit::kRowColor);
        g->AddComponent<engine::Button>()->set_targetGraphic(image);
        auto* item = g->AddComponent<CustomizerItemButton>();
        item->buttonImage = image;
        item->unselectedColor = screen_kit::kRowColor;
        item->selectedColor = screen_kit::kButtonColor;
        return g;
    });
}

// A grid of cells named after the entries; their labels follow the names.
class CellLabels : public engine::Component {
    // Checks the cells on each Update, so cells added or renamed later get the right text without
    // telling this component. The labels go under the cells, not the grid, so the list being
    // walked does not change.
    ENGINE_COMPONENT(CellLabels)
    void Update() override {
        for (Transform* cell : transform().children()) {
            GameObject& g = cell->gameObject();
            // Only a cell without children gets a label, so it is built once. The code below then
            // takes child 0 as the label and skips it if it carries no Text.
            if (g.transform().childCount() == 0) {
                engine::Text* t = BuildLabel("Label", &g.transform(), "", 17, {0.0f, 0.0f}, {88.0f, 38.0f});
                t->set_color(screen_kit::kTextColor);
            }
            if (auto* t = g.transform().GetChild(0)->gameObject().GetComponent<engine::Text>())
                t->set_text(g.name() == "LookCell" ? "" : g.name());
        }
    }
};

// The size fits five columns and two rows: 5 * 90 + 4 * 6 = 474 wide and 2 * 40 + 6 = 86 high.
// Changing the cell size or spacing means working it out again.
CustomizerItemPart* Grid(Transform* parent, Vector2 position, CustomizerItemPart::ItemType type, int slot) {
    GameObject* g = BuildElement(type == CustomizerItemPart::ItemType::Hair ? "HairGrid" : "ApparelGrid", parent,
                                 position, {474.0f, 86.0f});
    auto* layout = g->AddComponent<engine::GridLayoutGroup>();
    layout->set_cellSize({90.0f, 40.0f});
    layout->set_spacing({6.0f, 6.0f});
    auto* part = g->AddComponent<CustomizerItemPart>();
    part->Type = type;
    part->slot = slot;
    part->buttonTemplate = CellTemplate();
    g->AddComponent<CellLabels>();
    return part;
}

CustomizerColorPart* ColourPart(Transform* parent, float y, const CustomizerProperty& property, bool perSlot) {
    GameObject* g = BuildElement("Colour", parent, {0.0f, y}, {480.0f, 120.0f});
    auto* part = g->AddComponent<CustomizerColorPart>();
    part->colorProperty = property;
    part->perSlot = perSlot;
    part->preview =
        screen_kit::BuildImage("Preview", &g->transform(), {-200.0f, 0.0f}, {60.0f, 60.0f}, engine::Color::white);
    part->hueSlider = BuildSlider("Hue", &g->transform(), {60.0f, 36.0f}, 0.0f, 1.0f);
    part->saturationSlider = BuildSlider("Saturation", &g->transform(), {60.0f, 0.0f}, 0.0f, 1.0f);
    part->brightnessSlider = BuildSlider("Brightness", &g->transform(), {60.0f, -36.0f}, 0.0f, 1.0f);
    // The listeners hold a Ref instead of the raw pointer, so a slider that outlives the part
    // finds null and does nothing.
    engine::Ref<CustomizerColorPart> ref(part);
    part->hueSlider->onValueChanged.AddListener([ref](float v) {
        if (auto* p = ref.Get()) p->SetHue(v);
    });
    part->saturationSlider->onValueChanged.AddListener([ref](float v) {
        if (auto* p = ref.Get()) p->SetSaturation(v);
    });
    part->brightnessSlider->onValueChanged.AddListener([ref](float v) {
        if (auto* p = ref.Get()) p->SetBrightness(v);
    });
    return part;
}

// name serves as the caption, the slider object's name and the property the part drives, so
// rewording the caption also changes the property. The range is already set when start is put in.
void ScalarSlider(Transform* parent, float y, const std::string& name, float min, float max, float start) {
    Caption(parent, name, {-170.0f, y});
    engine::Slider* slider = BuildSlider(name, parent, {70.0f, y}, min, max);
    // Sets the starting value without raising onValueChanged, so building the panel does not count
    // as an edit.
    slider->SetValueWithoutNotify(start);
    auto* part = slider->gameObject().AddComponent<CustomizerSliderPart>();
    part->kind = CustomizerSliderPart::SliderKind::Scalar;
    part->property.name = name;
    part->slider = slider;
}

// The panel of one character, on the left of the screen.
GameObject* BuildPanel(Transform* canvas, const std::string& name) {
    GameObject* root = BuildElement("Panel_" + name, canvas, {-660.0f, 0.0f}, {540.0f, 1000.0f});
    screen_kit::BuildImage("Back", &root->transform(), {0.0f, 0.0f}, {540.0f, 1000.0f}, screen_kit::kPanelColor);
    auto* panel = root->AddComponent<CustomizerPanel>();
    Transform* t = &root->transform();

    engine::InputField* field = screen_kit::BuildInputField("Name", t, {0.0f, 450.0f}, {400.0f, 50.0f},
                                                            engine::InputField::ContentType::Standard, "Look name");
    field->gameObject().AddComponent<CustomizerNameField>()->input = field;

    // A caption sits 58 above its grid, half the grid's 86 plus half the caption's 30, so the two
    // just touch. The slot numbers 0, 1 and 2 belong to Hat, Top and Shoes; move a caption and its
    // slot together.
    Caption(t, "Hair", {-150.0f, 408.0f});
    Grid(t, {0.0f, 350.0f}, CustomizerItemPart::ItemType::Hair, 0);
    ColourPart(t, 245.0f, CustomizerProperty{"_Color", "", 0.0f, -1, "Hair"}, true);
    Caption(t, "Hat", {-150.0f, 168.0f});
    Grid(t, {0.0f, 110.0f}, CustomizerItemPart::ItemType::Apparel, 0);
    Caption(t, "Top", {-150.0f, 48.0f});
    Grid(t, {0.0f, -10.0f}, CustomizerItemPart::ItemType::Apparel, 1);
    Caption(t, "Shoes", {-150.0f, -72.0f});
    Grid(t, {0.0f, -130.0f}, CustomizerItemPart::ItemType::Apparel, 2);
    Caption(t, "Shirt colour", {-150.0f, -192.0f});
    ColourPart(t, -262.0f, CustomizerProperty{"_Color", "", 0.0f, 0, "Body"}, false);
    ScalarSlider(t, -345.0f, "Height", 0.85f, 1.15f, 1.0f);
    ScalarSlider(t, -385.0f, "Width", 0.85f, 1.15f, 1.0f);

    engine::Ref<CustomizerPanel> ref(panel);
    // label is both the object's name and the text shown. The x positions lie 130 apart at a width
    // of 120, which leaves 10 between buttons.
    auto button = [&](const char* label, float x, auto action) {
        engine::Button* b = BuildButton(label, t, label, {x, -445.0f}, {120.0f, 50.0f});
        screen_kit::StyleButton(b->gameObject(), screen_kit::kButtonColor);
        // The click handler outlives BuildPanel, so it copies ref and action, while the outer
        // lambda may capture locals by reference because it is used only here.
        b->onClick.AddListener([ref, action] {
            if (CustomizerPanel* p = ref.Get()) action(*p);
        });
    };
    button("Previous", -195.0f, [](CustomizerPanel& p) { p.PreviousCharacter(); });
    button("Next", -65.0f, [](CustomizerPanel& p) { p.NextCharacter(); });
    button("Save", 65.0f, [](CustomizerPanel& p) { p.SaveLook(); });
    button("Reload", 195.0f, [](CustomizerPanel& p) { p.ReloadLook(); });
    return root;
}

}  // namespace

void BuildCustomizerShowcaseScene(engine::Scene&) {
    GameObject* pivot = GameObject::Create("OrbitPivot");
    // The camera is a child of this pivot, 3.1 behind it, so turning the pivot carries the camera
    // around the characters at that distance, aimed at a point 1 above the floor.
    pivot->transform().set_position({0.0f, 1.0f, 0.0f});
    GameObject* cameraObject = GameObject::Create("Main Camera", &pivot->transform());
    cameraObject->set_tag("MainCamera");
    cameraObject->transform().set_localPosition({0.0f, 0.0f, -3.1f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->set_clearFlags(engine::CameraClearFlags::SolidColor);
    camera->set_backgroundColor(engine::Color(0.22f, 0.24f, 0.3f, 1.0f));
    cameraObject->AddComponent<engine::AudioListener>();
    cameraObject->AddComponent<VintageImageEffect>();
    auto* orbit = pivot->AddComponent<CustomizerOrbitCamera>();
    orbit->cameraTransform = &cameraObject->transform();

    GameObject* sun = GameObject::Create("Sun");
    sun->transform().set_eulerAngles({50.0f, -30.0f, 0.0f});
    auto* light = sun->AddComponent<engine::Light>();
    light->set_type(engine::LightType::Directional);
    light->set_intensity(1.1f);

    GameObject* floor = GameObject::Create("Floor");
    // Centred at -0.05 with a thickness of 0.1, a unit cube has its top at exactly 0, the height
    // the characters stand on.
    floor->transform().set_position({0.0f, -0.05f, 0.0f});
    floor->transform().set_localScale({6.0f, 0.1f, 6.0f});
    floor->AddComponent<engine::MeshFilter>()->set_sharedMesh(engine::PrimitiveMesh::Cube());
    auto floorMaterial = std::make_shared<engine::Material>("Standard");
    floorMaterial->set_color(engine::Color(0.55f, 0.55f, 0.6f, 1.0f));
    floor->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(floorMaterial);

    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    GameObject* canvasObject = GameObject::Create("ShowcaseCanvas");
    canvasObject->AddComponent<engine::Canvas>();
    auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    scaler->set_uiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // The panel sizes and positions are meant for a 1920 by 1080 layout; the scaler fits them to
    // the real screen, weighing width and height equally.
    scaler->set_referenceResolution({1920.0f, 1080.0f});
    scaler->set_matchWidthOrHeight(0.5f);

    GameObject* characters = GameObject::Create("Characters");
    GameObject* library = GameObject::Create("ShowcaseBodyLibrary");
    // Switched off before any model is built with it, so what stays in the library is not shown;
    // the models on display are moved to Characters below.
    library->SetActive(false);
    int k = 0;
    for (const char* lookName : kLooks) {
        // rfind with position 0 matches only at the start: Female0 gives 0 and is female, while
        // Male0 and Worker0 give npos and get the other body.
        const bool female = std::string(lookName).rfind("Female", 0) == 0;
        GameObject* model = BuildDressableModel(female, library->transform());
        if (!model) continue;
        model->set_name(std::string("Character_") + lookName);
        // With false the model keeps its local placement under the new parent instead of its world
        // placement.
        model->transform().SetParent(&characters->transform(), false);
        model->transform().set_localEulerAngles({0.0f, 180.0f, 0.0f});  // facing the camera
        CharacterCustomizer* look = model->GetComponentInChildren<CharacterCustomizer>(true);
        // By now the model is already under Characters, so one without a customiser stays in the
        // scene but gets no preset and no panel.
        if (!look) continue;
        look->presetName = lookName;
        look->applyOnStart = true;
        // The panels all take the same place on the canvas, so editorPanel is what ties a panel to
        // its character.
        look->editorPanel = BuildPanel(&canvasObject->transform(), lookName);
        ++k;
    }

    GameObject* showcaseObject = GameObject::Create("Showcase");
    showcaseObject->AddComponent<engine::AudioSource>();
    auto* showcase = showcaseObject->AddComponent<CustomizerShowcase>();
    showcase->charactersRoot = &characters->transform();
    // A clip that does not load is left out instead of stored as null, so clips can hold fewer
    // than two entries.
    for (const char* clip : {"SFX_CustomerBuy", "SFX_ButtonLight"})
        if (auto c = engine::AudioClipLibrary::Load(clip)) showcase->clips.push_back(c);

    BuildScreenshotKey();
    GameObject::Create("FrameRate")->AddComponent<FpsOverlay>();
}

// Stands outside the anonymous namespace, so other scenes can add the same key; each call creates
// another object.
void BuildScreenshotKey() { GameObject::Create("ScreenshotKey")->AddComponent<ScreenshotHotkey>(); }
