/*
 * Holds vertex attributes and one index array cut into submeshes, and keeps them consistent as
 * they change. The setters for normals, uv, colours and triangles check their input against the
 * current vertex count and, on a mismatch, log and change nothing, so vertices must be set first.
 * Changes made here end in Touch, which raises the version; a setter that also recalculates the
 * bounds raises it twice.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace engine {

bool Mesh::CheckAttributeSize(size_t size, const char* what) const {
    // Empty input is accepted: it removes the attribute.
    if (size == 0 || size == vertices_.size()) return true;
    Log::Errorf("Mesh '{}': {} has {} entries but the mesh has {} vertices; ignored", name_, what, size,
                vertices_.size());
    return false;
}

bool Mesh::CheckIndices(const std::vector<int>& triangles) const {
    if (triangles.size() % 3 != 0) {
        Log::Errorf("Mesh '{}': a triangle list needs a multiple of 3 indices (got {}); ignored", name_,
                    triangles.size());
        return false;
    }
    const int n = vertexCount();
    for (int i : triangles) {
        if (i < 0 || i >= n) {
            Log::Errorf("Mesh '{}': triangle index {} is outside [0, {}); ignored", name_, i, n);
            return false;
        }
    }
    return true;
}

void Mesh::set_vertices(std::vector<Vector3> vertices) {
    const size_t n = vertices.size();
    // Stays -1 without triangles, so even an empty vertex list passes the check below.
    int maxIndex = -1;
    for (int i : indices_) maxIndex = std::max(maxIndex, i);
    if (maxIndex >= static_cast<int>(n)) {
        Log::Errorf("Mesh '{}': the triangles use vertex {} but only {} vertices were set; triangles cleared", name_,
                    maxIndex, n);
        indices_.clear();
        // Keeps the submesh count but empties each range, as the old ranges would point into the
        // cleared index array.
        for (auto& s : subMeshes_) s = SubMeshDescriptor{};
    }
    vertices_ = std::move(vertices);
    if (!normals_.empty()) normals_.resize(n, Vector3(0.0f));
    if (!uv_.empty()) uv_.resize(n, Vector2(0.0f));
    if (!colors_.empty()) colors_.resize(n, Color::white);
    RecalculateBounds();
    Touch();
}

void Mesh::set_normals(std::vector<Vector3> normals) {
    if (!CheckAttributeSize(normals.size(), "normals")) return;
    normals_ = std::move(normals);
    Touch();
}

void Mesh::set_uv(std::vector<Vector2> uv) {
    if (!CheckAttributeSize(uv.size(), "uv")) return;
    uv_ = std::move(uv);
    Touch();
}

void Mesh::set_colors(std::vector<Color> colors) {
    if (!CheckAttributeSize(colors.size(), "colors")) return;
    colors_ = std::move(colors);
    Touch();
}

void Mesh::set_triangles(std::vector<int> triangles) {
    if (!CheckIndices(triangles)) return;
    indices_ = std::move(triangles);
    subMeshes_.assign(1, SubMeshDescriptor{0, static_cast<int>(indices_.size())});
    RecalculateBounds();
    Touch();
}

void Mesh::set_subMeshCount(int count) {
    if (count < 1) count = 1;
    if (count < subMeshCount()) {
        // Submeshes lie back to back in order, so the end of the last kept one is where the index
        // array is cut. With (start, count) ranges (0, 6), (6, 3), (9, 3), going down to two
        // submeshes leaves 9 indices. The bounds stay as they are.
        const SubMeshDescriptor& last = subMeshes_[count - 1];
        indices_.resize(static_cast<size_t>(last.indexStart + last.indexCount));
        subMeshes_.resize(count);
    } else {
        while (subMeshCount() < count) subMeshes_.push_back(SubMeshDescriptor{static_cast<int>(indices_.size()), 0});
    }
    Touch();
}

void Mesh::SetTriangles(std::vector<int> triangles, int subMesh) {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        Log::Errorf("Mesh '{}': submesh {} does not exist (count {}); ignored", name_, subMesh, subMeshCount());
        return;
    }
    if (!CheckIndices(triangles)) return;
    SubMeshDescriptor& s = subMeshes_[subMesh];
    const int oldCount = s.indexCount;
    const int newCount = static_cast<int>(triangles.size());
    auto at = indices_.begin() + s.indexStart;
    indices_.erase(at, at + oldCount);
    // The erase invalidated the iterator, so the position is computed anew.
    indices_.insert(indices_.begin() + s.indexStart, triangles.begin(), triangles.end());
    s.indexCount = newCount;
    // Later submeshes shift by the difference: with 6 and 3 indices, giving the first submesh 3
    // moves the second one's start from 6 to 3.
    for (int i = subMesh + 1; i < subMeshCount(); ++i) subMeshes_[i].indexStart += newCount - oldCount;
    RecalculateBounds();
    Touch();
}

std::vector<int> Mesh::GetTriangles(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) return {};
    const SubMeshDescriptor& s = subMeshes_[subMesh];
    return std::vector<int>(indices_.begin() + s.indexStart, indices_.begin() + s.indexStart + s.indexCount);
}

SubMeshDescriptor Mesh::GetSubMesh(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) return {};
    return subMeshes_[subMesh];
}

void Mesh::set_bounds(const Bounds& b) {
    bounds_ = b;
    Touch();
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> sum(vertices_.size(), Vector3(0.0f));
    for (size_t t = 0; t + 2 < indices_.size(); t += 3) {
        const int ia = indices_[t], ib = indices_[t + 1], ic = indices_[t + 2];
        const Vector3& a = vertices_[ia];
        // The cross product's length is twice the area: bigger faces weigh more.
        Vector3 n = Cross(vertices_[ib] - a, vertices_[ic] - a);
        sum[ia] += n;
        sum[ib] += n;
        sum[ic] += n;
    }
    for (auto& n : sum) {
        Vector3 u = Normalized(n);
        // The sum is zero for a vertex that has just degenerate triangles, or opposite faces that
        // cancel out, as well as for an unused one. The comparison is also false for NaN, so that
        // ends as up too.
        n = SqrMagnitude(u) > 0.0f ? u : Vector3(0, 1, 0);
    }
    normals_ = std::move(sum);
    Touch();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
    } else {
        // Starts from the first vertex, not from zero, so the box of a mesh away from the origin
        // is not stretched to reach it.
        Vector3 mn = vertices_[0], mx = vertices_[0];
        for (const auto& v : vertices_) {
            mn = glm::min(mn, v);
            mx = glm::max(mx, v);
        }
        bounds_.SetMinMax(mn, mx);
    }
    Touch();
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    indices_.clear();
    // One submesh must remain, as in a new mesh, so that SetTriangles with index 0 still works
    // afterwards.
    subMeshes_.assign(1, SubMeshDescriptor{});
    bounds_ = Bounds();
    Touch();
}

}  // namespace engine
