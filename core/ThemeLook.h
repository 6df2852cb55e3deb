#pragma once
// ThemeLook: the UI theme (GameLook::Theme) put on the retained widgets.
//
// - Colour(role) / FontSize(role): the theme's values as engine types.
// - StylePanel: a panel image gets the theme's nine-sliced panel picture
//   (or, while the picture is missing, the panel colour).
// - StyleButton: a button's image gets the button picture; a ThemedButton
//   component then swaps the hover, pressed and disabled pictures as the
//   button's state changes; its "Label" child takes the button text colour
//   and font size (kept inside the button's height).
// - StyleBackdrop: a full-screen image shows the tiled backdrop pattern.
// - StyleDark: the dark looks of the phone's screens (panel, row, tab) and
//   of the HUD's boxes; while the picture is missing the image gets the
//   given stand-in colour.
#include <string_view>

#include "engine/render/Color.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
class Button;
class Image;
class Text;
class Selectable;
}  // namespace engine

namespace theme_look {

engine::Color Colour(std::string_view role);
int FontSize(std::string_view role);

void StylePanel(engine::Image& image);
void StyleRow(engine::Image& image);
void StyleButton(engine::Button& button, engine::Image& image, engine::Text* label);
void StyleBackdrop(engine::Image& image);

enum class DarkLook { PhonePanel, PhoneRow, PhoneTab, HudPanel };
void StyleDark(engine::Image& image, DarkLook look, const engine::Color& standIn);

}  // namespace theme_look

// Shows the theme's picture for its button's state (normal, hover, pressed,
// disabled) on the button's image, and greys the label while disabled.
class ThemedButton : public engine::UIBehaviour {
public:
    ENGINE_COMPONENT(ThemedButton)

    engine::Ref<engine::Selectable> button;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> label;

    void OnEnable() override;
    void LateUpdate() override;

    // The state shown last (-1: none yet).
    int shownState = -1;

private:
    void Show(int state);
};
