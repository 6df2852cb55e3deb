/*
 * Generates the vertices, normals, uv and triangles of six basic shapes and keeps one shared mesh
 * of each. A request looks in the cache slot of its type and runs the matching Make function only
 * when the slot is empty. The Make functions fill a Builder, which then hands its arrays to a new
 * mesh. Sphere, capsule and cylinder side share one routine that sweeps a list of rings about the
 * y axis, while the cube, quad and plane place their corners directly.
 */
#include "engine/render/PrimitiveMesh.h"

#include <array>
#include <cmath>

#include "engine/core/StaticReset.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr int kSegments = 24;  // around the y axis

// Collects the arrays of one mesh. Add pushes to the three vertex arrays together, so they stay
// the same length and the index it returns is valid in each of them.
struct Builder {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<int> indices;

    int Add(const Vector3& p, const Vector3& n, const Vector2& t) {
        vertices.push_back(p);
        normals.push_back(n);
        uv.push_back(t);
        return static_cast<int>(vertices.size()) - 1;
    }
    void Tri(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }

    // Moves the arrays into the mesh, so a Builder serves for one mesh. The bounds come from the
    // caller as centre and full size, not from the vertices, and have to be changed along with a
    // shape's dimensions.
    std::shared_ptr<Mesh> Make(const char* name, const Bounds& bounds) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->set_vertices(std::move(vertices));
        mesh->set_normals(std::move(normals));
        mesh->set_uv(std::move(uv));
        mesh->set_triangles(std::move(indices));
        mesh->set_bounds(bounds);
        return mesh;
    }
};

// One ring of a surface of revolution about the y axis.
struct Ring {
    float radius;
    float y;
    // The normal is given apart from the radius, so a ring can have a slope of its own: the
    // cylinder side uses (1, 0) at radius 0.5.
    float normalRadial;  // normal = (normalRadial * (sin phi, 0, cos phi)) + (0, normalY, 0)
    float normalY;
    float v;  // texture v of the ring
};

// Joins consecutive rings with clockwise-front quads (seen from outside).
// Rings of radius 0 are poles: their degenerate triangles are left out.
void Revolve(Builder& b, const std::vector<Ring>& rings) {
    // Indices start at the vertices already present, so a surface can be added to a Builder that
    // holds others.
    const int first = static_cast<int>(b.vertices.size());
    for (const Ring& r : rings) {
        // A ring has 25 vertices for 24 segments: the last lies on the first but has u = 1 instead
        // of 0, so the texture does not run backwards across the last segment. Its sine and cosine
        // are set to exactly 0 and 1 because 2 * kPi is rounded, and the seam would otherwise not
        // close exactly.
        for (int j = 0; j <= kSegments; ++j) {
            const float phi = j == kSegments ? 0.0f : 2.0f * kPi * static_cast<float>(j) / kSegments;
            const float s = j == kSegments ? 0.0f : std::sin(phi), c = j == kSegments ? 1.0f : std::cos(phi);
            b.Add(Vector3(r.radius * s, r.y, r.radius * c),
                  Normalized(Vector3(r.normalRadial * s, r.normalY, r.normalRadial * c)),
                  Vector2(static_cast<float>(j) / kSegments, r.v));
        }
    }
    const int stride = kSegments + 1;
    for (size_t i = 0; i + 1 < rings.size(); ++i) {
        for (int j = 0; j < kSegments; ++j) {
            // a and bb are neighbours on ring i, with c and d below them on ring i + 1. The
            // winding faces outwards only when the rings are listed from top to bottom. At a pole
            // two of the corners coincide, so one triangle of each quad is dropped; a sphere thus
            // has 14 * 48 + 2 * 24 = 720 triangles.
            const int a = first + static_cast<int>(i) * stride + j, bb = a + 1, c = a + stride, d = c + 1;
            if (rings[i].radius > 0.0f) b.Tri(a, c, bb);
            if (rings[i + 1].radius > 0.0f) b.Tri(bb, c, d);
        }
    }
}

// A flat disc at height y facing up (+y) or down.
void Cap(Builder& b, float y, float radius, bool up) {
    const Vector3 n(0, up ? 1.0f : -1.0f, 0);
    // The cap has its own centre and rim vertices rather than sharing those of the side, because
    // its flat normal is what keeps the edge hard. The uv circle of radius 0.5 about (0.5, 0.5)
    // just fits the texture.
    const int center = b.Add(Vector3(0, y, 0), n, Vector2(0.5f, 0.5f));
    for (int j = 0; j <= kSegments; ++j) {
        const float phi = j == kSegments ? 0.0f : 2.0f * kPi * static_cast<float>(j) / kSegments;
        const float s = j == kSegments ? 0.0f : std::sin(phi), c = j == kSegments ? 1.0f : std::cos(phi);
        b.Add(Vector3(radius * s, y, radius * c), n, Vector2(0.5f + 0.5f * s, 0.5f + 0.5f * c));
    }
    for (int j = 0; j < kSegments; ++j) {
        const int r0 = center + 1 + j, r1 = r0 + 1;
        if (up)
            b.Tri(center, r0, r1);
        else
            b.Tri(center, r1, r0);
    }
}

std::shared_ptr<Mesh> MakeCube() {
    Builder b;
    // Face normal and the face's "up" as seen from outside.
    const std::array<std::pair<Vector3, Vector3>, 6> faces{{
        {Vector3(0, 0, -1), Vector3(0, 1, 0)},
        {Vector3(0, 0, 1), Vector3(0, 1, 0)},
        {Vector3(1, 0, 0), Vector3(0, 1, 0)},
        {Vector3(-1, 0, 0), Vector3(0, 1, 0)},
        {Vector3(0, 1, 0), Vector3(0, 0, 1)},
        {Vector3(0, -1, 0), Vector3(0, 0, 1)},
    }};
    // For the face with normal (0, 0, -1) and up (0, 1, 0), right is (1, 0, 0), so bl is the
    // corner (-0.5, -0.5, -0.5) with uv (0, 0).
    for (const auto& [n, up] : faces) {
        // The viewer looks along -n; in a left-handed frame right = up x forward.
        const Vector3 right = Cross(up, -n);
        const Vector3 c = n * 0.5f;
        const int bl = b.Add(c - right * 0.5f - up * 0.5f, n, Vector2(0, 0));
        const int br = b.Add(c + right * 0.5f - up * 0.5f, n, Vector2(1, 0));
        const int tl = b.Add(c - right * 0.5f + up * 0.5f, n, Vector2(0, 1));
        const int tr = b.Add(c + right * 0.5f + up * 0.5f, n, Vector2(1, 1));
        b.Tri(bl, tr, br);
        b.Tri(tr, bl, tl);
    }
    return b.Make("Cube", Bounds(Vector3(0.0f), Vector3(1.0f)));
}

std::shared_ptr<Mesh> MakeSphere() {
    constexpr int kRings = 16;
    std::vector<Ring> rings;
    for (int i = 0; i <= kRings; ++i) {
        const float theta = kPi * static_cast<float>(i) / kRings;
        // Sine and cosine are exact at the poles, so the end rings have radius 0, which is what
        // Revolve tests for.
        const bool pole = i == 0 || i == kRings;
        const float s = pole ? 0.0f : std::sin(theta);
        const float c = i == 0 ? 1.0f : (i == kRings ? -1.0f : std::cos(theta));
        rings.push_back(Ring{0.5f * s, 0.5f * c, s, c, 1.0f - static_cast<float>(i) / kRings});
    }
    Builder b;
    Revolve(b, rings);
    return b.Make("Sphere", Bounds(Vector3(0.0f), Vector3(1.0f)));
}

std::shared_ptr<Mesh> MakeCapsule() {
    constexpr int kHalf = 8;  // rings per hemisphere, pole to equator
    std::vector<Ring> rings;
    for (int hemi = 0; hemi < 2; ++hemi) {
        const float offset = hemi == 0 ? 0.5f : -0.5f;
        for (int i = 0; i <= kHalf; ++i) {
            // k = 8 occurs twice, as the last ring of the upper half at y = 0.5 and the first of
            // the lower at y = -0.5. Both have radius 0.5 and level normals, so the band between
            // them is the straight side.
            const int k = hemi * kHalf + i;  // 0..2*kHalf over the whole sweep
            const float theta = kPi * static_cast<float>(k) / (2 * kHalf);
            const bool pole = k == 0 || k == 2 * kHalf;
            const float s = pole ? 0.0f : (k == kHalf ? 1.0f : std::sin(theta));
            const float c = k == 0 ? 1.0f : (k == 2 * kHalf ? -1.0f : (k == kHalf ? 0.0f : std::cos(theta)));
            // v follows the height, not the angle: y = 0.5 gives 0.75 and y = -0.5 gives 0.25.
            const float y = offset + 0.5f * c;
            rings.push_back(Ring{0.5f * s, y, s, c, (y + 1.0f) * 0.5f});
        }
    }
    Builder b;
    Revolve(b, rings);
    return b.Make("Capsule", Bounds(Vector3(0.0f), Vector3(1.0f, 2.0f, 1.0f)));
}

std::shared_ptr<Mesh> MakeCylinder() {
    Builder b;
    Revolve(b, {Ring{0.5f, 1.0f, 1.0f, 0.0f, 1.0f}, Ring{0.5f, -1.0f, 1.0f, 0.0f, 0.0f}});
    Cap(b, 1.0f, 0.5f, true);
    Cap(b, -1.0f, 0.5f, false);
    return b.Make("Cylinder", Bounds(Vector3(0.0f), Vector3(1.0f, 2.0f, 1.0f)));
}

std::shared_ptr<Mesh> MakeQuad() {
    Builder b;
    const Vector3 n(0, 0, -1);
    b.Add(Vector3(-0.5f, -0.5f, 0), n, Vector2(0, 0));
    b.Add(Vector3(0.5f, -0.5f, 0), n, Vector2(1, 0));
    b.Add(Vector3(-0.5f, 0.5f, 0), n, Vector2(0, 1));
    b.Add(Vector3(0.5f, 0.5f, 0), n, Vector2(1, 1));
    b.Tri(0, 3, 1);
    b.Tri(3, 0, 2);
    return b.Make("Quad", Bounds(Vector3(0.0f), Vector3(1.0f, 1.0f, 0.0f)));
}

std::shared_ptr<Mesh> MakePlane() {
    constexpr int kCells = 10;
    Builder b;
    for (int iz = 0; iz <= kCells; ++iz)
        for (int ix = 0; ix <= kCells; ++ix)
            b.Add(Vector3(static_cast<float>(ix) - 5.0f, 0.0f, static_cast<float>(iz) - 5.0f), Vector3(0, 1, 0),
                  Vector2(static_cast<float>(ix) / kCells, static_cast<float>(iz) / kCells));
    const int stride = kCells + 1;
    for (int iz = 0; iz < kCells; ++iz) {
        for (int ix = 0; ix < kCells; ++ix) {
            // a and c are neighbours along x, bb and d the same pair one row further along z. The
            // grid has 121 vertices and 200 triangles.
            const int a = iz * stride + ix, c = a + 1, bb = a + stride, d = bb + 1;
            b.Tri(a, bb, c);
            b.Tri(bb, d, c);
        }
    }
    return b.Make("Plane", Bounds(Vector3(0.0f), Vector3(10.0f, 0.0f, 10.0f)));
}

// Indexed by the value of PrimitiveType, so a new enumerator needs a larger array here as well as
// a case in Get.
std::array<std::shared_ptr<Mesh>, 6>& Cache() {
    static std::array<std::shared_ptr<Mesh>, 6> cache;
    return cache;
}

[[maybe_unused]] const bool g_reset = StaticReset::Register([] {
    // Drops only the cache's own references. A mesh still held elsewhere lives on, but the next
    // Get builds a different one.
    for (auto& m : Cache()) m.reset();
});

}  // namespace

std::shared_ptr<Mesh> PrimitiveMesh::Get(PrimitiveType type) {
    auto& slot = Cache()[static_cast<size_t>(type)];
    if (!slot) {
        switch (type) {
            case PrimitiveType::Cube: slot = MakeCube(); break;
            case PrimitiveType::Sphere: slot = MakeSphere(); break;
            case PrimitiveType::Capsule: slot = MakeCapsule(); break;
            case PrimitiveType::Cylinder: slot = MakeCylinder(); break;
            case PrimitiveType::Quad: slot = MakeQuad(); break;
            case PrimitiveType::Plane: slot = MakePlane(); break;
        }
    }
    return slot;
}

}  // namespace engine
