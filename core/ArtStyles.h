#pragma once
// ArtStyles: the designer data that decides how the game looks, read from
// "art_styles.json" (surfaces, packaging, icons) and "ui_theme.json" (the
// retained UI's panels, buttons, colours, font sizes and spacing).
//
// The art generator (tools/artgen) paints every picture from these tables at
// build time; the game reads the same tables at start to check them and to
// know which generated picture a surface, an item or a screen uses. Both go
// through this one reader, so what the generator accepts is what the game
// accepts.
//
// Errors: a reader returns nothing and sets `error` to one line that names
// the file and the entry ("art_styles.json: textures[3].style: 'bricks' is
// not a surface style"). Colours are "#rrggbb" or "#rrggbbaa". Names of
// generated pictures are letters, digits, '_' and '-' only (they become file
// names).
//
// This header carries no third-party headers; the JSON reading stays in the
// .cpp.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace art {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
};

// "#rrggbb" or "#rrggbbaa" (hex digits of either case); false otherwise.
bool ParseColor(std::string_view text, Rgba& out);
// True for a name the generator may write as "<name>.png".
bool IsPictureName(std::string_view name);

// How a surface texture is painted.
enum class SurfaceStyle {
    Tiles,       // square tiles with grout lines
    Planks,      // floor boards in running bond
    Concrete,    // speckled smooth concrete
    Street,      // asphalt with grain
    Plaster,     // painted wall with a soft mottle
    Blocks,      // painted concrete blocks
    Ceiling,     // suspended ceiling panels
    Glass,       // clear pane with streaks (keeps its alpha)
    Wood,        // furniture wood with grain
    Metal,       // brushed metal
    Cardboard,   // corrugated board with tape and printed markings
    Storefront,  // the shop's fascia with its name
    Mat,         // a ribbed door mat
    Boards,      // upright tongue-and-groove boards (a counter's front)
};
std::optional<SurfaceStyle> SurfaceStyleNamed(std::string_view name);

struct SurfaceTexture {
    std::string name;  // picture name
    SurfaceStyle style = SurfaceStyle::Plaster;
    int size = 256;            // square, a power of two from 16 to 1024
    std::vector<Rgba> colors;  // the style's colours: base first, then details
    int repeat = 4;            // tiles / planks / panels across the picture
    std::string text;          // printed text (cardboard markings, the storefront's name)
};

// The colours of one family of products.
struct Scheme {
    std::string name;
    Rgba primary, secondary, band, text;
};

// The logo shape printed on a package and its icon.
enum class Glyph {
    Star,
    Circle,
    Diamond,
    Flame,
    Drop,
    Leaf,
    Bolt,
    Ghost,
    Gear,
    Paw,
    Crown,
    Die,
    Heart,
    Shield,
    Book,
    Sparkle,
    Spray,
    Figure
};
std::optional<Glyph> GlyphNamed(std::string_view name);

enum class Finish { Matte, Gloss, Foil };
std::optional<Finish> FinishNamed(std::string_view name);

struct Packaging {
    std::string itemType;  // item type name of items.json
    std::string scheme;    // a scheme name
    Glyph glyph = Glyph::Star;
    Finish finish = Finish::Matte;
};

struct ArtStyles {
    std::string font;  // file in the DejaVu font folder, for printed text
    std::vector<SurfaceTexture> textures;
    std::vector<Scheme> schemes;
    std::vector<Packaging> packaging;
    // Furniture kinds (object type names) to the surface texture of their
    // frames; furnitureDefault for the rest.
    std::map<std::string, std::string> furnitureSurfaces;
    std::string furnitureDefault;
    std::string furnitureIconScheme;                     // scheme of the furniture icons
    std::string currencyScheme;                          // scheme of the money pieces and currency icons
    std::map<std::string, std::string> currencySymbols;  // currency name to its printed symbol

    const Scheme* FindScheme(std::string_view name) const;
    const Packaging* FindPackaging(std::string_view itemType) const;
    const SurfaceTexture* FindTexture(std::string_view name) const;
};

inline constexpr std::string_view kArtStylesFile = "art_styles.json";

// Names of generated pictures that follow from other data.
inline std::string FurnitureIconName(std::string_view objectType) {
    return "Icon_Furniture_" + std::string(objectType);
}
inline std::string CurrencyIconName(std::string_view currency) { return "Icon_Currency_" + std::string(currency); }
// A package picture is its front print (the left kPackageFrontShare of the
// width) and a side strip (the rest): the item mesh maps its front and back
// faces onto the print, the other faces onto the strip.
inline constexpr float kPackageFrontShare = 0.75f;

std::optional<ArtStyles> ReadArtStyles(std::string_view jsonText, std::string& error);
std::optional<ArtStyles> ReadArtStylesFile(const std::string& path, std::string& error);
// Every listed item type needs a packaging entry (the first missing one is
// named in error).
bool CheckPackagingCovers(const ArtStyles& styles, const std::vector<std::string>& itemTypes, std::string& error);

// --- UI theme -------------------------------------------------------------------

// One nine-slice picture of the theme: a rounded box with a border and a
// soft top highlight.
struct PanelLook {
    std::string name;  // picture name
    Rgba fill, border;
    int size = 64;        // square picture side in pixels
    int radius = 16;      // corner radius in pixels
    int borderWidth = 4;  // pixels
    int slice = 24;       // nine-slice border in pixels (each side)
};

struct UITheme {
    // Colours by role: "background", "shade", "panel", "text", "textOnButton",
    // "title", "titleShadow", "accent", "disabledText", "loadingBar",
    // "loadingBarBack" (every one must be given).
    std::map<std::string, Rgba> colors;
    // Font sizes by role: "title", "heading", "body", "button", "small".
    std::map<std::string, int> fontSizes;
    float padding = 24.0f;  // inside a panel
    float spacing = 16.0f;  // between rows
    PanelLook panel, button, buttonHover, buttonPressed, buttonDisabled, row, backdrop;
    // The phone's dark screens (light text on them): their panels, list rows
    // and tabs; the HUD's boxes over the shop view.
    PanelLook phonePanel, phoneRow, phoneTab, hudPanel;
    std::string backdropPattern;  // picture name of the title's tiled backdrop
    std::string phoneWallpaper;   // picture name of the phone's home screen and screen face

    Rgba Color(std::string_view role) const;
    int FontSize(std::string_view role) const;
    std::vector<const PanelLook*> Looks() const;
};

inline constexpr std::string_view kUIThemeFile = "ui_theme.json";

std::optional<UITheme> ReadUITheme(std::string_view jsonText, std::string& error);
std::optional<UITheme> ReadUIThemeFile(const std::string& path, std::string& error);

}  // namespace art
