#pragma once
// MeshBuilder: gathers boxes into one mesh with a single submesh, for models
// made of simple blocks (furniture frames, table tops and legs) that draw,
// outline and cast shadows as one object.
//
// Every box is laid out as PrimitiveMesh::Cube: 24 vertices (four per face,
// so edges stay hard), each face with its own normal, uv from (0, 0) to
// (1, 1) across each face, and two triangles per face wound clockwise-front
// (Mesh.h) towards the outside. A box also carries one vertex colour, which
// the lit shaders multiply with the material colour; white leaves the
// material's colour as it is.
//
// - AddBox(center, size): an axis-aligned box of that centre and those full
//   edge lengths. An edge of length 0 is allowed (a flat panel): its faces
//   keep their axis normals.
// - AddBox(transform): the unit cube (corners at +-0.5) through an affine
//   transform (e.g. TRS: rotated, scaled, moved). Normals go through the
//   inverse transpose and are normalised; a mirroring transform (negative
//   determinant) has its winding turned round, so faces still point out. A
//   transform that flattens the cube (determinant 0) cannot give normals: the
//   box is left out with an error line.
// - Build(name) makes a new mesh of every box added so far (an empty mesh
//   when there is none); its bounds are those of the vertices. It carries
//   vertex colours only when some box is not white. The builder keeps its
//   boxes, so it can build again or go on adding.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Color.h"

namespace engine {

class Mesh;

class MeshBuilder {
public:
    MeshBuilder& AddBox(const Vector3& center, const Vector3& size, const Color& color = Color::white);
    MeshBuilder& AddBox(const Matrix4x4& transform, const Color& color = Color::white);

    int boxCount() const { return static_cast<int>(vertices_.size() / kVerticesPerBox); }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    bool empty() const { return vertices_.empty(); }
    void Clear();

    std::shared_ptr<Mesh> Build(const std::string& name) const;

    static constexpr size_t kVerticesPerBox = 24;
    static constexpr size_t kIndicesPerBox = 36;

private:
    // One box from the unit cube's corners, mapped by `point`, with the face
    // normals mapped by `normal`; `mirrored` turns the winding round.
    template <class PointMap, class NormalMap>
    void Append(const PointMap& point, const NormalMap& normal, bool mirrored, const Color& color);

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<int> indices_;
};

}  // namespace engine
