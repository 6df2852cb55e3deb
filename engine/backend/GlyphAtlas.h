#pragma once
// A glyph atlas: rasterised glyphs packed into one square coverage image
// (one byte per pixel) that the GL backend keeps as a texture.
//
// Glyphs are keyed by (font id, pixel size, code point) and packed on
// shelves, each glyph with one empty pixel around it so neighbours never
// bleed into each other when sampled. Rows are stored top row first, and a
// glyph's top row is its lowest row index: texture v grows downward through
// a glyph.
//
// When a glyph no longer fits, the atlas doubles its side (up to maxSize)
// or, at the largest size, starts empty again; either way every glyph handed
// out before is gone and generation() grows, so a caller that built geometry
// from older glyphs builds it again.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/backend/TrueTypeFont.h"

namespace engine {

class GlyphAtlas {
public:
    static constexpr int kPadding = 1;

    explicit GlyphAtlas(int initialSize = 512, int maxSize = 4096);

    struct Glyph {
        bool hasPixels = false;  // false: nothing to draw (a space, a missing bitmap)
        int x = 0, y = 0;        // top-left pixel in the atlas
        int width = 0, height = 0;
        int left = 0, top = 0;  // bitmap corner relative to the pen (top > 0: above the baseline)
    };

    // The glyph, rasterised and packed on first use. The reference is valid
    // until the next Get.
    const Glyph& Get(const TrueTypeFont& font, int fontId, int pixelSize, char32_t c);

    int size() const { return size_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    uint64_t generation() const { return generation_; }
    int glyphCount() const { return static_cast<int>(glyphs_.size()); }

    // Rows changed since the last ClearDirty ([dirtyTop, dirtyBottom)); the
    // whole image after a reset.
    bool dirty() const { return dirtyBottom_ > dirtyTop_; }
    int dirtyTop() const { return dirtyTop_; }
    int dirtyBottom() const { return dirtyBottom_; }
    void ClearDirty() { dirtyTop_ = dirtyBottom_ = 0; }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int x = 0;  // next free column
    };
    static uint64_t Key(int fontId, int pixelSize, char32_t c);
    bool Place(int w, int h, int& x, int& y);
    void Reset(int newSize);
    void MarkDirty(int top, int bottom);

    int size_;
    int maxSize_;
    std::vector<uint8_t> pixels_;
    std::vector<Shelf> shelves_;
    int shelvesBottom_ = 0;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    uint64_t generation_ = 1;
    int dirtyTop_ = 0, dirtyBottom_ = 0;
};

}  // namespace engine
