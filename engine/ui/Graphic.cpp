/*
 * Gives a graphic its default drawing, one tinted quad over its rectangle, and the helpers that
 * append shapes to a draw item. The helpers map local points into batch space and add to whatever
 * the item already holds, so several calls can build one item.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

Canvas* Graphic::canvas() const { return Canvas::Of(gameObject()); }

void Graphic::BuildDraw(UIDrawItem& item, const Matrix4x4& toBatch, float alpha) const {
    uigeom::AddQuad(item, toBatch, rectTransform().rect(), Rect(0, 0, 1, 1), Tinted(alpha));
}

namespace uigeom {

Vector2 ToBatch(const Matrix4x4& m, Vector2 local) {
    const Vector3 p = MultiplyPoint(m, Vector3(local, 0.0f));
    return Vector2(p.x, p.y);
}

void AddQuad(UIDrawItem& item, const Matrix4x4& toBatch, const Rect& local, const Rect& uv, const Color& color) {
    // An empty rectangle adds nothing, so callers may pass collapsed pieces, such as a sliced
    // image's zero-width border.
    if (local.width <= 0.0f || local.height <= 0.0f) return;
    // Indices count from the vertices already present: with 4 in the item, this quad's are 4, 5,
    // 6, 6, 7, 4.
    const uint32_t base = static_cast<uint32_t>(item.vertices.size());
    item.vertices.push_back({ToBatch(toBatch, {local.xMin(), local.yMin()}), {uv.xMin(), uv.yMin()}, color});
    item.vertices.push_back({ToBatch(toBatch, {local.xMin(), local.yMax()}), {uv.xMin(), uv.yMax()}, color});
    item.vertices.push_back({ToBatch(toBatch, {local.xMax(), local.yMax()}), {uv.xMax(), uv.yMax()}, color});
    item.vertices.push_back({ToBatch(toBatch, {local.xMax(), local.yMin()}), {uv.xMax(), uv.yMin()}, color});
    for (uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) item.indices.push_back(base + i);
}

void AddFan(UIDrawItem& item, const Matrix4x4& toBatch, const std::vector<Vector2>& points, const Rect& local,
            const Rect& uv, const Color& color) {
    // The size test also keeps the divisions below from dividing by zero.
    if (points.size() < 3 || local.width <= 0.0f || local.height <= 0.0f) return;
    const uint32_t base = static_cast<uint32_t>(item.vertices.size());
    for (const Vector2& p : points) {
        const Vector2 t((p.x - local.x) / local.width, (p.y - local.y) / local.height);
        item.vertices.push_back({ToBatch(toBatch, p), {uv.x + t.x * uv.width, uv.y + t.y * uv.height}, color});
    }
    // Five points give the triangles 0-1-2, 0-2-3 and 0-3-4.
    for (uint32_t i = 1; i + 1 < points.size(); ++i) {
        item.indices.push_back(base);
        item.indices.push_back(base + i);
        item.indices.push_back(base + i + 1);
    }
}

}  // namespace uigeom

const UIDrawItem* UIDrawList::ItemOf(const Graphic* graphic) const {
    // The result points into the list's own storage, so changing batches or items can invalidate
    // it.
    for (const auto& b : batches)
        for (const auto& item : b.items)
            if (item.graphic == graphic) return &item;
    return nullptr;
}

}  // namespace engine
