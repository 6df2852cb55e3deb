/*
 * Applies the current theme to UI images, buttons and labels. The Style functions read
 * GameLook::Theme() when called and try to set a picture through Slice, falling back to a flat
 * colour when there is none. StyleButton also attaches a ThemedButton, which compares the button's
 * state with the one shown last in each LateUpdate and changes picture and label colour on a
 * difference. Apart from that component nothing follows later theme changes, so other widgets must
 * be styled again.
 */
#include "core/ThemeLook.h"

#include <algorithm>

#include "core/GameLook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace theme_look {
namespace {

// Maps channels of 0 to 255 onto 0 to 1; 51 becomes 0.2.
engine::Color ToColor(const art::Rgba& c) {
    return engine::Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
}

// The nine-sliced picture of a look on an image; false (image untouched)
// when the picture is missing.
bool Slice(engine::Image& image, const art::PanelLook& look) {
    if (look.name.empty()) return false;
    // One width serves as the border on all four sides. With a width of 0 there is nothing to
    // slice, and the picture is shown as Simple.
    const float b = static_cast<float>(look.slice);
    std::shared_ptr<engine::Sprite> sprite = engine::TextureLibrary::GetSprite(look.name, engine::Vector4(b, b, b, b));
    if (!sprite) return false;
    image.set_sprite(std::move(sprite));
    image.set_type(b > 0.0f ? engine::Image::Type::Sliced : engine::Image::Type::Simple);
    image.set_color(engine::Color::white);
    return true;
}

// The widest single word of the label at its current size.
float WidestWord(engine::Text& label, const std::string& text) {
    // Measures by writing each word into the label, so the full text has to be put back at the
    // end. Only blanks separate words, and repeated blanks yield no empty word.
    float widest = 0.0f;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) {
            label.set_text(text.substr(start, end - start));
            widest = std::max(widest, label.preferredWidth());
        }
        start = end + 1;
    }
    label.set_text(text);
    return widest;
}

// A word wider than the button would be cut in two by the line wrap: the
// label shrinks until its widest word fits (lines still break between words).
void FitWordsToWidth(engine::Text& label, float width) {
    // This must be a copy, since measuring rewrites the label's own text.
    const std::string text = label.text();
    // A tenth of the width stays free: 420 leaves room for 378. The size falls in steps of 2 and
    // the loop ends once it is 12 or less, even if a word is still too wide.
    const float room = width * 0.9f;
    while (label.fontSize() > 12 && WidestWord(label, text) > room) label.set_fontSize(label.fontSize() - 2);
}

}  // namespace

engine::Color Colour(std::string_view role) { return ToColor(GameLook::Theme().Color(role)); }

int FontSize(std::string_view role) { return GameLook::Theme().FontSize(role); }

void StylePanel(engine::Image& image) {
    const art::UITheme& t = GameLook::Theme();
    if (!Slice(image, t.panel)) image.set_color(ToColor(t.panel.fill));
}

void StyleRow(engine::Image& image) {
    const art::UITheme& t = GameLook::Theme();
    if (!Slice(image, t.row)) image.set_color(ToColor(t.row.fill));
}

// Meant to be called once per button, since each call adds another ThemedButton. The label may be
// null; the image is still styled.
void StyleButton(engine::Button& button, engine::Image& image, engine::Text* label) {
    const art::UITheme& t = GameLook::Theme();
    if (!Slice(image, t.button)) image.set_color(ToColor(t.button.fill));
    if (label) {
        label->set_color(Colour("textOnButton"));
        const engine::RectTransform* rect = image.gameObject().GetComponent<engine::RectTransform>();
        // Without a RectTransform a height of 90 is assumed and the fit to the width is left out.
        const float height = rect ? rect->sizeDelta().y : 90.0f;
        // The theme's size is the upper limit, 45 % of the height may lower it, and 12 is the
        // floor. A height of 90 allows 40; a height of 20 would give 9 and is raised to 12.
        label->set_fontSize(std::max(12, std::min(FontSize("button"), static_cast<int>(height * 0.45f))));
        label->set_fontStyle(engine::FontStyle::Bold);
        // Comes after size and bold style are set, because both affect the measured word width.
        if (rect) FitWordsToWidth(*label, rect->sizeDelta().x);
    }
    auto* themed = button.gameObject().AddComponent<ThemedButton>();
    themed->button = &button;
    themed->image = &image;
    themed->label = label;
}

void StyleBackdrop(engine::Image& image) {
    const art::UITheme& t = GameLook::Theme();
    std::shared_ptr<engine::Sprite> pattern =
        t.backdropPattern.empty() ? nullptr : engine::TextureLibrary::GetSprite(t.backdropPattern);
    if (pattern) {
        image.set_sprite(std::move(pattern));
        image.set_type(engine::Image::Type::Simple);
        image.set_color(engine::Color::white);
    } else {
        image.set_color(Colour("background"));
    }
}

void StyleDark(engine::Image& image, DarkLook look, const engine::Color& standIn) {
    const art::UITheme& t = GameLook::Theme();
    // PhonePanel is the starting choice, so its case below has nothing to assign. The fallback
    // colour is the caller's standIn, not the look's own fill.
    const art::PanelLook* l = &t.phonePanel;
    switch (look) {
        case DarkLook::PhonePanel: break;
        case DarkLook::PhoneRow: l = &t.phoneRow; break;
        case DarkLook::PhoneTab: l = &t.phoneTab; break;
        case DarkLook::HudPanel: l = &t.hudPanel; break;
    }
    if (!Slice(image, *l)) image.set_color(standIn);
}

}  // namespace theme_look

// Forgetting the shown state makes the next LateUpdate apply the look again, even if the button's
// state did not change while the component was disabled.
void ThemedButton::OnEnable() { shownState = -1; }

void ThemedButton::LateUpdate() {
    engine::Selectable* b = button.Get();
    // The button may be gone, or not yet assigned, as StyleButton fills the references only after
    // adding the component.
    if (!b) return;
    const int state = static_cast<int>(b->currentState());
    if (state != shownState) Show(state);
}

void ThemedButton::Show(int state) {
    // Recorded before the image is checked, so a missing image does not cause a new attempt every
    // frame.
    shownState = state;
    engine::Image* img = image.Get();
    if (!img) return;
    const art::UITheme& t = GameLook::Theme();
    const art::PanelLook* look = &t.button;
    // States without a case of their own keep the normal button look.
    switch (static_cast<engine::SelectionState>(state)) {
        case engine::SelectionState::Highlighted: look = &t.buttonHover; break;
        case engine::SelectionState::Pressed: look = &t.buttonPressed; break;
        case engine::SelectionState::Disabled: look = &t.buttonDisabled; break;
        default: break;
    }
    const float s = static_cast<float>(look->slice);
    if (std::shared_ptr<engine::Sprite> sprite =
            look->name.empty() ? nullptr : engine::TextureLibrary::GetSprite(look->name, engine::Vector4(s, s, s, s))) {
        img->set_sprite(std::move(sprite));
        img->set_color(engine::Color::white);
    } else {
        // Without a picture, normal, hover and pressed all show the accent colour; only disabled
        // differs. Comparing the pointer tells which look was chosen above.
        img->set_color(theme_look::Colour(look == &t.buttonDisabled ? "disabledText" : "accent"));
    }
    if (engine::Text* l = label.Get())
        l->set_color(theme_look::Colour(look == &t.buttonDisabled ? "disabledText" : "textOnButton"));
}
