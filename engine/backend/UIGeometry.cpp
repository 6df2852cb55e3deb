/*
 * Turns UI draw items into one shared set of vertices, indices and draw commands, then works out
 * how few GL draws can render them. AppendUIBatch goes through a batch in order and passes each
 * item to the mesh or the text path, and both get their command from CommandFor and append indices
 * to its range. Because a command is a contiguous index range, only the newest one can grow.
 * CommandBounds is meant to run once the geometry is built, as its boxes feed MergeWorldCommands,
 * which reorders world-space commands only where blending cannot change. JoinUIDraws keeps the
 * order and only fuses neighbouring index ranges.
 */
#include "engine/backend/UIGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/backend/GlyphAtlas.h"
#include "engine/backend/TrueTypeFont.h"
#include "engine/render/Color.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

UIGpuVertex MakeVertex(Vector2 p, Vector2 uv, const Color32& c) {
    UIGpuVertex v;
    v.x = p.x;
    v.y = p.y;
    v.u = uv.x;
    v.v = uv.y;
    v.r = c.r;
    v.g = c.g;
    v.b = c.b;
    v.a = c.a;
    return v;
}

// Two unclipped states match whatever their rects hold. Clipped ones must be exactly equal, with
// no tolerance.
bool SameClip(const UIDrawCommand& c, const UIDrawItem& item) {
    if (c.clipped != item.clipped) return false;
    if (!c.clipped) return true;
    return c.clip.x == item.clipRect.x && c.clip.y == item.clipRect.y && c.clip.width == item.clipRect.width &&
           c.clip.height == item.clipRect.height;
}

// The command the next indices go to: the last one when its state matches.
UIDrawCommand& CommandFor(UIGeometry& out, const UIDrawItem& item, const std::shared_ptr<Texture>& texture,
                          bool glyphs) {
    // Commands before batchStart belong to earlier batches. Within the batch only the last command
    // is tried, since its index range is the only one that ends where the next indices go.
    if (out.commands.size() > out.batchStart) {
        UIDrawCommand& last = out.commands.back();
        if (last.glyphs == glyphs && last.texture == texture && SameClip(last, item)) return last;
    }
    UIDrawCommand c;
    c.texture = texture;
    c.glyphs = glyphs;
    c.clipped = item.clipped;
    c.clip = item.clipRect;
    // The range starts at the current end of the index array, so the caller must append its
    // indices and raise indexCount before another command is opened.
    c.firstIndex = static_cast<uint32_t>(out.indices.size());
    out.commands.push_back(std::move(c));
    return out.commands.back();
}

void AppendMesh(const UIDrawItem& item, UIGeometry& out) {
    // Item indices count from the item's own first vertex. With 8 vertices already stored, item
    // index 2 becomes 10.
    const uint32_t base = static_cast<uint32_t>(out.vertices.size());
    const uint32_t count = static_cast<uint32_t>(item.vertices.size());
    size_t valid = 0;
    // Counted before anything is written, so an item without a usable triangle leaves no vertices
    // and no empty command. Writing i + 2 < size avoids unsigned underflow on an empty list and
    // ignores one or two leftover indices.
    for (size_t i = 0; i + 2 < item.indices.size(); i += 3)
        if (item.indices[i] < count && item.indices[i + 1] < count && item.indices[i + 2] < count) ++valid;
    if (valid == 0) return;
    // The reference stays valid through the loops below because they add vertices and indices but
    // no commands.
    UIDrawCommand& cmd = CommandFor(out, item, item.texture, false);
    for (const UIVertex& v : item.vertices) out.vertices.push_back(MakeVertex(v.position, v.uv, Color32(v.color)));
    // A triangle naming a vertex the item does not have is dropped.
    for (size_t i = 0; i + 2 < item.indices.size(); i += 3) {
        const uint32_t a = item.indices[i], b = item.indices[i + 1], c = item.indices[i + 2];
        if (a >= count || b >= count || c >= count) continue;
        out.indices.push_back(base + a);
        out.indices.push_back(base + b);
        out.indices.push_back(base + c);
        cmd.indexCount += 3;
    }
}

}  // namespace

// Bilinear blend: first along the bottom and top edges by u, then between them by v. With bounds
// starting at x 10 and 20 wide, a point at x 15 gives u = 0.25. Points outside take the nearest
// edge's colour, and bounds without width or height use the left or bottom edge instead of
// dividing by zero.
Color GradientAt(const UIDrawItem& item, const Vector2& p) {
    const Rect& b = item.bounds;
    const float u = b.width > 0.0f ? Clamp01((p.x - b.x) / b.width) : 0.0f;
    const float v = b.height > 0.0f ? Clamp01((p.y - b.y) / b.height) : 0.0f;
    const auto& g = item.gradient;  // BL, TL, TR, BR
    const Color bottom = LerpUnclamped(g[0], g[3], u);
    const Color top = LerpUnclamped(g[1], g[2], u);
    return LerpUnclamped(bottom, top, v);
}

namespace {

void AppendText(const UIDrawItem& item, const FontSet& fonts, GlyphAtlas& atlas, bool worldSpace, UIGeometry& out) {
    const float inv = 1.0f / static_cast<float>(atlas.size());
    for (const UITextRunDraw& run : item.runs) {
        // The negated comparison also rejects NaN, which a plain <= 0 test would let through.
        if (!(run.fontSize > 0.0f) || !std::isfinite(run.fontSize)) continue;
        const TrueTypeFont& font = fonts.Pick(run.bold);
        const int fontId = fonts.IdOf(run.bold);
        const int px = RasterSize(run.fontSize, worldSpace);
        // A world-space run of size 10 is rasterised at 24, so k is about 0.417 and a glyph 12
        // pixels wide spans 5 units.
        const float k = run.fontSize / static_cast<float>(px);  // raster pixels -> batch units
        const Color32 color(run.color);
        const float slant = run.italic ? kItalicSlant : 0.0f;
        float penX = run.origin.x;
        const float baseY = run.origin.y;
        for (char32_t c : utf8::Decode(run.text)) {
            const GlyphAtlas::Glyph& g = atlas.Get(font, fontId, px, c);
            if (g.hasPixels) {
                // Looked up per visible glyph, so a run of blanks opens no command. The null
                // texture with glyphs set stands for the atlas.
                UIDrawCommand& cmd = CommandFor(out, item, nullptr, true);
                const float x0 = penX + static_cast<float>(g.left) * k;
                const float x1 = x0 + static_cast<float>(g.width) * k;
                // Batch y grows upward while atlas rows grow downward, so the quad's top edge
                // takes v0 and its bottom edge v1.
                const float yTop = baseY + static_cast<float>(g.top) * k;
                const float yBottom = yTop - static_cast<float>(g.height) * k;
                const float u0 = static_cast<float>(g.x) * inv, u1 = static_cast<float>(g.x + g.width) * inv;
                const float v0 = static_cast<float>(g.y) * inv, v1 = static_cast<float>(g.y + g.height) * inv;
                // The shift is proportional to the height above the baseline, which itself stays
                // put. With a slant of 0.2, an edge 10 above moves right by 2 and one 3 below
                // moves left by 0.6.
                const float shearTop = (yTop - baseY) * slant, shearBottom = (yBottom - baseY) * slant;
                const uint32_t base = static_cast<uint32_t>(out.vertices.size());
                // The gradient is sampled at the unslanted corner, so italics do not shift the
                // colours, and it multiplies the run's colour.
                auto tint = [&](float x, float y) {
                    return item.hasGradient ? Color32(run.color * GradientAt(item, Vector2(x, y))) : color;
                };
                out.vertices.push_back(
                    MakeVertex(Vector2(x0 + shearBottom, yBottom), Vector2(u0, v1), tint(x0, yBottom)));
                out.vertices.push_back(MakeVertex(Vector2(x0 + shearTop, yTop), Vector2(u0, v0), tint(x0, yTop)));
                out.vertices.push_back(MakeVertex(Vector2(x1 + shearTop, yTop), Vector2(u1, v0), tint(x1, yTop)));
                out.vertices.push_back(
                    MakeVertex(Vector2(x1 + shearBottom, yBottom), Vector2(u1, v1), tint(x1, yBottom)));
                // Corners were pushed bottom left, top left, top right, bottom right; the two
                // triangles share the diagonal from 0 to 2.
                for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) out.indices.push_back(base + i);
                cmd.indexCount += 6;
            }
            // Blank glyphs advance the pen too. The advance uses the exact font size, not px, so
            // rounding does not build up along the line.
            penX += font.Advance(c, run.fontSize);
        }
    }
}

}  // namespace

int RasterSize(float fontSize, bool worldSpace) {
    // Tested first because NaN would pass through clamp, and converting it to int is undefined.
    if (!std::isfinite(fontSize)) return 4;
    float px = std::round(fontSize);
    if (worldSpace) px = std::max(px, 24.0f);
    return static_cast<int>(std::clamp(px, 4.0f, 160.0f));
}

void AppendUIBatch(const UICanvasBatch& batch, const FontSet* fonts, GlyphAtlas* atlas, UIGeometry& out) {
    const bool worldSpace = batch.renderMode == RenderMode::WorldSpace;
    // Set before any item is added, so even the first item cannot extend a command of the previous
    // batch.
    out.batchStart = out.commands.size();
    for (const UIDrawItem& item : batch.items) {
        if (item.clipped && (item.clipRect.width <= 0.0f || item.clipRect.height <= 0.0f))
            continue;  // all clipped away
        if (item.kind == UIDrawKind::Mesh)
            AppendMesh(item, out);
        else if (fonts && fonts->valid() && atlas)
            AppendText(item, *fonts, *atlas, worldSpace, out);
    }
}

void CommandBounds(const UIGeometry& g, std::vector<Rect>& out) {
    // The result runs parallel to g.commands; a command without indices keeps its default Rect, so
    // positions still match.
    out.assign(g.commands.size(), Rect());
    for (size_t ci = 0; ci < g.commands.size(); ++ci) {
        const UIDrawCommand& c = g.commands[ci];
        if (c.indexCount == 0) continue;
        // Inverted start values let the first vertex set both corners.
        Vector2 lo(std::numeric_limits<float>::infinity()), hi(-std::numeric_limits<float>::infinity());
        for (uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i) {
            const UIGpuVertex& v = g.vertices[g.indices[i]];
            lo = glm::min(lo, Vector2(v.x, v.y));
            hi = glm::max(hi, Vector2(v.x, v.y));
        }
        out[ci] = Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
    }
}

namespace {

bool SameClip(const UIDrawCommand& a, const UIDrawCommand& b) {
    return a.clipped == b.clipped && (!a.clipped || a.clip == b.clip);
}

bool SameState(const UIDrawCommand& a, const UIDrawCommand& b) {
    return a.glyphs == b.glyphs && a.texture == b.texture && SameClip(a, b);
}

// Boxes are xMin, yMin, xMax, yMax. Touching edges count as overlap, which errs towards keeping
// the order.
bool Overlap(const Vector4& a, const Vector4& b) { return a.x <= b.z && b.x <= a.z && a.y <= b.w && b.y <= a.w; }

Vector4 Union(const Vector4& a, const Vector4& b) {
    return Vector4(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.z, b.z), std::max(a.w, b.w));
}

}  // namespace

void MergeWorldCommands(const UIGeometry& g, const std::vector<Rect>& bounds,
                        const std::vector<UIWorldCommand>& commands, std::vector<UIWorldDraw>& out) {
    out.clear();
    // Larger than the visible -1 to 1 range, so it overlaps every box that reaches into the view.
    const Vector4 everywhere(-2.0f, -2.0f, 2.0f, 2.0f);
    for (const UIWorldCommand& wc : commands) {
        const UIDrawCommand& c = g.commands[wc.command];
        if (c.indexCount == 0 || wc.command >= bounds.size()) continue;
        const Rect& b = bounds[wc.command];
        const Vector2 pts[4] = {{b.xMin(), b.yMin()}, {b.xMin(), b.yMax()}, {b.xMax(), b.yMax()}, {b.xMax(), b.yMin()}};
        Vector4 corners[4];
        for (int i = 0; i < 4; ++i) corners[i] = wc.toClip * Vector4(pts[i], 0.0f, 1.0f);
        bool outside = false;
        // Compares against w without dividing, so it also holds for corners behind the eye. All
        // four corners must lie beyond the same plane; a rect whose corners lie beyond different
        // planes is kept.
        for (int axis = 0; axis < 3 && !outside; ++axis) {
            bool below = true, above = true;
            for (const Vector4& p : corners) {
                below = below && p[axis] < -p.w;
                above = above && p[axis] > p.w;
            }
            outside = below || above;
        }
        if (outside) continue;
        Vector4 box = everywhere;
        bool front = true;
        // Dividing by a zero or negative w would give infinite or mirrored positions, so one such
        // corner makes the command keep the full box.
        for (const Vector4& p : corners) front = front && p.w > 1e-6f;
        if (front) {
            const float inf = std::numeric_limits<float>::infinity();
            box = Vector4(inf, inf, -inf, -inf);
            for (const Vector4& p : corners) {
                const Vector2 ndc(p.x / p.w, p.y / p.w);
                box = Union(box, Vector4(ndc, ndc));
            }
            const float pad = 1e-3f;  // rounding; the pixels its edges touch
            box += Vector4(-pad, -pad, pad, pad);
            if (!(std::isfinite(box.x) && std::isfinite(box.y) && std::isfinite(box.z) && std::isfinite(box.w)))
                box = everywhere;
        }
        // Back from the latest draw, over the boxes of the draws passed.
        UIWorldDraw* into = nullptr;
        // Tells whether passed holds a real box yet; uniting with its zero start value would
        // wrongly pull in the centre of the screen.
        bool any = false;
        Vector4 passed(0.0f);
        for (size_t d = out.size(); d-- > 0;) {
            UIWorldDraw& w = out[d];
            // Tested before overlap: joining a draw that covers the same pixels is fine, as the
            // command is appended after that draw's own commands.
            if (SameState(g.commands[w.state], c)) {
                into = &w;
                break;
            }
            // The union also covers gaps between the passed boxes, so it may refuse a possible
            // merge but never allows a wrong one.
            passed = any ? Union(passed, w.box) : w.box;
            any = true;
            // Going further back would put this command beneath something it may overlap, so it
            // gets a new draw.
            if (Overlap(passed, box)) break;
        }
        if (into) {
            // The box must grow with the draw, since later commands test against it when they try
            // to move past.
            into->box = Union(into->box, box);
        } else {
            into = &out.emplace_back();
            into->state = wc.command;
            into->box = box;
        }
        into->commands.push_back(wc.command);
    }
}

void JoinUIDraws(const UIGeometry& g, const std::vector<UIDrawPiece>& pieces, std::vector<UIDrawRun>& out) {
    out.clear();
    for (const UIDrawPiece& p : pieces) {
        if (p.indexCount == 0 || p.command >= g.commands.size()) continue;
        const UIDrawCommand& c = g.commands[p.command];
        const bool reads = !c.glyphs && c.texture;  // a picture, not the atlas or plain white
        if (!out.empty()) {
            UIDrawRun& run = out.back();
            // A run covering 6 indices from 0 can only take a piece that starts at 6.
            const bool follows = p.firstIndex == run.firstIndex + run.indexCount;
            const bool samePicture =
                !reads || run.picture == UIDrawRun::kNoPicture || g.commands[run.picture].texture == c.texture;
            if (follows && samePicture && SameClip(g.commands[run.clip], c)) {
                // A run begun by glyphs or plain white adopts the first picture it meets. Glyphs,
                // picture A, glyphs, picture B with equal clips and adjoining indices give two
                // runs, the second starting at B.
                if (reads && run.picture == UIDrawRun::kNoPicture) run.picture = p.command;
                run.indexCount += p.indexCount;
                continue;
            }
        }
        UIDrawRun& run = out.emplace_back();
        run.picture = reads ? p.command : UIDrawRun::kNoPicture;
        run.clip = p.command;
        run.firstIndex = p.firstIndex;
        run.indexCount = p.indexCount;
    }
}

}  // namespace engine
