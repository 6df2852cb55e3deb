/*
 * Turns sprites and textures into quads and fans for the draw item. BuildDraw picks a path by
 * image type: a single quad, a grid of up to nine quads, or a partial fill. Straight fills crop a
 * quad, while radial fills get their outline from RadialFillPolygon and hand it to AddFan. Except
 * for sliced images, the shape is laid out in drawRect, which applies the aspect fit.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UIDrawList.h"

namespace engine {
namespace {

// Sprite pixels per UI unit: at 200 pixels per unit the result is 2, so a 64-pixel sprite is 32
// units wide. A zero or negative setting counts as 100, which keeps the result positive for the
// callers that divide by it.
float SpriteScale(const Sprite& s) {
    const float ppu = s.pixelsPerUnit() > 0.0f ? s.pixelsPerUnit() : 100.0f;
    return ppu / 100.0f;
}

// Where a ray from c (inside or on the rect) leaves the rect.
Vector2 Exit(const Rect& r, Vector2 c, Vector2 dir) {
    constexpr float eps = 1e-6f;
    // The nearest edge along the ray wins. From the centre of a 100 x 50 rectangle at 45 degrees,
    // the top edge (about 35) comes before the right one (about 71), giving (75, 50). Near-zero
    // components are skipped to avoid huge quotients.
    float t = std::numeric_limits<float>::infinity();
    if (dir.x > eps) t = std::min(t, (r.xMax() - c.x) / dir.x);
    if (dir.x < -eps) t = std::min(t, (r.xMin() - c.x) / dir.x);
    if (dir.y > eps) t = std::min(t, (r.yMax() - c.y) / dir.y);
    if (dir.y < -eps) t = std::min(t, (r.yMin() - c.y) / dir.y);
    // With no usable direction, or a start point slightly outside through rounding, the point
    // stays at c.
    if (!std::isfinite(t) || t < 0.0f) t = 0.0f;
    return c + dir * t;
}

Vector2 Dir(float degrees) { return Vector2(std::cos(degrees * Deg2Rad), std::sin(degrees * Deg2Rad)); }

}  // namespace

std::vector<Vector2> RadialFillPolygon(const Rect& rect, Vector2 center, float startDegrees, float sweepDegrees) {
    std::vector<Vector2> pts;
    const float span = std::fabs(sweepDegrees);
    // An empty list draws nothing, because AddFan needs three points.
    if (span <= 0.0f) return pts;
    const float sign = sweepDegrees < 0.0f ? -1.0f : 1.0f;
    pts.push_back(center);
    pts.push_back(Exit(rect, center, Dir(startDegrees)));
    struct Corner {
        float offset;
        Vector2 p;
    };
    std::vector<Corner> corners;
    const Vector2 cs[4] = {
        {rect.xMin(), rect.yMin()}, {rect.xMin(), rect.yMax()}, {rect.xMax(), rect.yMax()}, {rect.xMax(), rect.yMin()}};
    for (const Vector2& p : cs) {
        const Vector2 d = p - center;
        // A corner that is itself the centre, as in Radial90, has no direction and is already the
        // fan's first point.
        if (std::fabs(d.x) < 1e-5f && std::fabs(d.y) < 1e-5f) continue;
        const float a = std::atan2(d.y, d.x) * Rad2Deg;
        // Angle from the start, measured along the sweep. Clockwise from 90, a corner at 45 gets
        // 45, and one at 135 gets 315 instead of -45.
        const float offset = Repeat((a - startDegrees) * sign, 360.0f);
        // Corners on the first or last ray are left out, since the Exit points already cover them.
        if (offset > 1e-3f && offset < span - 1e-3f) corners.push_back({offset, p});
    }
    std::sort(corners.begin(), corners.end(), [](const Corner& a, const Corner& b) { return a.offset < b.offset; });
    for (const Corner& c : corners) pts.push_back(c.p);
    pts.push_back(Exit(rect, center, Dir(startDegrees + sweepDegrees)));
    return pts;
}

Vector2 Image::nativeSize() const {
    if (!sprite_) return Vector2(0.0f);
    return sprite_->rect().size() / SpriteScale(*sprite_);
}

void Image::SetNativeSize() {
    if (!sprite_) return;
    rectTransform().set_sizeDelta(nativeSize());
}

Rect Image::UvRect() const { return sprite_ ? sprite_->uvRect() : Rect(0, 0, 1, 1); }

Rect Image::drawRect() const {
    Rect r = rectTransform().rect();
    // Sliced images ignore preserveAspect and always fill the whole rectangle.
    if (!preserveAspect_ || !sprite_ || type_ == Type::Sliced) return r;
    const Vector2 size = sprite_->rect().size();
    if (size.x <= 0.0f || size.y <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return r;
    const float spriteAspect = size.x / size.y;
    const float rectAspect = r.width / r.height;
    const Vector2 pivot = rectTransform().pivot();
    // The spare space is split by the pivot. A square sprite in a 200 x 100 rectangle becomes 100
    // wide and, with pivot x 0.5, moves 50 to the right; pivot x 0 keeps it at the left edge.
    if (rectAspect > spriteAspect) {
        const float w = r.height * spriteAspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    } else {
        const float h = r.width / spriteAspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    }
    return r;
}

void Image::BuildDraw(UIDrawItem& item, const Matrix4x4& toBatch, float alpha) const {
    item.texture = sprite_ ? sprite_->texture() : nullptr;
    const Color tint = Tinted(alpha);
    // A sliced image without a sprite has no border to read, so it falls through to the plain
    // quad. Filled works without a sprite.
    if (sprite_ && type_ == Type::Sliced)
        BuildSliced(item, toBatch, tint);
    else if (type_ == Type::Filled)
        BuildFilled(item, toBatch, tint);
    else
        uigeom::AddQuad(item, toBatch, drawRect(), UvRect(), tint);
}

void Image::BuildSliced(UIDrawItem& item, const Matrix4x4& toBatch, const Color& tint) const {
    const Rect r = rectTransform().rect();
    const Rect uv = UvRect();
    const Vector4 borderPx = sprite_->border();  // left, bottom, right, top
    const float scale = SpriteScale(*sprite_);
    float l = borderPx.x / scale, b = borderPx.y / scale, rt = borderPx.z / scale, t = borderPx.w / scale;
    // Borders of 30 and 10 in a width of 20 are halved to 15 and 5. The middle column is then
    // empty and AddQuad drops it.
    if (l + rt > r.width && l + rt > 0.0f) {
        const float k = r.width / (l + rt);
        l *= k;
        rt *= k;
    }
    if (b + t > r.height && b + t > 0.0f) {
        const float k = r.height / (b + t);
        b *= k;
        t *= k;
    }
    const auto tex = sprite_->texture();
    const float tw = tex ? static_cast<float>(tex->width()) : 1.0f;
    const float th = tex ? static_cast<float>(tex->height()) : 1.0f;
    const float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - rt, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + b, r.yMax() - t, r.yMax()};
    // Texture insets use the unshrunk border in pixels over the texture size, so 16 pixels of 256
    // is 0.0625. A squeezed border therefore still shows its whole artwork, only smaller.
    const float us[4] = {uv.xMin(), uv.xMin() + borderPx.x / tw, uv.xMax() - borderPx.z / tw, uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + borderPx.y / th, uv.yMax() - borderPx.w / th, uv.yMax()};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter_) continue;
            uigeom::AddQuad(item, toBatch, Rect::MinMaxRect(xs[x], ys[y], xs[x + 1], ys[y + 1]),
                            Rect::MinMaxRect(us[x], vs[y], us[x + 1], vs[y + 1]), tint);
        }
    }
}

void Image::BuildFilled(UIDrawItem& item, const Matrix4x4& toBatch, const Color& tint) const {
    if (fillAmount_ <= 0.0f) return;
    const Rect r = drawRect();
    const Rect uv = UvRect();
    const float f = fillAmount_;
    switch (fillMethod_) {
        case FillMethod::Horizontal: {
            // Rectangle and texture coordinates are cut by the same fraction, so the image is
            // cropped, not squeezed. With origin 1 and a fill of 0.25, both keep their last
            // quarter. Any other origin acts as 0.
            Rect pr = r, pu = uv;
            pr.width *= f;
            pu.width *= f;
            if (fillOrigin_ == 1) {
                pr.x = r.xMax() - pr.width;
                pu.x = uv.xMax() - pu.width;
            }
            uigeom::AddQuad(item, toBatch, pr, pu, tint);
            return;
        }
        case FillMethod::Vertical: {
            Rect pr = r, pu = uv;
            pr.height *= f;
            pu.height *= f;
            if (fillOrigin_ == 1) {
                pr.y = r.yMax() - pr.height;
                pu.y = uv.yMax() - pu.height;
            }
            uigeom::AddQuad(item, toBatch, pr, pu, tint);
            return;
        }
        default: break;
    }
    // Angles grow counter-clockwise, so a clockwise fill sweeps negatively.
    const float cw = fillClockwise_ ? -1.0f : 1.0f;
    // Wraps any origin into 0..3, negatives included: 5 becomes 1 and -1 becomes 3.
    const int o = ((fillOrigin_ % 4) + 4) % 4;
    Vector2 center;
    float start = 0.0f, sweep = 0.0f;
    if (fillMethod_ == FillMethod::Radial360) {
        // Bottom, right, top, left: the fill starts pointing at that edge.
        const float starts[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
        center = r.center();
        start = starts[o];
        // Clockwise from the bottom at 0.25, the sweep runs from -90 to -180 and covers the lower
        // left quarter.
        sweep = 360.0f * f * cw;
    } else if (fillMethod_ == FillMethod::Radial180) {
        // Bottom, left, top, right edge midpoints; inward normals.
        const Vector2 centers[4] = {
            {r.center().x, r.yMin()}, {r.xMin(), r.center().y}, {r.center().x, r.yMax()}, {r.xMax(), r.center().y}};
        const float normals[4] = {90.0f, 0.0f, -90.0f, 180.0f};
        center = centers[o];
        // Starts along the edge, a quarter turn before the inward normal. From the bottom,
        // clockwise, that is 180 (left); half a fill ends at 90, straight up.
        start = normals[o] - 90.0f * cw;
        sweep = 180.0f * f * cw;
    } else {
        // Bottom-left, top-left, top-right, bottom-right corners; inward diagonals.
        const Vector2 centers[4] = {
            {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
        const float diagonals[4] = {45.0f, -45.0f, -135.0f, 135.0f};
        center = centers[o];
        // Starts on one of the two sides meeting at the corner: bottom-left, clockwise, begins at
        // 90 (up) and a full fill ends at 0 (right).
        start = diagonals[o] - 45.0f * cw;
        sweep = 90.0f * f * cw;
    }
    // Passing the full r as the mapping rectangle ties each point's texture coordinate to its
    // position, so changing the fill reveals the image without moving it.
    uigeom::AddFan(item, toBatch, RadialFillPolygon(r, center, start, sweep), r, uv, tint);
}

void RawImage::BuildDraw(UIDrawItem& item, const Matrix4x4& toBatch, float alpha) const {
    item.texture = texture_;
    uigeom::AddQuad(item, toBatch, rectTransform().rect(), uvRect_, Tinted(alpha));
}

}  // namespace engine
