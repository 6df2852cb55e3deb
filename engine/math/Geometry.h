#pragma once
// Small geometric value types used by rendering: Bounds (axis-aligned box),
// Ray and Rect (2D rectangle; for screen rectangles y grows upward from the
// bottom-left corner).
#include "engine/math/Math.h"

namespace engine {

// Axis-aligned box given by its centre and half size (extents).
struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};

    constexpr Bounds() = default;
    // size is the full edge lengths.
    Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    void set_size(const Vector3& s) { extents = s * 0.5f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(const Vector3& min, const Vector3& max);

    // Grows the box to hold the point / the other box.
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    void Expand(float amount) { extents += Vector3(amount * 0.5f); }

    // Inclusive of the faces.
    bool Contains(const Vector3& point) const;
    bool Intersects(const Bounds& other) const;
    // Closest point of the box to the given point (the point itself when inside).
    Vector3 ClosestPoint(const Vector3& point) const;
};

bool operator==(const Bounds& a, const Bounds& b);

// The axis-aligned box around the eight transformed corners of b.
Bounds TransformBounds(const Matrix4x4& m, const Bounds& b);

struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};

    constexpr Ray() = default;
    // The direction is normalised (a zero direction stays zero).
    Ray(const Vector3& origin_, const Vector3& direction_) : origin(origin_), direction(Normalized(direction_)) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}

    static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return Rect(xmin, ymin, xmax - xmin, ymax - ymin);
    }

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 position() const { return Vector2(x, y); }
    Vector2 size() const { return Vector2(width, height); }
    Vector2 center() const { return Vector2(x + width * 0.5f, y + height * 0.5f); }
    // Min edges inclusive, max edges exclusive (so adjacent rects share no point).
    bool Contains(const Vector2& p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool Overlaps(const Rect& o) const { return o.x < xMax() && o.xMax() > x && o.y < yMax() && o.yMax() > y; }
};

constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }

}  // namespace engine
