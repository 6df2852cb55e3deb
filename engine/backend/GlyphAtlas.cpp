/*
 * Turns glyph requests into cells of one square byte image, rasterising on a cache miss and
 * answering from a map after that. A miss goes from the font's bitmap through shelf placement to a
 * row-by-row copy, then widens the range of changed rows. Resetting clears the pixels, shelves and
 * cached glyphs together, so no cached position outlives the image it points into.
 */
#include "engine/backend/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

GlyphAtlas::GlyphAtlas(int initialSize, int maxSize)
    : size_(std::max(16, initialSize)), maxSize_(std::max(std::max(16, initialSize), maxSize)) {
    Reset(size_);
    // Reset has just raised the count; a new atlas starts at 1 with its whole image dirty.
    generation_ = 1;
}

uint64_t GlyphAtlas::Key(int fontId, int pixelSize, char32_t c) {
    // Keys stay distinct only for font ids 0..255 and pixel sizes 0..65535, as higher bits are
    // masked off.
    return (static_cast<uint64_t>(fontId & 0xff) << 48) | (static_cast<uint64_t>(pixelSize & 0xffff) << 32) |
           static_cast<uint64_t>(c);
}

void GlyphAtlas::Reset(int newSize) {
    size_ = newSize;
    pixels_.assign(static_cast<size_t>(size_) * static_cast<size_t>(size_), 0);
    shelves_.clear();
    shelvesBottom_ = 0;
    glyphs_.clear();
    ++generation_;
    dirtyTop_ = 0;
    dirtyBottom_ = size_;
}

void GlyphAtlas::MarkDirty(int top, int bottom) {
    if (!dirty()) {
        dirtyTop_ = top;
        dirtyBottom_ = bottom;
    } else {
        dirtyTop_ = std::min(dirtyTop_, top);
        dirtyBottom_ = std::max(dirtyBottom_, bottom);
    }
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    // The shortest shelf that holds the cell without wasting much height.
    Shelf* best = nullptr;
    for (Shelf& s : shelves_) {
        if (h > s.height || s.x + w > size_) continue;
        // For h = 10, shelves 10 to 17 pixels high are accepted; an 18-pixel one is passed over.
        if (s.height > h + h / 2 + 2) continue;
        if (!best || s.height < best->height) best = &s;
    }
    if (!best) {
        if (w > size_ || shelvesBottom_ + h > size_) return false;
        shelves_.push_back(Shelf{shelvesBottom_, h, 0});
        shelvesBottom_ += h;
        best = &shelves_.back();
    }
    x = best->x;
    y = best->y;
    best->x += w;
    return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(const TrueTypeFont& font, int fontId, int pixelSize, char32_t c) {
    const uint64_t key = Key(fontId, pixelSize, c);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    TrueTypeFont::Bitmap bitmap = font.Rasterize(c, pixelSize);
    Glyph g;
    g.left = bitmap.left;
    g.top = bitmap.top;
    if (bitmap.width > 0 && bitmap.height > 0) {
        const int cellW = bitmap.width + 2 * kPadding, cellH = bitmap.height + 2 * kPadding;
        int x = 0, y = 0;
        bool placed = Place(cellW, cellH, x, y);
        // This ends because the side doubles up to maxSize_, where an empty atlas takes any cell
        // that passed the size check.
        while (!placed) {
            if (cellW > maxSize_ || cellH > maxSize_) break;  // can never fit: drawn as nothing
            // Everything handed out so far is dropped; callers see the new generation.
            Reset(size_ < maxSize_ ? std::min(size_ * 2, maxSize_) : size_);
            placed = Place(cellW, cellH, x, y);
        }
        if (placed) {
            g.hasPixels = true;
            g.x = x + kPadding;
            g.y = y + kPadding;
            g.width = bitmap.width;
            g.height = bitmap.height;
            for (int row = 0; row < bitmap.height; ++row)
                std::memcpy(
                    &pixels_[static_cast<size_t>(g.y + row) * static_cast<size_t>(size_) + static_cast<size_t>(g.x)],
                    &bitmap.pixels[static_cast<size_t>(row) * static_cast<size_t>(bitmap.width)],
                    static_cast<size_t>(bitmap.width));
            MarkDirty(y, y + cellH);
        }
    }
    // Stored only after placement, since a reset above empties the map. Glyphs without pixels are
    // cached too, so they aren't rasterised again.
    return glyphs_.emplace(key, g).first->second;
}

}  // namespace engine
