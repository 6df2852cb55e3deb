#pragma once
// TrueType fonts through stb_truetype, and the FontMetrics the UI lays text
// out with when the GL backend runs.
//
// Sizes: a font size is the em size (size 20 draws an em 20 units tall), as
// in the UI's Text. Advances are the font's horizontal metrics scaled to the
// size, without kerning, so a laid-out run and its drawn glyphs line up
// exactly. LineHeight is ascent + descent + line gap of the font's hhea
// table; Ascent the part above the baseline.
//
// The UI fonts are DejaVu Sans (regular) and DejaVu Sans Bold; italic is
// drawn as slanted regular / bold glyphs with the same advances. Without the
// bold file the regular font serves for bold too.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Text.h"

namespace engine {

inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kDefaultBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class TrueTypeFont {
public:
    // Null (with the reason in error) when the file is missing or no font.
    // A font file is mapped read-only, not copied: only the parts read are
    // brought into memory, and they stay the system's (file) pages.
    static std::shared_ptr<TrueTypeFont> Load(const std::string& path, std::string& error);
    static std::shared_ptr<TrueTypeFont> FromBytes(std::vector<uint8_t> bytes, std::string& error);
    ~TrueTypeFont();
    TrueTypeFont(const TrueTypeFont&) = delete;
    TrueTypeFont& operator=(const TrueTypeFont&) = delete;

    float Advance(char32_t c, float size) const;
    float Ascent(float size) const;
    // Below the baseline, positive.
    float Descent(float size) const;
    float LineHeight(float size) const;
    bool HasGlyph(char32_t c) const;

    // A glyph rasterised at an em size in pixels. left / top: where the
    // bitmap's top-left corner lies relative to the pen on the baseline
    // (top > 0 above it). Rows are top row first, one byte of coverage each.
    struct Bitmap {
        int width = 0;
        int height = 0;
        int left = 0;
        int top = 0;
        std::vector<uint8_t> pixels;
    };
    Bitmap Rasterize(char32_t c, int pixelSize) const;

private:
    struct Impl;
    explicit TrueTypeFont(std::unique_ptr<Impl> impl);
    static std::shared_ptr<TrueTypeFont> Init(std::unique_ptr<Impl> impl, std::string& error);
    std::unique_ptr<Impl> impl_;
};

struct FontSet {
    std::shared_ptr<TrueTypeFont> regular;
    std::shared_ptr<TrueTypeFont> bold;  // may be the regular font
    const TrueTypeFont& Pick(bool isBold) const { return isBold && bold ? *bold : *regular; }
    // 0 regular, 1 bold (the glyph atlas keys glyphs by it).
    int IdOf(bool isBold) const { return isBold && bold && bold != regular ? 1 : 0; }
    bool valid() const { return regular != nullptr; }
};

// Loads the UI fonts (regular required, bold optional). False with the
// reason when the regular font cannot be read.
bool LoadFontSet(const std::string& regularPath, const std::string& boldPath, FontSet& out, std::string& error);

class TrueTypeFontMetrics final : public FontMetrics {
public:
    explicit TrueTypeFontMetrics(FontSet fonts) : fonts_(std::move(fonts)) {}
    float Advance(char32_t c, float size, bool bold, bool italic) const override;
    float LineHeight(float size) const override;
    float Ascent(float size) const override;
    const FontSet& fonts() const { return fonts_; }

private:
    FontSet fonts_;
};

}  // namespace engine
