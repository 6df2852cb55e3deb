#pragma once
// The editing parts of a customiser panel (see CustomizerPanel): each shows
// a piece of the customiser's current preset and changes it through the
// customiser's operations with saving on. Plus the panel's layout components
// (colour pad, tab bar, collapsible section, draggable window).
//
// Cycling (option, texture and material parts; n options, current c): previous
// c - 1 or n - 1 from 0, next c + 1 or 0 from n - 1, random any of [0, n); the
// label reads "c+1/n", "0/n" with nothing selected; with no options nothing
// happens.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "agents/CharacterPreset.h"
#include "agents/CustomizerPanel.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/input/Listeners.h"
#include "engine/math/Math.h"
#include "engine/render/Color.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class InputField;
class RectTransform;
class Slider;
class Sprite;
class Text;
class Texture2D;
class Transform;
}  // namespace engine

// The label text of a cycle: "c+1/n" ("0/n" when c is -1).
std::string CycleLabel(int current, int count);
// Previous / next with wrap-around; -1 stays for an empty list.
int CyclePrevious(int current, int count);
int CycleNext(int current, int count);

class CustomizerSliderPart : public engine::Component, public CustomizerUIPart {
    ENGINE_COMPONENT(CustomizerSliderPart)

    enum class SliderKind { Blendshape = 0, Scalar = 1 };

    void NewUIPart(CharacterCustomizer* customizerScript, CustomizerPanel* parentUI) override;
    void UpdateUIPart() override;
    void OnSliderChanged(float value);
    void RandomValue();

    SliderKind kind = SliderKind::Scalar;
    CustomizerProperty property;
    engine::Ref<engine::Slider> slider;
    engine::Ref<CharacterCustomizer> customizer;
    float handOverValue = 0.0f;

private:
    bool wired_ = false;
};

class BlendShapeGroupPart : public engine::Component, public CustomizerUIPart {
    ENGINE_COMPONENT(BlendShapeGroupPart)

    void NewUIPart(CharacterCustomizer* customizerScript, CustomizerPanel* parentUI) override;
    void UpdateUIPart() override {}
    // Keeps the group's weights summing to 1 around the slider that moved.
    void Normalise(engine::Slider* mainSlider);

    std::vector<std::string> names;
    // A row: an object with a CustomizerSliderPart (with its slider) and a
    // child "Label" with a Text.
    engine::Template rowTemplate;
    float rowHeight = 60.0f;
    float spacing = 0.0f;
    std::string labelPrefix;
    bool noLabels = false;
    std::vector<engine::Ref<engine::Slider>> sliders;
    std::vector<engine::Ref<CustomizerSliderPart>> rows;
};

class CustomizerOptionCyclePart : public engine::Component, public CustomizerUIPart {
    ENGINE_COMPONENT(CustomizerOptionCyclePart)

    enum class OptionKind { Blendshape = 0, Texture = 1, Hair = 2 };

    void NewUIPart(CharacterCustomizer* customizerScript, CustomizerPanel* parentUI) override;
    void UpdateUIPart() override;
    void SelectOption(int i);
    void PreviousOption();
    void NextOption();
    void RandomOption();
    int OptionCount() const;

    OptionKind kind = OptionKind::Texture;
    CustomizerProperty textureProperty;
    std::vector<CustomizerProperty> options;
    int slot = 0;
    engine::Ref<engine::Text> label;
    engine::Ref<CharacterCustomizer> customizer;
    int current = 0;

private:
    void ShowLabel();
};

struct TextureOptionSet {
    CustomizerProperty property;
    std::vector<std::string> options;
};

class CustomizerTextureCyclePart : public engine::Component, public CustomizerUIPart {
    ENGINE_COMPONENT(CustomizerTextureCyclePart)

    enum class TextureCycleKind { Texture = 0 };

    void NewUIPart(CharacterCustomizer* customizerScript, CustomizerPanel* parentUI) override;
    void UpdateUIPart() override;
    void SelectOption(int j);
    void PreviousOption();
    void NextOption();
    void RandomOption();

    TextureCycleKind kind = TextureCycleKind::Texture;
    std::vector<TextureOptionSet> sets;
    engine::Ref<engine::Text> label;
    engine::Ref<CharacterCustomizer> customizer;
    int current = 0;
};

class CustomizerItemButton : public engine::Component {
    ENGINE_COMPONENT(CustomizerItemButton)

    void SetIcon(std::shared_ptr<engine::Sprite> icon);
    void SetSelected(bool selected);

    engine::Ref<engine::GameObject> iconObject;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Image> buttonImage;
    engine::Ref<engine::GameObject> selectionMarker;
    engine::Color selectedColor{1.0f, 0.85f, 0.3f, 1.0f};
    engine::Color unselectedColor{1.0f, 1.0f, 1.0f, 1.0f};
};

class CustomizerItemPart : public engine::Component, public CustomizerUIPart {
    ENGINE_COMPONENT(CustomizerItemPart)

    enum class ItemType { Apparel = 0, Hair = 1 };

    void NewUIPart(CharacterCustomizer* customizerScript, CustomizerPanel* parentUI) override;
    void UpdateUIPart() override;
    void SelectButton(int index);
    // What a click on the entry's button does.
    void ClickEntry(int index);

    ItemType Type = ItemType::Apparel;
    int slot = 0;
    // A button: an object with a CustomizerItemButton and a Button.
    engine::Template buttonTemplate;
    engine::Ref<CharacterCustomizer> customizer;
    std::vector<engine::Ref<CustomizerItemButton>> buttons;
    static constexpr int kCells = 9;
};

class CustomizerMaterialPart : public engine::Component, public CustomizerUIPart {
    ENGINE_COMPONENT(CustomizerMaterialPart)

    void NewUIPart(CharacterCustomizer* customizerScript, CustomizerPanel* parentUI) override;
    void UpdateUIPart() override;
    void ShowSlot(int i);
    void PreviousSlot();
    void NextSlot();

    // A button: an object with a Button and a Text (itself or a child).
    engine::Template buttonTemplate;
    engine::Ref<engine::Transform> buttonContainer;
    engine::Ref<engine::Text> titleLabel;
    engine::Ref<CharacterCustomizer> customizer;
    int currentSlot = 0;
};

class CustomizerColorPart : public engine::Component, public CustomizerUIPart {
    ENGINE_COMPONENT(CustomizerColorPart)

    void NewUIPart(CharacterCustomizer* customizerScript, CustomizerPanel* parentUI) override;
    void UpdateUIPart() override;
    void ApplyColor();
    void SetHue(float value);
    void SetSaturation(float value);
    void SetBrightness(float value);
    void SetOpacity(float value);
    void RandomColor(bool RandomizeOpacity);

    CustomizerProperty colorProperty;
    CustomizerProperty opacityProperty;
    bool perSlot = false;
    int slot = 0;
    engine::Ref<engine::Image> preview;
    engine::Ref<engine::Slider> hueSlider, saturationSlider, brightnessSlider, opacitySlider;
    engine::Ref<CharacterCustomizer> customizer;
    float hue = 0.0f, saturation = 0.5f, brightness = 0.5f;
    engine::Color currentColor = engine::Color::white;
};

class CustomizerColorPickerPart : public engine::Component, public CustomizerUIPart {
    ENGINE_COMPONENT(CustomizerColorPickerPart)

    enum class PickerKind { Blendshape = 0, Color = 1 };

    void NewUIPart(CharacterCustomizer* customizerScript, CustomizerPanel* parentUI) override;
    void UpdateUIPart() override {}
    void PickAt(const engine::Vector2& coords);

    PickerKind kind = PickerKind::Color;
    std::vector<std::string> downNames, upNames, leftNames, rightNames;
    bool saveShapes = true;
    std::shared_ptr<engine::Texture2D> paletteTexture;
    CustomizerProperty colorProperty;
    engine::Ref<CharacterCustomizer> customizer;
};

class CustomizerNameField : public engine::Component, public CustomizerUIPart {
    ENGINE_COMPONENT(CustomizerNameField)

    void NewUIPart(CharacterCustomizer* customizerScript, CustomizerPanel* parentUI) override;
    void UpdateUIPart() override;

    engine::Ref<engine::InputField> input;
    engine::Ref<CharacterCustomizer> customizer;

private:
    bool wired_ = false;
};

// --- layout ---------------------------------------------------------------------

// An event carrying one two-component vector.
using Vector2ValueEvent = engine::Listeners<engine::Vector2>;

class ColorPickerArea : public engine::Component, public engine::IBeginDragHandler, public engine::IDragHandler {
    ENGINE_COMPONENT(ColorPickerArea)

    void Start() override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    // The pointer at a point of the area's local space (origin bottom-left).
    void UpdatePosition(const engine::Vector2& local);
    void RandomPoint();

    engine::Ref<engine::RectTransform> handle;
    bool useMainCamera = true;
    engine::Vector2 size{0.0f, 0.0f};
    Vector2ValueEvent onValue;

private:
    engine::Vector2 ToLocal(const engine::Vector2& screen) const;
};

class CustomizerTabBar : public engine::Component {
    ENGINE_COMPONENT(CustomizerTabBar)

    void Start() override;
    void ShowTab(int tab);

    engine::Color selectedColor{1.0f, 0.85f, 0.3f, 1.0f};
    engine::Color unselectedColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Ref<engine::Transform> pagesRoot;
};

class CollapsiblePanel : public engine::Component {
    ENGINE_COMPONENT(CollapsiblePanel)

    void Start() override;
    void Update() override;
    void Toggle();

    float heightWhenSet = 300.0f;
    float heightWhenClear = 40.0f;
    bool state = true;
    float currentHeight = 0.0f;
    float targetHeight = 0.0f;
};

class DraggableWindow : public engine::Component, public engine::IPointerDownHandler, public engine::IDragHandler {
    ENGINE_COMPONENT(DraggableWindow)

    void Start() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;

    engine::Ref<engine::RectTransform> window;
    engine::Ref<engine::Canvas> canvas;
};
