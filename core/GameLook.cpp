/*
 * Keeps one shared look, the art styles and the UI theme, in a function-local static that Load
 * fills and the accessors read. Load parses and checks both files into local values and moves them
 * in as its last step, so a failed call leaves the look that was there before. A static reset
 * brings back empty styles and the built-in theme.
 */
#include "core/GameLook.h"

#include "engine/core/StaticReset.h"
#include "engine/io/Paths.h"
#include "engine/platform/Log.h"
#include "shop/GameDataCatalog.h"
#include "shop/ItemType.h"

namespace {

struct LookState {
    bool loaded = false;
    art::ArtStyles styles;
    art::UITheme theme;
};

// The theme used before the data is loaded: the shipped colours' roles with
// plain values, and no pictures (empty names draw as flat colours).
art::UITheme BuiltInTheme() {
    art::UITheme t;
    auto c = [](uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) { return art::Rgba{r, g, b, a}; };
    t.colors = {{"background", c(31, 47, 69)},   {"shade", c(10, 16, 24, 128)},      {"panel", c(246, 239, 224)},
                {"text", c(43, 33, 24)},         {"textOnButton", c(255, 255, 255)}, {"title", c(255, 216, 102)},
                {"titleShadow", c(90, 42, 16)},  {"accent", c(226, 87, 59)},         {"disabledText", c(216, 208, 196)},
                {"loadingBar", c(242, 179, 61)}, {"loadingBarBack", c(43, 58, 82)}};
    t.fontSizes = {{"title", 84}, {"heading", 40}, {"body", 28}, {"button", 30}, {"small", 22}};
    t.panel.fill = c(246, 239, 224);
    t.button.fill = c(217, 87, 58);
    t.buttonHover.fill = c(236, 108, 76);
    t.buttonPressed.fill = c(168, 60, 36);
    t.buttonDisabled.fill = c(154, 145, 138);
    t.row.fill = c(255, 250, 240);
    t.backdrop.fill = c(31, 47, 69);
    return t;
}

// Both statics are set up on the first call, so the reset is registered once, when something first
// asks for the look. The reset callback calls State() again, which works because it runs after
// this set-up has finished. It assigns into the same object, so references from Styles() and
// Theme() stay bound but show the reset values.
LookState& State() {
    static LookState state = [] {
        LookState s;
        s.theme = BuiltInTheme();
        return s;
    }();
    static const bool registered = engine::StaticReset::Register([] {
        State().loaded = false;
        State().styles = {};
        State().theme = BuiltInTheme();
    });
    (void)registered;
    return state;
}

}  // namespace

namespace {

// The readers name the file; the start-up line names it by its path.
void LogWithPath(const std::string& folder, std::string_view file, const std::string& error) {
    // With the file "ui_theme.json", an error "ui_theme.json: x" is logged as the joined path
    // followed by ": x". An error shorter than the file name just compares unequal and is logged
    // as it stands.
    if (error.compare(0, file.size(), file) == 0)
        engine::Log::Error(engine::Paths::Join(folder, std::string(file)) + error.substr(file.size()));
    else
        engine::Log::Error(error);
}

}  // namespace

bool GameLook::Load(const std::string& contentFolder) {
    std::string error;
    const std::string stylesPath = engine::Paths::Join(contentFolder, std::string(art::kArtStylesFile));
    auto styles = art::ReadArtStylesFile(stylesPath, error);
    if (!styles) {
        LogWithPath(contentFolder, art::kArtStylesFile, error);
        return false;
    }
    std::vector<std::string> items;
    for (int t = 0; t < kItemTypeCount; ++t) items.emplace_back(ItemTypeName(static_cast<ItemType>(t)));
    if (!art::CheckPackagingCovers(*styles, items, error)) {
        LogWithPath(contentFolder, art::kArtStylesFile, error);
        return false;
    }
    auto theme = art::ReadUIThemeFile(engine::Paths::Join(contentFolder, std::string(art::kUIThemeFile)), error);
    if (!theme) {
        LogWithPath(contentFolder, art::kUIThemeFile, error);
        return false;
    }
    LookState& s = State();
    // Nothing can fail from here on, so styles and theme change together and loaded is never true
    // with half the data.
    s.styles = std::move(*styles);
    s.theme = std::move(*theme);
    s.loaded = true;
    return true;
}

bool GameLook::IsLoaded() { return State().loaded; }
const art::ArtStyles& GameLook::Styles() { return State().styles; }
const art::UITheme& GameLook::Theme() { return State().theme; }

std::string GameLook::FurnitureSurface(const std::string& objectType) {
    const art::ArtStyles& s = State().styles;
    // The match is exact; a kind without an entry of its own gets the shared default surface.
    auto it = s.furnitureSurfaces.find(objectType);
    return it != s.furnitureSurfaces.end() ? it->second : s.furnitureDefault;
}
