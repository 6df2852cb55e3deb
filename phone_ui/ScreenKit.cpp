/*
 * Makes the phone screens' UI pieces in code: a builder takes an object from BuildElement, adds
 * and wires components and child objects, and returns the component that the caller goes on with.
 * Tabs and buttons are tied together by a child's name: BuildTab names its text "Label", and
 * ButtonLabel and TabLabel find it again for StyleButton, AddTabPicture and the tab colouring.
 * Renaming that child would silently stop those helpers from acting. The setters near the end
 * resolve a stored reference at the moment of the call, so they may run after the element has
 * gone.
 */
#include "phone_ui/ScreenKit.h"

#include <algorithm>

#include "core/FormatUtility.h"
#include "core/ThemeLook.h"
#include "core/UIScreen.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace screen_kit {

// With raycastTarget left at its default of false, a picture laid over a row lets taps through to
// the row's own button. Pass true when the picture itself is to be pressed.
engine::Image* BuildImage(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                          engine::Vector2 size, const engine::Color& color, bool raycastTarget) {
    auto* image = BuildElement(name, parent, position, size)->AddComponent<engine::Image>();
    image->set_color(color);
    image->set_raycastTarget(raycastTarget);
    return image;
}

engine::InputField* BuildInputField(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                    engine::Vector2 size, engine::InputField::ContentType contentType,
                                    const std::string& placeholder) {
    engine::GameObject* obj = BuildElement(name, parent, position, size);
    auto* box = obj->AddComponent<engine::Image>();
    box->set_color(engine::Color(0.05f, 0.06f, 0.08f, 1.0f));
    auto* field = obj->AddComponent<engine::InputField>();
    field->set_targetGraphic(box);
    // The text is 16 narrower than the box and centred in it, which leaves a margin of 8 at both
    // ends: a field 300 wide gets text 284 wide. The placeholder uses the same box, so typed text
    // starts where the hint stood.
    engine::Text* text = BuildLabel("Text", &obj->transform(), "", 28, {0.0f, 0.0f}, {size.x - 16.0f, size.y});
    text->set_color(kTextColor);
    engine::Text* hint =
        BuildLabel("Placeholder", &obj->transform(), placeholder, 24, {0.0f, 0.0f}, {size.x - 16.0f, size.y});
    hint->set_color(kDimTextColor);
    field->set_textComponent(text);
    field->set_placeholder(hint);
    field->set_contentType(contentType);
    // This is a starting limit. A caller that needs longer input sets its own after the field is
    // returned.
    field->set_characterLimit(12);
    return field;
}

engine::Toggle* BuildTab(const std::string& name, engine::Transform* parent, const std::string& label,
                         engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject* obj = BuildElement(name, parent, position, size);
    auto* background = obj->AddComponent<engine::Image>();
    theme_look::StyleDark(*background, theme_look::DarkLook::PhoneTab, kRowColor);
    auto* toggle = obj->AddComponent<engine::Toggle>();
    toggle->set_targetGraphic(background);
    // The tab starts off, with the dim label to match, and raises no change event. Choosing the
    // first tab to be on is left to the caller.
    toggle->SetIsOnWithoutNotify(false);
    engine::Text* text = BuildLabel("Label", &obj->transform(), label, 22, {0.0f, 0.0f}, size);
    text->set_color(kDimTextColor);
    return toggle;
}

engine::Slider* BuildSlider(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                            engine::Vector2 size) {
    engine::GameObject* obj = BuildElement(name, parent, position, size);
    auto* track = obj->AddComponent<engine::Image>();
    track->set_color(kRowColor);
    auto* slider = obj->AddComponent<engine::Slider>();
    slider->set_targetGraphic(track);
    // The fill has no size of its own; as the slider's fillRect it gets its extent from the
    // slider. It takes no raycasts, so a press on the filled part still reaches the track, which
    // is the target graphic.
    engine::GameObject* fill = BuildElement("Fill", &obj->transform(), {0.0f, 0.0f}, {0.0f, 0.0f});
    auto* fillImage = fill->AddComponent<engine::Image>();
    fillImage->set_color(kButtonColor);
    fillImage->set_raycastTarget(false);
    slider->set_fillRect(&engine::EnsureRectTransform(*fill));
    return slider;
}

engine::ScrollRect* BuildScrollList(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                    engine::Vector2 size) {
    engine::GameObject* view = BuildElement(name, parent, position, size);
    auto* back = view->AddComponent<engine::Image>();
    back->set_color(engine::Color(0.0f, 0.0f, 0.0f, 0.25f));
    view->AddComponent<engine::RectMask2D>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    engine::GameObject* content = engine::GameObject::Create("Content", &view->transform());
    engine::RectTransform& rect = engine::EnsureRectTransform(*content);
    // The content is pinned to the top edge of the view over its full width, with the pivot at its
    // top. Added height therefore extends downwards and the first row stays at the top. With these
    // anchors a sizeDelta width of 0 means exactly as wide as the view.
    rect.set_anchorMin({0.0f, 1.0f});
    rect.set_anchorMax({1.0f, 1.0f});
    rect.set_pivot({0.5f, 1.0f});
    rect.set_sizeDelta({0.0f, 0.0f});
    rect.set_anchoredPosition({0.0f, 0.0f});
    auto* layout = content->AddComponent<engine::VerticalLayoutGroup>();
    layout->set_spacing(6.0f);
    layout->set_padding(engine::RectOffset{6, 6, 6, 6});
    // Rows are stretched to the content's width less the padding, so a view 520 wide gives rows of
    // 508. Their height is left alone, so a row must bring its own.
    layout->set_childControlWidth(true);
    layout->set_childControlHeight(false);
    layout->set_childForceExpandWidth(true);
    layout->set_childForceExpandHeight(false);
    // The fitter makes the content as tall as its rows, which gives the scroll view something to
    // scroll. Three rows of 84 need 3 * 84 + 2 * 6 spacing + 12 padding = 276.
    auto* fitter = content->AddComponent<engine::ContentSizeFitter>();
    fitter->set_verticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll->set_content(&rect);
    scroll->set_horizontal(false);
    scroll->set_vertical(true);
    scroll->set_movementType(engine::ScrollRect::MovementType::Clamped);
    scroll->set_scrollSensitivity(40.0f);
    return scroll;
}

void PhonePanel(engine::Image& image) { theme_look::StyleDark(image, theme_look::DarkLook::PhonePanel, kPanelColor); }

void PhoneRow(engine::Image& image) { theme_look::StyleDark(image, theme_look::DarkLook::PhoneRow, kRowColor); }

// Works from the tab's sizeDelta, so the tab needs a fixed size, as BuildTab gives it. A tab of
// 200 x 50 with a square sprite gets a picture 45 x 45 centred at -73.5, and a label 147 wide
// centred at 26.5, which ends at the tab's right edge.
void AddTabPicture(engine::Toggle& tab, const std::string& picture) {
    std::shared_ptr<engine::Sprite> sprite = picture.empty() ? nullptr : engine::TextureLibrary::GetSprite(picture);
    auto* rect = tab.gameObject().GetComponent<engine::RectTransform>();
    if (!sprite || !rect) return;
    const engine::Vector2 size = rect->sizeDelta();
    const float h = size.y * 0.9f;
    // The width follows the sprite's shape but stops at 45% of the tab, so that a wide logo leaves
    // room for the label. The max keeps a sprite of zero height from dividing by zero. When the
    // cap applies, preserveAspect fits the logo inside the narrower box instead of squeezing it.
    const float w = std::min(size.x * 0.45f, h * sprite->rect().width / std::max(1.0f, sprite->rect().height));
    const float left = -size.x * 0.5f + 4.0f;
    engine::Image* image =
        BuildImage("Picture", &tab.transform(), {left + w * 0.5f, 0.0f}, {w, h}, engine::Color::white);
    image->set_sprite(std::move(sprite));
    image->set_preserveAspect(true);
    if (engine::Text* label = ButtonLabel(tab.gameObject())) {
        auto* labelRect = label->gameObject().GetComponent<engine::RectTransform>();
        const float room = size.x - w - 8.0f;
        labelRect->set_sizeDelta({room, size.y});
        labelRect->set_anchoredPosition({left + w + 4.0f + room * 0.5f, 0.0f});
    }
}

void StyleButton(engine::GameObject& button, const engine::Color& color) {
    if (auto* image = button.GetComponent<engine::Image>()) image->set_color(color);
    if (engine::Text* label = ButtonLabel(button)) label->set_color(kTextColor);
}

// Gives null when the child or its text component is absent, so callers test the result. It works
// on tabs too, because BuildTab uses the same child name.
engine::Text* ButtonLabel(engine::GameObject& button) {
    engine::Transform* child = button.transform().Find("Label");
    return child ? child->gameObject().GetComponent<engine::Text>() : nullptr;
}

engine::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text, int size,
                    engine::Vector2 at, engine::Vector2 box, const engine::Color& color) {
    engine::Text* t = BuildLabel(name, parent, text, size, at, box);
    t->set_color(color);
    return t;
}

engine::Button* StyledButton(engine::Transform* parent, const std::string& name, const std::string& text,
                             engine::Vector2 at, engine::Vector2 box, const engine::Color& color) {
    engine::Button* b = BuildButton(name, parent, text, at, box);
    StyleButton(b->gameObject(), color);
    return b;
}

std::string Money(float value) { return FormatUtility::FormatMoney(value); }

void SetText(const engine::Ref<engine::Text>& text, std::string_view value) {
    if (engine::Text* t = text.Get()) t->set_text(value);
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* g = object.Get()) g->SetActive(shown);
}

void SetShown(const engine::Ref<engine::Text>& text, bool shown) {
    if (engine::Text* t = text.Get()) t->gameObject().SetActive(shown);
}

engine::Text* TabLabel(engine::Toggle& tab) {
    engine::Transform* label = tab.transform().Find("Label");
    return label ? label->gameObject().GetComponent<engine::Text>() : nullptr;
}

void ColourTabLabel(engine::Toggle& tab, const engine::Color (&colors)[2]) {
    if (engine::Text* text = TabLabel(tab)) text->set_color(colors[tab.isOn() ? 1 : 0]);
}

// BindTabs recolours a label on a change event. A state set through SetIsOnWithoutNotify raises
// none, so this pass brings the labels in line with the toggles.
void ColourTabLabels(const std::vector<engine::Ref<engine::Toggle>>& tabs, const engine::Color (&colors)[2]) {
    for (const auto& ref : tabs)
        if (engine::Toggle* t = ref.Get()) ColourTabLabel(*t, colors);
}

}  // namespace screen_kit
