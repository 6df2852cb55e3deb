/*
 * Collects boxes into one set of vertex and index arrays and copies them into a Mesh. Both AddBox
 * overloads hand Append two functions that map a unit cube's points and normals, so the face
 * layout and winding are written once. Build leaves the builder's arrays untouched, so more boxes
 * can be added and built again.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

struct Face {
    Vector3 normal;
    Vector3 up;  // the face's "up" as seen from outside
};

// The faces in the order and orientation of PrimitiveMesh::Cube.
constexpr std::array<Face, 6> kFaces{{
    {Vector3(0, 0, -1), Vector3(0, 1, 0)},
    {Vector3(0, 0, 1), Vector3(0, 1, 0)},
    {Vector3(1, 0, 0), Vector3(0, 1, 0)},
    {Vector3(-1, 0, 0), Vector3(0, 1, 0)},
    {Vector3(0, 1, 0), Vector3(0, 0, 1)},
    {Vector3(0, -1, 0), Vector3(0, 0, 1)},
}};

}  // namespace

// Adds 24 vertices and 36 indices per box: corners are not shared between faces, since each face
// needs its own normal and uv.
template <class PointMap, class NormalMap>
void MeshBuilder::Append(const PointMap& point, const NormalMap& normal, bool mirrored, const Color& color) {
    for (const Face& f : kFaces) {
        // The viewer looks along -normal; in a left-handed frame right = up x forward.
        const Vector3 right = Cross(f.up, -f.normal);
        const Vector3 c = f.normal * 0.5f;
        const Vector3 n = normal(f.normal);
        // Indices count from the vertices already there, so the second box's first face starts at
        // 24.
        const int first = static_cast<int>(vertices_.size());
        const std::array<std::pair<Vector3, Vector2>, 4> corners{{
            {c - right * 0.5f - f.up * 0.5f, Vector2(0, 0)},
            {c + right * 0.5f - f.up * 0.5f, Vector2(1, 0)},
            {c - right * 0.5f + f.up * 0.5f, Vector2(0, 1)},
            {c + right * 0.5f + f.up * 0.5f, Vector2(1, 1)},
        }};
        for (const auto& [p, t] : corners) {
            vertices_.push_back(point(p));
            normals_.push_back(n);
            uv_.push_back(t);
            colors_.push_back(color);
        }
        const int bl = first, br = first + 1, tl = first + 2, tr = first + 3;
        // A mirroring transform turns clockwise corners counter-clockwise; the reversed order
        // keeps the front faces outside.
        if (mirrored)
            indices_.insert(indices_.end(), {bl, br, tr, tr, tl, bl});
        else
            indices_.insert(indices_.end(), {bl, tr, br, tr, bl, tl});
    }
}

MeshBuilder& MeshBuilder::AddBox(const Vector3& center, const Vector3& size, const Color& color) {
    Append([&](const Vector3& p) { return center + p * size; }, [](const Vector3& n) { return n; }, false, color);
    return *this;
}

MeshBuilder& MeshBuilder::AddBox(const Matrix4x4& transform, const Color& color) {
    const glm::mat3 linear(transform);
    const float det = glm::determinant(linear);
    // The negated comparison catches NaN too. The determinant scales volume, not length: a uniform
    // scale of 0.001 gives about 1e-9 and passes.
    if (!(std::fabs(det) > 1e-12f) || !std::isfinite(det)) {
        Log::Errorf("MeshBuilder: a box transform that flattens the box (determinant {}) has no normals; box left out",
                    det);
        return *this;
    }
    // The inverse transpose keeps normals perpendicular to sheared or unevenly scaled faces but
    // changes their length, so they are normalised below: a scale of 2 along x turns (1, 0, 0)
    // into (0.5, 0, 0).
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    Append([&](const Vector3& p) { return MultiplyPoint(transform, p); },
           [&](const Vector3& n) { return Normalized(normalMatrix * n); }, det < 0.0f, color);
    return *this;
}

void MeshBuilder::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    indices_.clear();
}

std::shared_ptr<Mesh> MeshBuilder::Build(const std::string& name) const {
    auto mesh = std::make_shared<Mesh>(name);
    if (empty()) return mesh;
    // Vertices go first because the mesh checks the other arrays against their count.
    mesh->set_vertices(vertices_);
    mesh->set_normals(normals_);
    mesh->set_uv(uv_);
    // Colours only where they change something: an all-white mesh is drawn
    // in the material's colour anyway.
    const bool tinted = std::any_of(colors_.begin(), colors_.end(), [](const Color& c) { return c != Color::white; });
    if (tinted) mesh->set_colors(colors_);
    mesh->set_triangles(indices_);
    return mesh;
}

}  // namespace engine
