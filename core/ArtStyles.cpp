/*
 * Turns two JSON documents into checked structs and stops at the first problem. Text goes through
 * Parse, then a Reader takes out the fields, tests type and range and holds the one error message.
 * Order matters: schemes are read before packaging, and textures and schemes before furniture and
 * currency, because later entries are looked up by name in what is already filled. The struct is
 * built locally and returned only at the end, so a caller gets a complete value or nothing.
 */
#include "core/ArtStyles.h"

#include <array>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace art {
namespace {

using Json = nlohmann::json;

// Walks a document, keeping the first problem as "<file>: <entry>: <reason>".
class Reader {
public:
    explicit Reader(std::string_view file) : file_(file) {}

    // Returns false in every case, so a failed check can report and leave in one statement. Once a
    // message is stored, later calls leave it alone, and the first cause is the one the user sees.
    bool Fail(const std::string& entry, const std::string& reason) {
        if (error_.empty()) error_ = file_ + ": " + entry + ": " + reason;
        return false;
    }
    const std::string& error() const { return error_; }

    // The keyed getters below start here. Null means the problem is already recorded, so they only
    // pass the failure on. The pointer refers into the document and is valid only while that
    // document lives unchanged. A key that holds JSON null is found here and then fails the
    // getter's own type check.
    const Json* Field(const Json& obj, const std::string& path, const char* key) {
        if (!obj.is_object()) {
            Fail(path, "must be an object");
            return nullptr;
        }
        auto it = obj.find(key);
        if (it == obj.end()) {
            Fail(Sub(path, key), "is missing");
            return nullptr;
        }
        return &*it;
    }
    // `out` is already overwritten when the emptiness test fails, so its value means nothing after
    // a false return.
    bool String(const Json& obj, const std::string& path, const char* key, std::string& out, bool allowEmpty = false) {
        const Json* v = Field(obj, path, key);
        if (!v) return false;
        if (!v->is_string()) return Fail(Sub(path, key), "must be a string");
        out = v->get<std::string>();
        if (out.empty() && !allowEmpty) return Fail(Sub(path, key), "must not be empty");
        return true;
    }
    // String runs first, so a missing, non-text or empty name gets its own message before the
    // characters are looked at.
    bool PictureName(const Json& obj, const std::string& path, const char* key, std::string& out) {
        if (!String(obj, path, key, out)) return false;
        if (!IsPictureName(out))
            return Fail(Sub(path, key), "'" + out + "' is not a picture name (letters, digits, _ and - only)");
        return true;
    }
    bool Int(const Json& obj, const std::string& path, const char* key, int& out, int lo, int hi) {
        const Json* v = Field(obj, path, key);
        if (!v) return false;
        // This goes by how the number is written: 64 passes, while 64.0 is stored as floating
        // point and is refused.
        if (!v->is_number_integer()) return Fail(Sub(path, key), "must be a whole number");
        const long long n = v->get<long long>();
        // The range is tested before narrowing to int. Narrowed first, 4294967360 (2^32 + 64)
        // could turn into 64 and pass.
        if (n < lo || n > hi)
            return Fail(Sub(path, key), "must lie in " + std::to_string(lo) + ".." + std::to_string(hi));
        out = static_cast<int>(n);
        return true;
    }
    // Whole numbers count too, so 24 and 24.0 both pass. Both bounds are allowed values.
    bool Float(const Json& obj, const std::string& path, const char* key, float& out, float lo, float hi) {
        const Json* v = Field(obj, path, key);
        if (!v) return false;
        if (!v->is_number()) return Fail(Sub(path, key), "must be a number");
        const double n = v->get<double>();
        if (n < lo || n > hi) return Fail(Sub(path, key), "must lie in " + Num(lo) + ".." + Num(hi));
        out = static_cast<float>(n);
        return true;
    }
    // Takes the value itself rather than a key, for colours that are list elements and have only
    // an index in their path.
    bool Color(const Json& v, const std::string& path, Rgba& out) {
        if (!v.is_string()) return Fail(path, "must be a colour string such as \"#a0b0c0\"");
        if (!ParseColor(v.get<std::string>(), out))
            return Fail(path, "'" + v.get<std::string>() + "' is not a colour (#rrggbb or #rrggbbaa)");
        return true;
    }
    bool Color(const Json& obj, const std::string& path, const char* key, Rgba& out) {
        const Json* v = Field(obj, path, key);
        return v && Color(*v, Sub(path, key), out);
    }
    // An empty list passes. A caller that needs entries tests for that itself, as ReadTexture does
    // for its colours.
    const Json* List(const Json& obj, const std::string& path, const char* key) {
        const Json* v = Field(obj, path, key);
        if (!v) return nullptr;
        if (!v->is_array()) {
            Fail(Sub(path, key), "must be a list");
            return nullptr;
        }
        return v;
    }
    const Json* Object(const Json& obj, const std::string& path, const char* key) {
        const Json* v = Field(obj, path, key);
        if (!v) return nullptr;
        if (!v->is_object()) {
            Fail(Sub(path, key), "must be an object");
            return nullptr;
        }
        return v;
    }
    // Refuses keys outside the list, so a misspelt optional entry such as "repeat" is reported
    // instead of quietly leaving the default. The key "comment" passes in every object checked
    // here, which leaves room for notes in the data.
    bool Known(const Json& obj, const std::string& path, std::initializer_list<const char*> keys) {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool known = it.key() == "comment";
            for (const char* k : keys) known = known || it.key() == k;
            if (!known) return Fail(Sub(path, it.key().c_str()), "is not a known entry");
        }
        return true;
    }

    // Sub("", "font") gives "font" and Sub("textures[3]", "style") gives "textures[3].style", so
    // top-level entries carry no leading dot.
    static std::string Sub(const std::string& path, const char* key) {
        return path.empty() ? std::string(key) : path + "." + key;
    }
    // Positions count from 0: "textures[3]" is the fourth entry.
    static std::string Idx(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

private:
    // Streams the number because std::to_string would print a bound of 200 as "200.000000"; this
    // gives "200".
    static std::string Num(float v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }
    std::string file_;
    std::string error_;
};

// Exact, case-sensitive search from the front: "tiles" is found, "Tiles" is not. The table's
// length is deduced, so one template serves tables of different sizes.
template <class E, size_t N>
std::optional<E> Named(const std::array<std::pair<const char*, E>, N>& table, std::string_view name) {
    for (const auto& [n, e] : table)
        if (name == n) return e;
    return std::nullopt;
}

// The count in the type must match the rows. Too small does not compile; too large compiles but
// leaves rows with a null name, which Named would then compare with the text.
const std::array<std::pair<const char*, SurfaceStyle>, 14> kStyles{{
    {"tiles", SurfaceStyle::Tiles},
    {"planks", SurfaceStyle::Planks},
    {"concrete", SurfaceStyle::Concrete},
    {"street", SurfaceStyle::Street},
    {"plaster", SurfaceStyle::Plaster},
    {"blocks", SurfaceStyle::Blocks},
    {"ceiling", SurfaceStyle::Ceiling},
    {"glass", SurfaceStyle::Glass},
    {"wood", SurfaceStyle::Wood},
    {"metal", SurfaceStyle::Metal},
    {"cardboard", SurfaceStyle::Cardboard},
    {"storefront", SurfaceStyle::Storefront},
    {"mat", SurfaceStyle::Mat},
    {"boards", SurfaceStyle::Boards},
}};

// A Glyph value can be chosen in the data only through a row here, so a new enum value needs one,
// and a higher count.
const std::array<std::pair<const char*, Glyph>, 18> kGlyphs{{
    {"star", Glyph::Star},
    {"circle", Glyph::Circle},
    {"diamond", Glyph::Diamond},
    {"flame", Glyph::Flame},
    {"drop", Glyph::Drop},
    {"leaf", Glyph::Leaf},
    {"bolt", Glyph::Bolt},
    {"ghost", Glyph::Ghost},
    {"gear", Glyph::Gear},
    {"paw", Glyph::Paw},
    {"crown", Glyph::Crown},
    {"die", Glyph::Die},
    {"heart", Glyph::Heart},
    {"shield", Glyph::Shield},
    {"book", Glyph::Book},
    {"sparkle", Glyph::Sparkle},
    {"spray", Glyph::Spray},
    {"figure", Glyph::Figure},
}};

// The error text for "finish" in ReadArtStyles spells out these three names, so a change here
// belongs there too.
const std::array<std::pair<const char*, Finish>, 3> kFinishes{
    {{"matte", Finish::Matte}, {"gloss", Finish::Gloss}, {"foil", Finish::Foil}}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Digits give 0 to 15, so -1 cannot be mistaken for one.
    return -1;
}

// Json::parse throws on malformed text; the catch turns that into the usual one-line error. It
// writes `error` directly because no Reader exists until there is a document to read.
std::optional<Json> Parse(std::string_view text, std::string_view file, std::string& error) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        error = std::string(file) + ": not valid JSON: " + e.what();
        return std::nullopt;
    }
}

// `path` is where the file lies and `file` is the short name that starts the message. An empty
// file gives empty text, which Parse then refuses as invalid JSON.
std::optional<std::string> Slurp(const std::string& path, std::string_view file, std::string& error) {
    // Binary mode hands the bytes over unchanged, with no line-end translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::string(file) + ": cannot be read (" + path + ")";
        return std::nullopt;
    }
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Fills `out` as it goes, so after a false return it may be half filled; ReadArtStyles drops it
// then.
bool ReadTexture(Reader& r, const Json& t, const std::string& path, SurfaceTexture& out) {
    if (!r.Known(t, path, {"name", "style", "size", "colors", "repeat", "text"})) return false;
    std::string style;
    if (!r.PictureName(t, path, "name", out.name) || !r.String(t, path, "style", style)) return false;
    const auto s = SurfaceStyleNamed(style);
    if (!s) return r.Fail(Reader::Sub(path, "style"), "'" + style + "' is not a surface style");
    out.style = *s;
    if (!r.Int(t, path, "size", out.size, 16, 1024)) return false;
    // A power of two has a single bit set: 64 & 63 is 0, while 96 & 95 is 64 and is refused. Zero
    // would pass this test too, but the range of 16 to 1024 has already ruled it out.
    if ((out.size & (out.size - 1)) != 0) return r.Fail(Reader::Sub(path, "size"), "must be a power of two");
    const Json* colors = r.List(t, path, "colors");
    if (!colors) return false;
    if (colors->empty() || colors->size() > 6) return r.Fail(Reader::Sub(path, "colors"), "needs 1 to 6 colours");
    for (size_t i = 0; i < colors->size(); ++i) {
        Rgba c;
        if (!r.Color((*colors)[i], Reader::Idx(Reader::Sub(path, "colors"), i), c)) return false;
        out.colors.push_back(c);
    }
    out.repeat = 4;
    // Presence is tested first because Int and String treat a missing key as an error, while these
    // two entries may be left out. A "repeat" that is given must still be valid.
    if (t.contains("repeat") && !r.Int(t, path, "repeat", out.repeat, 1, 32)) return false;
    // Unlike the other strings, this one may be given as empty.
    if (t.contains("text") && !r.String(t, path, "text", out.text, true)) return false;
    return true;
}

// Reads one required panel entry under `key`. The checks run in the order written and stop at the
// first failure; the two size comparisons come last because they need all the numbers in range.
bool ReadLook(Reader& r, const Json& doc, const std::string& path, const char* key, PanelLook& out) {
    const Json* v = r.Object(doc, path, key);
    if (!v) return false;
    const std::string p = Reader::Sub(path, key);
    if (!r.Known(*v, p, {"name", "fill", "border", "size", "radius", "borderWidth", "slice"})) return false;
    if (!r.PictureName(*v, p, "name", out.name) || !r.Color(*v, p, "fill", out.fill) ||
        !r.Color(*v, p, "border", out.border) || !r.Int(*v, p, "size", out.size, 8, 512) ||
        !r.Int(*v, p, "radius", out.radius, 0, 256) || !r.Int(*v, p, "borderWidth", out.borderWidth, 0, 64) ||
        !r.Int(*v, p, "slice", out.slice, 0, 256))
        return false;
    // Two corners have to fit on one side. With size 64, a radius of 32 passes (64 is not more
    // than 64) and 33 fails.
    if (out.radius * 2 > out.size) return r.Fail(Reader::Sub(p, "radius"), "is more than half the size");
    // Stricter than the radius: the two slice borders must leave a middle part. With size 64, a
    // slice of 31 leaves 2 pixels, while 32 would leave none and fails.
    if (out.slice * 2 >= out.size) return r.Fail(Reader::Sub(p, "slice"), "must be less than half the size");
    return true;
}

}  // namespace

// `out` is written only on success, so a caller's colour survives a false return.
bool ParseColor(std::string_view text, Rgba& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Alpha starts at 255 and stays there for the seven-character form, which makes "#rrggbb"
    // opaque.
    uint8_t v[4] = {0, 0, 0, 255};
    // `i` steps over digit pairs, with the '#' skipped by the + 1. For "#a0b0c0", i = 0 reads 'a'
    // and '0' as 10 * 16 + 0 = 160, i = 2 gives 176 and i = 4 gives 192. At i = 6 the loop ends,
    // unless two alpha digits follow.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        const int hi = HexDigit(text[i + 1]);
        const int lo = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
        if (hi < 0 || lo < 0) return false;
        v[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

// Tests plain character ranges, so the result does not depend on the locale, and the bytes of a
// non-ASCII letter fail. With neither '.' nor '/' allowed, a name cannot bring its own extension
// or point into another folder.
bool IsPictureName(std::string_view name) {
    if (name.empty() || name.size() > 120) return false;
    for (char c : name) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::optional<SurfaceStyle> SurfaceStyleNamed(std::string_view name) { return Named(kStyles, name); }
std::optional<Glyph> GlyphNamed(std::string_view name) { return Named(kGlyphs, name); }
std::optional<Finish> FinishNamed(std::string_view name) { return Named(kFinishes, name); }

// This and the two finders below return null when nothing matches. The pointer goes into the
// vector, so adding an entry or destroying the struct can leave it dangling. While the file is
// being read, the results serve only as a yes or no.
const Scheme* ArtStyles::FindScheme(std::string_view name) const {
    for (const Scheme& s : schemes)
        if (s.name == name) return &s;
    return nullptr;
}
const Packaging* ArtStyles::FindPackaging(std::string_view itemType) const {
    for (const Packaging& p : packaging)
        if (p.itemType == itemType) return &p;
    return nullptr;
}
const SurfaceTexture* ArtStyles::FindTexture(std::string_view name) const {
    for (const SurfaceTexture& t : textures)
        if (t.name == name) return &t;
    return nullptr;
}

// `error` is cleared first, so it is empty after a success. Members of the document are read in a
// fixed order, whatever their order in the file, so the first error reported follows this code.
std::optional<ArtStyles> ReadArtStyles(std::string_view jsonText, std::string& error) {
    error.clear();
    const std::optional<Json> doc = Parse(jsonText, kArtStylesFile, error);
    if (!doc) return std::nullopt;
    Reader r(kArtStylesFile);
    ArtStyles a;
    // Copies out the message the Reader holds, so it has to come after a failed Reader call; used
    // alone, it would return nothing with an empty error.
    auto fail = [&]() -> std::optional<ArtStyles> {
        error = r.error();
        return std::nullopt;
    };
    if (!doc->is_object()) {
        // The root has no path of its own, so "(file)" takes its place in the message.
        r.Fail("(file)", "must be an object");
        return fail();
    }
    if (!r.Known(*doc, "", {"font", "textures", "schemes", "packaging", "furniture", "currency"})) return fail();
    if (!r.String(*doc, "", "font", a.font)) return fail();
    if (a.font.find('/') != std::string::npos || a.font.find("..") != std::string::npos) {
        r.Fail("font", "must be a file name of the font folder");
        return fail();
    }

    const Json* textures = r.List(*doc, "", "textures");
    if (!textures) return fail();
    std::set<std::string> names;
    for (size_t i = 0; i < textures->size(); ++i) {
        SurfaceTexture t;
        const std::string path = Reader::Idx("textures", i);
        if (!ReadTexture(r, (*textures)[i], path, t)) return fail();
        // insert gives false in `second` when the name is already there. The set keeps its own
        // copy, so moving `t` into the vector afterwards does not disturb it.
        if (!names.insert(t.name).second) {
            r.Fail(path + ".name", "'" + t.name + "' is listed twice");
            return fail();
        }
        a.textures.push_back(std::move(t));
    }

    const Json* schemes = r.List(*doc, "", "schemes");
    if (!schemes) return fail();
    for (size_t i = 0; i < schemes->size(); ++i) {
        const Json& s = (*schemes)[i];
        const std::string path = Reader::Idx("schemes", i);
        Scheme scheme;
        if (!r.Known(s, path, {"name", "primary", "secondary", "band", "text"}) ||
            !r.String(s, path, "name", scheme.name) || !r.Color(s, path, "primary", scheme.primary) ||
            !r.Color(s, path, "secondary", scheme.secondary) || !r.Color(s, path, "band", scheme.band) ||
            !r.Color(s, path, "text", scheme.text))
            return fail();
        // Looked up before the push_back, so only earlier entries can match, not the scheme
        // itself.
        if (a.FindScheme(scheme.name)) {
            r.Fail(path + ".name", "'" + scheme.name + "' is listed twice");
            return fail();
        }
        a.schemes.push_back(scheme);
    }

    const Json* packaging = r.List(*doc, "", "packaging");
    if (!packaging) return fail();
    for (size_t i = 0; i < packaging->size(); ++i) {
        const Json& p = (*packaging)[i];
        const std::string path = Reader::Idx("packaging", i);
        Packaging pack;
        std::string glyph, finish;
        if (!r.Known(p, path, {"itemType", "scheme", "glyph", "finish"}) ||
            !r.String(p, path, "itemType", pack.itemType) || !r.String(p, path, "scheme", pack.scheme) ||
            !r.String(p, path, "glyph", glyph) || !r.String(p, path, "finish", finish))
            return fail();
        // Works only because all schemes are in `a` by now. Moving the packaging loop above the
        // schemes loop would make every entry fail here.
        if (!a.FindScheme(pack.scheme)) {
            r.Fail(path + ".scheme", "'" + pack.scheme + "' is not a scheme of the file");
            return fail();
        }
        const auto g = GlyphNamed(glyph);
        if (!g) {
            r.Fail(path + ".glyph", "'" + glyph + "' is not a glyph");
            return fail();
        }
        const auto f = FinishNamed(finish);
        if (!f) {
            r.Fail(path + ".finish", "'" + finish + "' is not a finish (matte, gloss, foil)");
            return fail();
        }
        pack.glyph = *g;
        pack.finish = *f;
        // One entry per item type: FindPackaging returns the first match, so a second entry would
        // never be used.
        if (a.FindPackaging(pack.itemType)) {
            r.Fail(path + ".itemType", "'" + pack.itemType + "' is listed twice");
            return fail();
        }
        a.packaging.push_back(std::move(pack));
    }

    const Json* furniture = r.Object(*doc, "", "furniture");
    if (!furniture) return fail();
    if (!r.Known(*furniture, "furniture", {"default", "surfaces", "iconScheme"}) ||
        !r.String(*furniture, "furniture", "default", a.furnitureDefault) ||
        !r.String(*furniture, "furniture", "iconScheme", a.furnitureIconScheme))
        return fail();
    const Json* surfaces = r.Object(*furniture, "furniture", "surfaces");
    if (!surfaces) return fail();
    for (auto it = surfaces->begin(); it != surfaces->end(); ++it) {
        // An empty text passes here but fails the texture lookup below, because PictureName keeps
        // empty names out of the textures.
        if (!it->is_string()) {
            r.Fail("furniture.surfaces." + it.key(), "must be a texture name");
            return fail();
        }
        a.furnitureSurfaces[it.key()] = it->get<std::string>();
    }
    // Yields a bool in both cases, since Fail records the message and returns false. The path is
    // passed in so that the default and each kind are named exactly.
    auto needTexture = [&](const std::string& name, const std::string& path) {
        if (a.FindTexture(name)) return true;
        return r.Fail(path, "'" + name + "' is not a texture of the file");
    };
    if (!needTexture(a.furnitureDefault, "furniture.default")) return fail();
    // Runs after the whole map is filled. The map is sorted by key, so of several bad kinds the
    // alphabetically first is reported.
    for (const auto& [kind, tex] : a.furnitureSurfaces)
        if (!needTexture(tex, "furniture.surfaces." + kind)) return fail();
    if (!a.FindScheme(a.furnitureIconScheme)) {
        r.Fail("furniture.iconScheme", "'" + a.furnitureIconScheme + "' is not a scheme of the file");
        return fail();
    }

    const Json* currency = r.Object(*doc, "", "currency");
    if (!currency) return fail();
    if (!r.Known(*currency, "currency", {"scheme", "symbols"}) ||
        !r.String(*currency, "currency", "scheme", a.currencyScheme))
        return fail();
    if (!a.FindScheme(a.currencyScheme)) {
        r.Fail("currency.scheme", "'" + a.currencyScheme + "' is not a scheme of the file");
        return fail();
    }
    const Json* symbols = r.Object(*currency, "currency", "symbols");
    if (!symbols) return fail();
    for (auto it = symbols->begin(); it != symbols->end(); ++it) {
        // The type test must come first: get<std::string>() throws on a value that is not a
        // string.
        if (!it->is_string() || it->get<std::string>().empty()) {
            r.Fail("currency.symbols." + it.key(), "must be a symbol text");
            return fail();
        }
        a.currencySymbols[it.key()] = it->get<std::string>();
    }
    return a;
}

// Either step may fail, and each sets `error` itself, so nothing is added here.
std::optional<ArtStyles> ReadArtStylesFile(const std::string& path, std::string& error) {
    const auto text = Slurp(path, kArtStylesFile, error);
    if (!text) return std::nullopt;
    return ReadArtStyles(*text, error);
}

// Checks one direction only: packaging for an item type that is not listed is accepted, and an
// empty list passes. `error` is written only on failure and is not cleared on success.
bool CheckPackagingCovers(const ArtStyles& styles, const std::vector<std::string>& itemTypes, std::string& error) {
    for (const std::string& t : itemTypes) {
        if (!styles.FindPackaging(t)) {
            error = std::string(kArtStylesFile) + ": packaging: the item '" + t + "' has no scheme";
            return false;
        }
    }
    return true;
}

// --- UI theme ---------------------------------------------------------------------

namespace {
// Used twice in ReadUITheme: a key outside this list is refused, and every role in it must be
// present. A role added here therefore becomes required in the theme file.
constexpr std::array<const char*, 11> kColorRoles{"background",   "shade",      "panel",         "text",
                                                  "textOnButton", "title",      "titleShadow",   "accent",
                                                  "disabledText", "loadingBar", "loadingBarBack"};
// The key list passed to Known for "fontSizes" repeats these names. A role added only here could
// never load: given, it would be unknown, and left out, it would be missing.
constexpr std::array<const char*, 5> kFontRoles{"title", "heading", "body", "button", "small"};
}  // namespace

// An unknown role gives opaque magenta, which stands out on screen, instead of an error. The
// std::string is built because the map's default ordering cannot look up a string_view.
Rgba UITheme::Color(std::string_view role) const {
    auto it = colors.find(std::string(role));
    return it == colors.end() ? Rgba{255, 0, 255, 255} : it->second;
}

// An unknown role gives 24, so text still gets a usable size.
int UITheme::FontSize(std::string_view role) const {
    auto it = fontSizes.find(std::string(role));
    return it == fontSizes.end() ? 24 : it->second;
}

// The pointers go to this theme's own members and must not outlive it; a copy of the theme has its
// own. The duplicate check in ReadUITheme walks this list, so a new PanelLook member has to be
// added here for its name to be checked.
std::vector<const PanelLook*> UITheme::Looks() const {
    return {&panel,    &button,     &buttonHover, &buttonPressed, &buttonDisabled, &row,
            &backdrop, &phonePanel, &phoneRow,    &phoneTab,      &hudPanel};
}

// Follows the same pattern as ReadArtStyles, but nearly everything is a fixed set of required
// entries, so the defaults in UITheme do not stand in for values missing from the file.
std::optional<UITheme> ReadUITheme(std::string_view jsonText, std::string& error) {
    error.clear();
    const std::optional<Json> doc = Parse(jsonText, kUIThemeFile, error);
    if (!doc) return std::nullopt;
    Reader r(kUIThemeFile);
    UITheme t;
    auto fail = [&]() -> std::optional<UITheme> {
        error = r.error();
        return std::nullopt;
    };
    if (!doc->is_object()) {
        r.Fail("(file)", "must be an object");
        return fail();
    }
    if (!r.Known(*doc, "", {"colors", "fontSizes", "padding", "spacing", "images"})) return fail();
    const Json* colors = r.Object(*doc, "", "colors");
    if (!colors) return fail();
    for (auto it = colors->begin(); it != colors->end(); ++it) {
        bool known = false;
        // Does the work of Known with the role table instead of a written-out list. It has no
        // exception for "comment", so that key is refused among the colours.
        for (const char* role : kColorRoles) known = known || it.key() == role;
        if (!known) {
            r.Fail("colors." + it.key(), "is not a colour role");
            return fail();
        }
    }
    // The second pass catches what the first cannot: a role that is absent. Field then reports it
    // as missing.
    for (const char* role : kColorRoles) {
        Rgba c;
        if (!r.Color(*colors, "colors", role, c)) return fail();
        t.colors[role] = c;
    }
    const Json* sizes = r.Object(*doc, "", "fontSizes");
    if (!sizes) return fail();
    if (!r.Known(*sizes, "fontSizes", {"title", "heading", "body", "button", "small"})) return fail();
    for (const char* role : kFontRoles) {
        int size = 0;
        if (!r.Int(*sizes, "fontSizes", role, size, 6, 200)) return fail();
        t.fontSizes[role] = size;
    }
    if (!r.Float(*doc, "", "padding", t.padding, 0.0f, 200.0f) ||
        !r.Float(*doc, "", "spacing", t.spacing, 0.0f, 200.0f))
        return fail();
    const Json* images = r.Object(*doc, "", "images");
    if (!images) return fail();
    if (!r.Known(*images, "images",
                 {"panel", "button", "buttonHover", "buttonPressed", "buttonDisabled", "row", "backdrop", "phonePanel",
                  "phoneRow", "phoneTab", "hudPanel", "backdropPattern", "phoneWallpaper"}))
        return fail();
    // The chain stops at the first bad look, so `t` may be partly filled; it is a local and is
    // dropped by fail().
    if (!ReadLook(r, *images, "images", "panel", t.panel) || !ReadLook(r, *images, "images", "button", t.button) ||
        !ReadLook(r, *images, "images", "buttonHover", t.buttonHover) ||
        !ReadLook(r, *images, "images", "buttonPressed", t.buttonPressed) ||
        !ReadLook(r, *images, "images", "buttonDisabled", t.buttonDisabled) ||
        !ReadLook(r, *images, "images", "row", t.row) || !ReadLook(r, *images, "images", "backdrop", t.backdrop) ||
        !ReadLook(r, *images, "images", "phonePanel", t.phonePanel) ||
        !ReadLook(r, *images, "images", "phoneRow", t.phoneRow) ||
        !ReadLook(r, *images, "images", "phoneTab", t.phoneTab) ||
        !ReadLook(r, *images, "images", "hudPanel", t.hudPanel) ||
        !r.PictureName(*images, "images", "backdropPattern", t.backdropPattern) ||
        !r.PictureName(*images, "images", "phoneWallpaper", t.phoneWallpaper))
        return fail();
    // Has to be tested before the set is built. The set would merge two equal names into one
    // without a sign, and the loop below would not notice.
    if (t.phoneWallpaper == t.backdropPattern) {
        r.Fail("images", "the picture name '" + t.phoneWallpaper + "' is used twice");
        return fail();
    }
    std::set<std::string> names{t.backdropPattern, t.phoneWallpaper};
    // The set starts with the two plain picture names, and each look must add a new one. Two looks
    // that share a name, or a look named like the wallpaper, stop here, since one picture file
    // cannot hold both.
    for (const PanelLook* look : t.Looks()) {
        if (!names.insert(look->name).second) {
            r.Fail("images", "the picture name '" + look->name + "' is used twice");
            return fail();
        }
    }
    return t;
}

// A read failure leaves the message from Slurp in place; otherwise ReadUITheme clears `error` and
// sets its own.
std::optional<UITheme> ReadUIThemeFile(const std::string& path, std::string& error) {
    const auto text = Slurp(path, kUIThemeFile, error);
    if (!text) return std::nullopt;
    return ReadUITheme(*text, error);
}

}  // namespace art
