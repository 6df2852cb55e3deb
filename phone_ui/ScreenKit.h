#pragma once
// Builder helpers of the phone's screens and the price screens (beside the
// ones of UIScreen.h): images, input fields, tab toggles, scrolling lists.
// Elements are centred on their parent and placed by their centre.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/render/Color.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"

namespace engine {
class GameObject;
class Image;
class ScrollRect;
class Slider;
class Button;
class Text;
class Toggle;
class Transform;
}  // namespace engine

namespace screen_kit {

inline const engine::Color kPanelColor{0.13f, 0.14f, 0.17f, 0.97f};
inline const engine::Color kRowColor{0.2f, 0.22f, 0.26f, 1.0f};
inline const engine::Color kButtonColor{0.28f, 0.45f, 0.75f, 1.0f};
inline const engine::Color kTextColor{0.95f, 0.95f, 0.95f, 1.0f};
inline const engine::Color kDimTextColor{0.65f, 0.67f, 0.7f, 1.0f};
inline const engine::Color kRiseColor{0.3f, 0.85f, 0.35f, 1.0f};
inline const engine::Color kFallColor{0.95f, 0.3f, 0.3f, 1.0f};
inline const engine::Color kWarnColor{1.0f, 0.7f, 0.2f, 1.0f};

engine::Image* BuildImage(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                          engine::Vector2 size, const engine::Color& color, bool raycastTarget = false);
// A field with a dark box, its text child and a grey placeholder.
engine::InputField* BuildInputField(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                    engine::Vector2 size, engine::InputField::ContentType contentType,
                                    const std::string& placeholder);
// A tab: a toggle with a background image and a label child "Label".
engine::Toggle* BuildTab(const std::string& name, engine::Transform* parent, const std::string& label,
                         engine::Vector2 position, engine::Vector2 size);
// A vertical list: a scroll view (clamped, vertical) whose content grows
// with its rows (vertical layout, spacing 6). Returns the scroll view; its
// content holds the rows.
engine::ScrollRect* BuildScrollList(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                    engine::Vector2 size);
// A horizontal slider: a row-coloured track and a button-coloured fill.
engine::Slider* BuildSlider(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                            engine::Vector2 size);
// The theme's dark phone panel (a screen's frame) and list-row pictures on
// an image; kPanelColor / kRowColor while the picture is missing.
void PhonePanel(engine::Image& image);
void PhoneRow(engine::Image& image);
// A tab made by BuildTab shows a picture (an expansion's logo) at its left
// end, its label moving into the rest; nothing changes when the picture is
// missing.
void AddTabPicture(engine::Toggle& tab, const std::string& picture);
// A panel-coloured button look for buttons made by BuildButton.
void StyleButton(engine::GameObject& button, const engine::Color& color);
// The text of a button made by BuildButton ("Label" child).
engine::Text* ButtonLabel(engine::GameObject& button);
// A label made by BuildLabel, in the given colour.
engine::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text, int size,
                    engine::Vector2 at, engine::Vector2 box, const engine::Color& color = kTextColor);
// A button made by BuildButton with the panel-coloured look.
engine::Button* StyledButton(engine::Transform* parent, const std::string& name, const std::string& text,
                             engine::Vector2 at, engine::Vector2 box, const engine::Color& color = kButtonColor);

// A screen's text and object switches through its stored references: an
// element that is gone (or was never wired) is skipped, so a screen whose
// prefab lacks a piece still runs. A text is hidden or shown by its object.
void SetText(const engine::Ref<engine::Text>& text, std::string_view value);
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);
void SetShown(const engine::Ref<engine::Text>& text, bool shown);
// A price or sum as the screens show it: the current currency, two decimals.
std::string Money(float value);

// The label child "Label" of a tab made by BuildTab, or null.
engine::Text* TabLabel(engine::Toggle& tab);
// A tab's label in colors[1] while it is on, colors[0] while off.
void ColourTabLabel(engine::Toggle& tab, const engine::Color (&colors)[2]);
void ColourTabLabels(const std::vector<engine::Ref<engine::Toggle>>& tabs, const engine::Color (&colors)[2]);

// Binds a screen's tabs: a tab switched on selects its page
// (screen.SelectTab(index)); on or off, its label takes the screen's
// tabLabelColors. Clicks on a destroyed screen do nothing.
template <class Screen>
void BindTabs(Screen* screen, const std::vector<engine::Ref<engine::Toggle>>& tabs) {
    engine::Ref<Screen> self(screen);
    for (size_t i = 0; i < tabs.size(); ++i)
        if (engine::Toggle* toggle = tabs[i].Get()) {
            engine::Ref<engine::Toggle> tab(toggle);
            const int index = static_cast<int>(i);
            toggle->onValueChanged.AddListener([self, tab, index](bool on) {
                Screen* s = self.Get();
                if (!s) return;
                if (on) s->SelectTab(index);
                if (engine::Toggle* t = tab.Get()) ColourTabLabel(*t, s->tabLabelColors);
            });
        }
}

}  // namespace screen_kit
