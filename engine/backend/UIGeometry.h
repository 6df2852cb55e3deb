#pragma once
// UIDrawList -> vertex and index arrays plus draw commands, for the GL
// backend to upload and draw. Pure CPU work, tested without a context.
//
// - Vertices are in batch space (screen pixels for an overlay batch, the root
//   canvas's local space for a world-space one); colours are final bytes.
// - Image items keep their shaped triangles and uvs; their texture is
//   sampled (none: plain white).
// - Text runs become one quad per visible glyph from the glyph atlas, the
//   pen starting at the run's baseline origin and advancing by the same
//   font's advances the layout used; bold runs use the bold face, italic
//   ones are slanted by kItalicSlant. Glyphs are rasterised at the run's size
//   rounded to whole pixels (RasterSize) and scaled to the exact size.
// - Consecutive items with the same texture (or the atlas) and the same clip
//   share one command. A command's clip rect is in batch space.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/math/Math.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

class GlyphAtlas;
struct FontSet;
class Texture;

inline constexpr float kItalicSlant = 0.2f;

struct UIGpuVertex {
    float x = 0.0f, y = 0.0f;
    float u = 0.0f, v = 0.0f;
    uint8_t r = 255, g = 255, b = 255, a = 255;
};
static_assert(sizeof(UIGpuVertex) == 20, "UI vertices are tightly packed");

struct UIDrawCommand {
    std::shared_ptr<Texture> texture;  // null: white (or the atlas when glyphs)
    bool glyphs = false;
    bool clipped = false;
    Rect clip;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

struct UIGeometry {
    std::vector<UIGpuVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UIDrawCommand> commands;
    // The first command of the canvas batch being appended: commands merge
    // only within one batch, since each batch draws with its own matrix.
    size_t batchStart = 0;
    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
        batchStart = 0;
    }
};

// Pixel size glyphs of a run are rasterised at: the font size rounded, kept
// in [4, 160]. World-space text is rasterised at least 24 pixels high, as it
// is usually seen larger than its canvas units.
int RasterSize(float fontSize, bool worldSpace);
// The gradient colour of a text item at a point of its batch space (its
// corner colours blended over its bounds).
Color GradientAt(const UIDrawItem& item, const Vector2& p);

// World-space canvases drawn by one view.
// - CommandBounds: per command, the box of the vertices it draws, in its
//   batch's space (empty for a command that draws nothing).
// - MergeWorldCommands: the commands (in drawing order, each with the matrix
//   from its batch's space to clip space) as few draws. A command joins the
//   latest earlier draw of the same state (texture or atlas, clip) when no
//   draw made after that one may cover a pixel it may cover (boxes in
//   normalised device space; a command with a corner behind the eye may
//   cover any), so every pixel blends the same surfaces in the same order.
//   A command wholly outside the view (every corner beyond one clip plane)
//   is left out. Each draw lists its commands in drawing order; `state` is
//   the first of them.
struct UIWorldCommand {
    size_t command = 0;  // into UIGeometry::commands
    Matrix4x4 toClip{1.0f};
};
struct UIWorldDraw {
    size_t state = 0;
    std::vector<size_t> commands;
    Vector4 box{0.0f};  // xMin, yMin, xMax, yMax of what it may cover
};
void CommandBounds(const UIGeometry& geometry, std::vector<Rect>& out);
void MergeWorldCommands(const UIGeometry& geometry, const std::vector<Rect>& bounds,
                        const std::vector<UIWorldCommand>& commands, std::vector<UIWorldDraw>& out);

// Draws that one GL draw can make together. A piece is a command's indices,
// [firstIndex, firstIndex + indexCount) of the index buffer it is drawn
// from, in drawing order. A piece joins the run before it when its indices
// follow on from the run's, it has the same clip, and it reads the same
// picture: glyph pieces read only the glyph atlas and pieces without a
// texture read none (plain white), so they fit with any picture (and a run
// of such pieces alone reads none). One draw blends its triangles in their
// order, so every pixel blends the same surfaces in the same order as when
// each piece is drawn alone. Pieces that draw nothing are left out.
struct UIDrawPiece {
    size_t command = 0;  // into UIGeometry::commands
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};
struct UIDrawRun {
    static constexpr size_t kNoPicture = static_cast<size_t>(-1);
    size_t picture = kNoPicture;  // the command whose texture the run reads
    size_t clip = 0;              // the command whose clip the run has
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};
void JoinUIDraws(const UIGeometry& geometry, const std::vector<UIDrawPiece>& pieces, std::vector<UIDrawRun>& out);

// Appends one batch. Without fonts or atlas text items are skipped. The
// atlas may reset while glyphs are packed (GlyphAtlas.h): compare its
// generation before and after, and build again when it changed.
void AppendUIBatch(const UICanvasBatch& batch, const FontSet* fonts, GlyphAtlas* atlas, UIGeometry& out);

}  // namespace engine
