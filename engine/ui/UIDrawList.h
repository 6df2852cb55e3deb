#pragma once
// The UI of one frame as a renderer draws it: one batch per drawing canvas,
// in drawing order, each with its items in drawing order (later on top).
//
// Spaces: a screen-overlay batch is in screen pixels (origin bottom-left);
// a world-space batch is in the local space of its root canvas, and
// canvasToWorld takes it into the world (the renderer adds the camera).
//
// Items
// - Mesh items (images): triangles (vertices + indices) already shaped for
//   the image type (simple, nine-sliced, filled, aspect-preserved), with
//   texture coordinates into `texture` (none: plain white) and final vertex
//   colours (colour x canvas group alpha x canvas-renderer alpha).
// - Text items: lines of styled runs, each placed by its baseline start in
//   batch space, with a font size in batch units; the renderer draws each
//   run's glyphs from that point with the font whose metrics laid it out
//   (Text::fontMetrics()).
// - clipRect (when clipped): the axis-aligned intersection of the masks
//   above the item, in batch space; nothing outside it may show.
// Items whose final alpha is 0 are left out.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/render/Color.h"
#include "engine/math/Geometry.h"
#include "engine/ui/Canvas.h"

namespace engine {

class Graphic;
class Material;
class Texture;

struct UIVertex {
    Vector2 position{0.0f, 0.0f};
    Vector2 uv{0.0f, 0.0f};
    Color color = Color::white;
};

struct UITextRunDraw {
    std::string text;            // UTF-8, no markup
    Vector2 origin{0.0f, 0.0f};  // baseline start
    float fontSize = 14.0f;
    Color color = Color::black;
    bool bold = false;
    bool italic = false;
};

enum class UIDrawKind { Mesh, Text };

struct UIDrawItem {
    Ref<Graphic> graphic;
    UIDrawKind kind = UIDrawKind::Mesh;
    std::array<Vector2, 4> corners{};  // the element's rectangle: BL, TL, TR, BR
    Rect bounds;                       // axis-aligned box of the corners
    Color color = Color::white;        // final tint (alpha included)
    std::shared_ptr<Texture> texture;
    std::shared_ptr<Material> material;
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UITextRunDraw> runs;
    // Text with a gradient: corner colours (BL, TL, TR, BR) over `corners`,
    // blended per glyph vertex and multiplied with the run colour.
    bool hasGradient = false;
    std::array<Color, 4> gradient{Color::white, Color::white, Color::white, Color::white};
    bool clipped = false;
    Rect clipRect;
};

struct UICanvasBatch {
    Ref<Canvas> canvas;
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    Matrix4x4 canvasToWorld{1.0f};
    std::vector<UIDrawItem> items;
};

struct UIDrawList {
    int64_t frameIndex = 0;
    Vector2 screenSize{0.0f, 0.0f};
    // World-space batches first, then overlay batches, each by ascending order.
    std::vector<UICanvasBatch> batches;

    // Items of one graphic (null when it was not drawn).
    const UIDrawItem* ItemOf(const Graphic* graphic) const;
};

}  // namespace engine
