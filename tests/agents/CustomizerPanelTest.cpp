// The customiser's editing panel: binding through SetupLook, slider parts,
// the blendshape group's normalising, option and texture cycles, the item
// grid of nine, palette buttons, colour parts, the colour and shape pads and
// their edges.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "agents/CharacterCustomizer.h"
#include "agents/CustomizerPanel.h"
#include "agents/CustomizerParts.h"
#include "agents/SkinnedMeshRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/io/Paths.h"
#include "engine/render/Material.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Texture.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using engine::GameObject;
using engine::Vector2;

namespace {

// Fixture that builds one character with a look and one empty panel; each test then hangs its own
// parts under the panel object and drives them through their methods or widget events. SetUp only
// wires the data: nothing is bound until a test calls look->SetupLook(), and a part added after
// that call is built by its own NewUIPart(look, panel). What a part changes lands in
// look->currentPreset, which the tests read back together with the sliders, labels and tints.
class CustomizerPanelTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The path is replaced before the look component is added further down, so the component
        // cannot pick up an earlier one. Nothing in this fixture creates none.json.
        CharacterCustomizer::OverrideResourcePath(engine::Paths::Join(dataDir(), "none.json"));
        character = GameObject::Create("Model");
        GameObject* hips = GameObject::Create("Hips", &character->transform());
        GameObject* holder = GameObject::Create("Body", &character->transform());
        body = holder->AddComponent<SkinnedMeshRenderer>();
        body->rootBone = &hips->transform();
        body->sharedMaterials = {std::make_shared<engine::Material>()};
        look = character->AddComponent<CharacterCustomizer>();
        look->bodyRenderer = body;
        // The order of these four names matters: button 2 of the hair grid must be "C", and
        // stepping back from the first entry must reach "D". Empty templates are enough because
        // the tests check names only.
        auto hair = std::make_shared<CustomizerMeshPartCatalog>();
        for (const char* n : {"A", "B", "C", "D"}) hair->entries.push_back({engine::Template(), n});
        look->meshPartCatalogs = {hair};
        // Apparel slot 0 holds one entry without palettes and one with two, which gives the
        // palette test 1 + 2 = 3 buttons.
        auto hats = std::make_shared<ApparelCatalog>();
        hats->title = "Hats";
        ApparelEntry plain;
        plain.name = "Plain";
        plain.label = "Plain hat";
        ApparelEntry cap;
        cap.name = "Cap";
        cap.label = "Cap";
        cap.palettes = {{"Red", {}}, {"Blue", {}}};
        hats->entries = {plain, cap};
        // Slot 1 has twelve entries, more than the nine cells a grid fills up to, so it covers the
        // case where no filler cells are needed.
        auto many = std::make_shared<ApparelCatalog>();
        for (int i = 0; i < 12; ++i) many->entries.push_back({engine::Template(), "Top" + std::to_string(i)});
        look->apparelCatalogs = {hats, many};
        auto defaults = std::make_shared<CustomizerDefaultPresets>();
        defaults->presets.push_back(CharacterPreset{"Default"});
        look->defaultPresets = defaults;
        look->presetName = "Me";
        panelObject = GameObject::Create("Panel");
        panel = panelObject->AddComponent<CustomizerPanel>();
        // This link ties the look to its panel. The panel's own customizer field is left alone
        // here, because SetupLook has to set it by way of editorPanel.
        look->editorPanel = panelObject;
    }

    // Sets the start value without notifying, so no listener takes it for a user change. That
    // value is what a slider part goes on showing while the preset stores nothing for its
    // property. The caller still has to assign the returned slider to a part.
    engine::Slider* MakeSlider(GameObject* parent, float value) {
        GameObject* g = GameObject::Create("Slider", &parent->transform());
        auto* s = g->AddComponent<engine::Slider>();
        s->SetValueWithoutNotify(value);
        return s;
    }

    // The template wraps a function that builds a complete button: image, button and item
    // component on the root, text on a child. The function links buttonImage itself, and the tint
    // checks in the grid test read the colour through that pointer.
    static engine::Template ButtonTemplate() {
        return engine::Template("Button", [] {
            GameObject* g = GameObject::Create("Button");
            g->AddComponent<engine::RectTransform>();
            auto* image = g->AddComponent<engine::Image>();
            g->AddComponent<engine::Button>();
            auto* item = g->AddComponent<CustomizerItemButton>();
            item->buttonImage = image;
            GameObject* label = GameObject::Create("Label", &g->transform());
            label->AddComponent<engine::RectTransform>();
            label->AddComponent<engine::Text>();
            return g;
        });
    }

    // Plain pointers to engine objects that the fixture never deletes. SetUp fills them afresh for
    // each test, as gtest makes a new fixture object every time.
    GameObject* character = nullptr;
    SkinnedMeshRenderer* body = nullptr;
    CharacterCustomizer* look = nullptr;
    GameObject* panelObject = nullptr;
    CustomizerPanel* panel = nullptr;
};

// The part is added before SetupLook, so binding has to reach it without a NewUIPart call. After
// that the test follows the value both ways: slider to preset through set_value, and preset to
// slider through RefreshParts.
TEST_F(CustomizerPanelTest, SetupLookBindsThePanelAndASliderShowsTheStoredValueElseItsOwn) {
    GameObject* row = GameObject::Create("Height", &panelObject->transform());
    row->SetActive(false);  // inactive parts are bound too
    auto* part = row->AddComponent<CustomizerSliderPart>();
    part->kind = CustomizerSliderPart::SliderKind::Scalar;
    part->property.name = "Height";
    part->slider = MakeSlider(row, 0.7f);
    // Widens the range so that the 1.1 set below lies inside it.
    part->slider->set_maxValue(2.0f);
    look->SetupLook();
    EXPECT_EQ(panel->customizer.Get(), look);
    EXPECT_EQ(part->slider->value(), 0.7f);  // nothing stored: the hand-over value

    part->slider->set_value(1.1f);  // a user change stores it
    ASSERT_EQ(look->currentPreset.scalars.size(), 1u);
    EXPECT_EQ(look->currentPreset.scalars[0].floatValue, 1.1f);
    // Written straight into the preset, so the slider learns of it only through RefreshParts. 0.95
    // differs from both 0.7 and 1.1, so a stale slider would be noticed.
    look->currentPreset.scalars[0].floatValue = 0.95f;
    panel->RefreshParts();
    EXPECT_EQ(part->slider->value(), 0.95f);
}

// The shapes of a group share a total of at most 1. Raising one above what is left lowers the
// others, and the lowered values must reach the sliders as well as the preset.
TEST_F(CustomizerPanelTest, MovingTheThirdOfThreeShapesToAHalfTakesAQuarterFromEachOther) {
    look->SetupLook();
    GameObject* g = GameObject::Create("Shapes", &panelObject->transform());
    g->AddComponent<engine::RectTransform>()->set_sizeDelta({300.0f, 20.0f});
    auto* group = g->AddComponent<BlendShapeGroupPart>();
    group->names = {"Thin", "Round", "Square"};
    group->labelPrefix = "Shape ";
    // Each row needs a CustomizerSliderPart with its slider linked, plus a child named "Label",
    // since the check below finds the text by that name.
    group->rowTemplate = engine::Template("Row", [] {
        GameObject* r = GameObject::Create("Row");
        r->AddComponent<engine::RectTransform>();
        auto* s = GameObject::Create("Slider", &r->transform())->AddComponent<engine::Slider>();
        r->AddComponent<CustomizerSliderPart>()->slider = s;
        GameObject* label = GameObject::Create("Label", &r->transform());
        label->AddComponent<engine::RectTransform>();
        label->AddComponent<engine::Text>();
        return r;
    });
    group->NewUIPart(look, panel);
    ASSERT_EQ(group->sliders.size(), 3u);
    // The group grows by 60 units for each row: 20 + 3 * 60 = 200.
    EXPECT_EQ(g->GetComponent<engine::RectTransform>()->sizeDelta().y, 20.0f + 3 * 60.0f);
    // Child 1 is the second row. Its text is the prefix and a number counted from 1, not the shape
    // name "Round".
    EXPECT_EQ(g->transform().GetChild(1)->Find("Label")->gameObject().GetComponent<engine::Text>()->text(), "Shape 2");
    // After the first two moves the weights are 0.5, 0.5 and 0, which is exactly 1. The third move
    // makes 1.5, so the excess of 0.5 comes off the other two, 0.25 each, while the slider just
    // moved keeps its 0.5.
    group->sliders[0]->set_value(0.5f);
    group->sliders[1]->set_value(0.5f);
    group->sliders[2]->set_value(0.5f);
    EXPECT_FLOAT_EQ(group->sliders[0]->value(), 0.25f);
    EXPECT_FLOAT_EQ(group->sliders[1]->value(), 0.25f);
    EXPECT_FLOAT_EQ(group->sliders[2]->value(), 0.5f);
    // The weights are stored as shapes of the look.
    float stored = 0.0f;
    // 0.25 + 0.25 + 0.5 = 1. Had the lowered weights not been stored again, the sum would be 1.5.
    for (const CustomizerProperty& p : look->currentPreset.blendshapes) stored += p.floatValue;
    EXPECT_FLOAT_EQ(stored, 1.0f);

    // All the others at 0: nothing to take from, nothing changes.
    group->sliders[0]->SetValueWithoutNotify(0.0f);
    // Both are cleared without notifying, so that clearing one does not itself start the
    // normalising, and the next move finds the two others at 0 together.
    group->sliders[1]->SetValueWithoutNotify(0.0f);
    group->sliders[2]->set_value(1.0f);
    EXPECT_EQ(group->sliders[0]->value(), 0.0f);
}

// A grid has one live button for each entry and is filled up with dead cells to nine, but it is
// not cut off at nine when there are more entries.
TEST_F(CustomizerPanelTest, TheItemGridFillsNineCellsAndAClickDressesAndMarksTheEntry) {
    look->SetupLook();
    // live counts the buttons that can be clicked, cells counts the children. Slot 0 has 2 entries
    // and gets 7 fillers, 2 + 7 = 9; slot 1 has 12 entries and gets none.
    struct Case {
        int slot;
        int live;
        int cells;
    } cases[] = {{0, 2, 9}, {1, 12, 12}};
    for (const Case& c : cases) {
        // Every case uses a new grid object, so its child count starts from nothing.
        GameObject* g = GameObject::Create("Grid", &panelObject->transform());
        auto* grid = g->AddComponent<CustomizerItemPart>();
        grid->Type = CustomizerItemPart::ItemType::Apparel;
        grid->slot = c.slot;
        grid->buttonTemplate = ButtonTemplate();
        grid->NewUIPart(look, panel);
        EXPECT_EQ(g->transform().childCount(), c.cells) << c.slot;
        int interactable = 0;
        // Goes over the children rather than grid->buttons so that the filler cells are looked at
        // too. Each cell must therefore carry a Button, even a dead one.
        for (engine::Transform* child : g->transform().children())
            interactable += child->gameObject().GetComponent<engine::Button>()->interactable() ? 1 : 0;
        EXPECT_EQ(interactable, c.live) << c.slot;
    }
    // A hair grid of four: four live, five empty.
    GameObject* g = GameObject::Create("HairGrid", &panelObject->transform());
    auto* grid = g->AddComponent<CustomizerItemPart>();
    grid->Type = CustomizerItemPart::ItemType::Hair;
    grid->buttonTemplate = ButtonTemplate();
    grid->NewUIPart(look, panel);
    // buttons holds the live cells only, so an index into it is also the index in the catalogue:
    // buttons[2] is "C". The five fillers show up only in the child count.
    EXPECT_EQ(grid->buttons.size(), 4u);
    EXPECT_EQ(g->transform().childCount(), 9);
    // Invoking onClick stands for the user's click. It must both store the hair name in the preset
    // and move the selected tint to this button.
    grid->buttons[2]->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(look->currentPreset.meshPartNames[0], "C");
    EXPECT_EQ(grid->buttons[2]->buttonImage->color(), grid->buttons[2]->selectedColor);
    EXPECT_EQ(grid->buttons[0]->buttonImage->color(), grid->buttons[0]->unselectedColor);
}

// The three cycles sit on one object, and the first two write to the same label, so each label
// check reads the part used last.
TEST_F(CustomizerPanelTest, CyclesWrapAndATextureNotAmongTheOptionsShowsNothingSelected) {
    look->SetupLook();
    GameObject* g = GameObject::Create("Skin", &panelObject->transform());
    auto* cycle = g->AddComponent<CustomizerTextureCyclePart>();
    auto* label = GameObject::Create("Label", &g->transform())->AddComponent<engine::Text>();
    cycle->label = label;
    cycle->sets = {{CustomizerProperty{"_MainTex"}, {"SkinA", "SkinB", "SkinC"}}};
    // This stored value matches none of the three options, so the cycle has no current index and
    // shows 0. NextOption then goes to the first option.
    look->currentPreset.textures.push_back({"_MainTex", "Elsewhere"});
    cycle->NewUIPart(look, panel);
    EXPECT_EQ(label->text(), "0/3");
    cycle->NextOption();
    EXPECT_EQ(label->text(), "1/3");
    EXPECT_EQ(look->currentPreset.textures[0].value, "SkinA");
    // One step back from option 1 wraps to option 3 of 3.
    cycle->PreviousOption();
    EXPECT_EQ(label->text(), "3/3");

    // The hair cycle over the catalogue.
    auto* hair = g->AddComponent<CustomizerOptionCyclePart>();
    hair->kind = CustomizerOptionCyclePart::OptionKind::Hair;
    hair->label = label;
    hair->NewUIPart(look, panel);
    EXPECT_EQ(label->text(), "1/4");  // no hair: the first
    // The cycle stands on "A" at 1/4, so a step back wraps to "D", the last, and the step forward
    // wraps to "A" again.
    hair->PreviousOption();
    EXPECT_EQ(look->currentPreset.meshPartNames[0], "D");
    hair->NextOption();
    EXPECT_EQ(look->currentPreset.meshPartNames[0], "A");

    // Exclusive shapes: the chosen one at 1, the others at 0.
    auto* shapes = g->AddComponent<CustomizerOptionCyclePart>();
    shapes->kind = CustomizerOptionCyclePart::OptionKind::Blendshape;
    shapes->options = {{"Smile"}, {"Frown"}};
    shapes->NewUIPart(look, panel);
    // Picks "Frown". "Smile" is stored with weight 0 instead of being left out, which is why two
    // entries are expected, in the order of the options.
    shapes->SelectOption(1);
    ASSERT_EQ(look->currentPreset.blendshapes.size(), 2u);
    EXPECT_EQ(look->currentPreset.blendshapes[0].floatValue, 0.0f);
    EXPECT_EQ(look->currentPreset.blendshapes[1].floatValue, 1.0f);
}

// An entry without palettes gets one button with its own label; an entry with palettes gets one
// for each, named palette first and then entry.
TEST_F(CustomizerPanelTest, PaletteButtonsNameEachPaletteAndAnEntryWithoutOneAppliesPaletteZero) {
    look->SetupLook();
    GameObject* g = GameObject::Create("Palettes", &panelObject->transform());
    auto* part = g->AddComponent<CustomizerMaterialPart>();
    part->buttonTemplate = ButtonTemplate();
    // The buttons have a container of their own, so the title, which is also a child of the part,
    // does not count among them.
    part->buttonContainer = &GameObject::Create("Buttons", &g->transform())->transform();
    part->titleLabel = GameObject::Create("Title", &g->transform())->AddComponent<engine::Text>();
    part->NewUIPart(look, panel);
    EXPECT_EQ(part->titleLabel->text(), "Hats");
    ASSERT_EQ(part->buttonContainer->childCount(), 3);
    // The text sits on a child of the button, so the lookup has to go down from the button object.
    auto text = [&](int k) {
        return part->buttonContainer->GetChild(k)->gameObject().GetComponentInChildren<engine::Text>(true)->text();
    };
    EXPECT_EQ(text(0), "Plain hat");
    EXPECT_EQ(text(1), "Red Cap");
    EXPECT_EQ(text(2), "Blue Cap");
    // Button 2 is the second palette of "Cap", so a single click stores both the entry name and
    // palette index 1. The stored index counts within the entry, not across the buttons.
    part->buttonContainer->GetChild(2)->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(look->currentPreset.apparelNames[0], "Cap");
    EXPECT_EQ(look->currentPreset.apparelMaterials[0], 1);
    // The slot still holds palette 1 from "Cap", so the 0 shows that the click wrote the index
    // again and did not just leave it.
    part->buttonContainer->GetChild(0)->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(look->currentPreset.apparelMaterials[0], 0);
}

// Covers three things in turn: picking a palette pixel, the same pad driving four shapes, and the
// pad area that turns a position into a value from 0 to 1.
TEST_F(CustomizerPanelTest, TheColourPadHoldsItsPixelInsideTheTextureAndTheShapePadSplitsItsAxes) {
    look->SetupLook();
    auto palette = std::make_shared<engine::Texture2D>(4, 2);
    // Red rises with x and green with y, so all eight pixels differ and a stored hex value points
    // to exactly one of them.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) palette->SetPixel(x, y, engine::Color(x / 3.0f, static_cast<float>(y), 0.0f, 1.0f));
    GameObject* g = GameObject::Create("Pad", &panelObject->transform());
    auto* picker = g->AddComponent<CustomizerColorPickerPart>();
    picker->paletteTexture = palette;
    picker->colorProperty = {"_Color", "", 0.0f, 0};
    picker->NewUIPart(look, panel);
    // The expected pixels fit position times size, halves rounded to the even number, then held to
    // the last index. At (1, 1) that is 4 and 2, held to 3 and 1. An x of 0.375 gives 1.5 and goes
    // to 2, while 0.125 gives 0.5 and goes to 0.
    struct Case {
        Vector2 at;
        int x, y;
    } cases[] = {{{1.0f, 1.0f}, 3, 1}, {{0.375f, 0.0f}, 2, 0}, {{0.125f, 0.25f}, 0, 0}};
    for (const Case& c : cases) {
        picker->PickAt(c.at);
        EXPECT_EQ(look->currentPreset.colors.back().value, ColorToHex(palette->GetPixel(c.x, c.y))) << c.at.x;
    }

    // Only the kind and the names change; NewUIPart is not called again, so the next pick has to
    // work from the fields as they are now.
    picker->kind = CustomizerColorPickerPart::PickerKind::Blendshape;
    picker->upNames = {"Up"};
    picker->downNames = {"Down"};
    picker->leftNames = {"Left"};
    picker->rightNames = {"Right"};
    // The middle of each axis is neutral and the distance from it counts double. For x, (0.5 -
    // 0.25) * 2 = 0.5 goes to Left and Right gets 0; for y, (1 - 0.5) * 2 = 1 goes to Up and Down
    // gets 0.
    picker->PickAt({0.25f, 1.0f});
    // Gives -1 for a shape that is not stored, so a missing entry cannot pass for a weight of 0.
    auto weight = [&](const std::string& n) {
        for (const CustomizerProperty& p : look->currentPreset.blendshapes)
            if (p.name == n) return p.floatValue;
        return -1.0f;
    };
    EXPECT_EQ(weight("Up"), 1.0f);
    EXPECT_EQ(weight("Down"), 0.0f);
    EXPECT_EQ(weight("Left"), 0.5f);
    EXPECT_EQ(weight("Right"), 0.0f);

    // The pad area: the handle keeps 10 units from the edge, the value reaches 0 and 1.
    GameObject* areaObject = GameObject::Create("Area");
    areaObject->AddComponent<engine::RectTransform>()->set_sizeDelta({200.0f, 100.0f});
    auto* area = areaObject->AddComponent<ColorPickerArea>();
    GameObject* handleObject = GameObject::Create("Handle", &areaObject->transform());
    area->handle = handleObject->AddComponent<engine::RectTransform>();
    area->size = {200.0f, 100.0f};
    Vector2 emitted;
    area->onValue.AddListener([&](Vector2 v) { emitted = v; });
    // The position is held to the area at (0, 100), which gives 0 / 200 = 0 and 100 / 100 = 1. The
    // handle is held to 10..190 by 10..90 and so stops at (10, 90). The value must come from the
    // position and not from the handle, or the edge would give 10 / 200 = 0.05.
    area->UpdatePosition({-50.0f, 500.0f});
    EXPECT_EQ(emitted, Vector2(0.0f, 1.0f));
    EXPECT_EQ(area->handle->anchoredPosition(), Vector2(10.0f, 90.0f));
    // Well inside the margin, value and handle agree: 100 / 200 = 0.5 and 25 / 100 = 0.25, with
    // the handle exactly at the position.
    area->UpdatePosition({100.0f, 25.0f});
    EXPECT_EQ(emitted, Vector2(0.5f, 0.25f));
    EXPECT_EQ(area->handle->anchoredPosition(), Vector2(100.0f, 25.0f));
}

TEST_F(CustomizerPanelTest, AColourPartShowsTheStoredColourAndStoresWhatTheSlidersMake) {
    look->SetupLook();
    // Overwrites the entry at index 0 instead of adding one, so SetupLook must already have made
    // room for it. It also has to be stored before NewUIPart, which reads it to set the preview
    // and the sliders.
    look->currentPreset.partColors[0] = {"_Color", "FF0000FF", 0.0f, -1, "Hair"};
    GameObject* g = GameObject::Create("HairColour", &panelObject->transform());
    auto* part = g->AddComponent<CustomizerColorPart>();
    part->perSlot = true;
    part->slot = 0;
    part->colorProperty = {"_Color", "", 0.0f, -1, "Hair"};
    part->preview = GameObject::Create("Preview", &g->transform())->AddComponent<engine::Image>();
    // All three sliders start at 0.3, a value that fits no part of pure red, so the 1.0 expected
    // below can only come from the stored colour.
    part->hueSlider = MakeSlider(g, 0.3f);
    part->saturationSlider = MakeSlider(g, 0.3f);
    part->brightnessSlider = MakeSlider(g, 0.3f);
    part->NewUIPart(look, panel);
    EXPECT_EQ(part->preview->color(), engine::Color::red);
    EXPECT_FLOAT_EQ(part->saturationSlider->value(), 1.0f);
    EXPECT_FLOAT_EQ(part->brightnessSlider->value(), 1.0f);
    // Pure red at half brightness has a red channel of 0.5 * 255 = 127.5, rounded to 128, which is
    // 80 in hex. The alpha stays FF.
    part->SetBrightness(0.5f);
    EXPECT_EQ(look->currentPreset.partColors[0].value, "800000FF");
}

}  // namespace
