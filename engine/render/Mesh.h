#pragma once
// Mesh: vertex data (positions, normals, uv, colours) and triangle lists in
// one or more submeshes. Meshes are assets, shared through
// std::shared_ptr<Mesh>; several renderers may draw the same one.
//
// Conventions
// - Positions are in the mesh's own space (y up, z forward, left-handed).
// - A triangle's front face is the one from which its corners a, b, c run
//   clockwise; its face normal is Normalized(Cross(b - a, c - a)).
//   RecalculateNormals and every primitive mesh follow this.
// - The index list of all submeshes is one array (triangles()); submesh i
//   covers [indexStart, indexStart + indexCount) of it. Material i of a
//   renderer draws submesh i.
//
// Validation (errors are logged and the mesh keeps its previous data):
// - normals, uv and colours must be empty or as long as the vertices;
// - a triangle list must have a multiple of 3 indices, each in
//   [0, vertexCount).
// Setting fewer vertices than the triangles use clears every triangle list
// (with an error line). When the vertex count changes, non-empty normals / uv
// / colours are resized with it (new entries zero; colours white).
//
// Bounds follow the data: set_vertices and every triangle assignment
// recalculate them from the vertices; set_bounds overrides them until the next
// such change. An empty mesh has zero bounds at the origin.
//
// version() increases on every change, so a GPU backend knows when to upload
// again.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Color.h"
#include "engine/math/Geometry.h"

namespace engine {

struct SubMeshDescriptor {
    int indexStart = 0;
    int indexCount = 0;
};

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }

    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    const std::vector<Vector3>& vertices() const { return vertices_; }
    void set_vertices(std::vector<Vector3> vertices);
    const std::vector<Vector3>& normals() const { return normals_; }
    void set_normals(std::vector<Vector3> normals);
    const std::vector<Vector2>& uv() const { return uv_; }
    void set_uv(std::vector<Vector2> uv);
    const std::vector<Color>& colors() const { return colors_; }
    void set_colors(std::vector<Color> colors);

    // Indices of every submesh, in submesh order.
    const std::vector<int>& triangles() const { return indices_; }
    // Replaces every submesh by one holding these triangles.
    void set_triangles(std::vector<int> triangles);

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    // Growing adds empty submeshes; shrinking drops the last ones' triangles.
    void set_subMeshCount(int count);
    // Sets the triangles of one submesh (index in [0, subMeshCount)).
    void SetTriangles(std::vector<int> triangles, int subMesh);
    std::vector<int> GetTriangles(int subMesh) const;
    SubMeshDescriptor GetSubMesh(int subMesh) const;

    const Bounds& bounds() const { return bounds_; }
    void set_bounds(const Bounds& b);

    // Smooth normals: every vertex gets the normalised sum of the
    // (area-weighted) face normals of the triangles using it. Vertices that no
    // triangle uses get (0, 1, 0).
    void RecalculateNormals();
    void RecalculateBounds();
    // Removes all vertex data and triangles (one empty submesh remains).
    void Clear();

    uint64_t version() const { return version_; }

private:
    bool CheckAttributeSize(size_t size, const char* what) const;
    bool CheckIndices(const std::vector<int>& triangles) const;
    void Touch() { ++version_; }

    std::string name_;
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<int> indices_;
    std::vector<SubMeshDescriptor> subMeshes_{SubMeshDescriptor{}};
    Bounds bounds_;
    uint64_t version_ = 1;
};

}  // namespace engine
