// The one place that compiles stb_truetype; its functions stay internal to
// this file (STBTT_STATIC).
#include "engine/backend/TrueTypeFont.h"

#include <array>
#include <cmath>

#include "engine/io/File.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb/stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

struct TrueTypeFont::Impl {
    std::vector<uint8_t> bytes;
    stbtt_fontinfo info{};
    float emScale = 0.0f;  // font units -> em
    int ascent = 0, descent = 0, lineGap = 0;
    // Advances in em of the first 256 code points (the common case).
    std::array<float, 256> latinAdvance{};
};

TrueTypeFont::TrueTypeFont(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
TrueTypeFont::~TrueTypeFont() = default;

std::shared_ptr<TrueTypeFont> TrueTypeFont::Load(const std::string& path, std::string& error) {
    std::string readError;
    auto data = File::ReadAll(path, readError);
    if (!data) {
        error = "cannot read font '" + path + "': " + readError;
        return nullptr;
    }
    auto font = FromBytes(std::vector<uint8_t>(data->begin(), data->end()), error);
    if (!font) error = "'" + path + "': " + error;
    return font;
}

std::shared_ptr<TrueTypeFont> TrueTypeFont::FromBytes(std::vector<uint8_t> bytes, std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->bytes = std::move(bytes);
    // stb reads the tables unchecked: refuse data too short for a font header.
    if (impl->bytes.size() < 12) {
        error = "not a TrueType font";
        return nullptr;
    }
    const int offset = stbtt_GetFontOffsetForIndex(impl->bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->bytes.data(), offset)) {
        error = "not a TrueType font";
        return nullptr;
    }
    impl->emScale = stbtt_ScaleForMappingEmToPixels(&impl->info, 1.0f);
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    for (int c = 0; c < 256; ++c) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&impl->info, c, &advance, &bearing);
        impl->latinAdvance[static_cast<size_t>(c)] = static_cast<float>(advance) * impl->emScale;
    }
    return std::shared_ptr<TrueTypeFont>(new TrueTypeFont(std::move(impl)));
}

float TrueTypeFont::Advance(char32_t c, float size) const {
    if (c < 256) return impl_->latinAdvance[c] * size;
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(c), &advance, &bearing);
    return static_cast<float>(advance) * impl_->emScale * size;
}

float TrueTypeFont::Ascent(float size) const { return static_cast<float>(impl_->ascent) * impl_->emScale * size; }
float TrueTypeFont::Descent(float size) const { return static_cast<float>(-impl_->descent) * impl_->emScale * size; }
float TrueTypeFont::LineHeight(float size) const {
    return static_cast<float>(impl_->ascent - impl_->descent + impl_->lineGap) * impl_->emScale * size;
}

bool TrueTypeFont::HasGlyph(char32_t c) const { return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(c)) != 0; }

TrueTypeFont::Bitmap TrueTypeFont::Rasterize(char32_t c, int pixelSize) const {
    Bitmap out;
    if (pixelSize <= 0) return out;
    const float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, static_cast<float>(pixelSize));
    const int glyph = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(c));
    if (stbtt_IsGlyphEmpty(&impl_->info, glyph)) return out;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&impl_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0) return out;
    out.width = x1 - x0;
    out.height = y1 - y0;
    out.left = x0;
    out.top = -y0;
    out.pixels.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
    stbtt_MakeGlyphBitmap(&impl_->info, out.pixels.data(), out.width, out.height, out.width, scale, scale, glyph);
    return out;
}

bool LoadFontSet(const std::string& regularPath, const std::string& boldPath, FontSet& out, std::string& error) {
    out = FontSet{};
    out.regular = TrueTypeFont::Load(regularPath, error);
    if (!out.regular) return false;
    std::string boldError;
    out.bold = boldPath.empty() ? nullptr : TrueTypeFont::Load(boldPath, boldError);
    if (!out.bold) out.bold = out.regular;
    return true;
}

float TrueTypeFontMetrics::Advance(char32_t c, float size, bool bold, bool) const {
    return fonts_.Pick(bold).Advance(c, size);
}
float TrueTypeFontMetrics::LineHeight(float size) const { return fonts_.regular->LineHeight(size); }
float TrueTypeFontMetrics::Ascent(float size) const { return fonts_.regular->Ascent(size); }

}  // namespace engine
