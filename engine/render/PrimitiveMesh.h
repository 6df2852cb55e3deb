#pragma once
// The built-in primitive meshes, in the unit sizes game engines use:
// - Cube: 1 m edges, centred on the origin.
// - Sphere: diameter 1 (24 segments round, 16 from pole to pole).
// - Cylinder: height 2 along y, radius 0.5, with capped ends.
// - Capsule: height 2 along y (tip to tip), radius 0.5.
// - Quad: 1 x 1 in the xy plane, facing -z (seen from a camera in front of
//   it that looks along +z).
// - Plane: 10 x 10 on the xz plane, facing +y, 10 x 10 cells.
// All have normals and uv, one submesh, and follow the winding of Mesh.h.
//
// Each is built once and cached: every call returns the same shared mesh
// (until the static reset of tests). Treat them as read-only; copy one
// (std::make_shared<Mesh>(*PrimitiveMesh::Cube())) to edit it.
#include <memory>

#include "engine/render/Mesh.h"

namespace engine {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

class PrimitiveMesh {
public:
    static std::shared_ptr<Mesh> Get(PrimitiveType type);
    static std::shared_ptr<Mesh> Cube() { return Get(PrimitiveType::Cube); }
    static std::shared_ptr<Mesh> Sphere() { return Get(PrimitiveType::Sphere); }
    static std::shared_ptr<Mesh> Cylinder() { return Get(PrimitiveType::Cylinder); }
    static std::shared_ptr<Mesh> Capsule() { return Get(PrimitiveType::Capsule); }
    static std::shared_ptr<Mesh> Quad() { return Get(PrimitiveType::Quad); }
    static std::shared_ptr<Mesh> Plane() { return Get(PrimitiveType::Plane); }
};

}  // namespace engine
