// Meshes: primitive sizes, winding against normals, submeshes, validation.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

// Checks the built-in primitive shapes and the rules a mesh keeps while its data is replaced. One
// set of parameterised tests runs over every listed primitive and compares bounds, winding and
// normals; the remaining tests build tiny meshes by hand whose results can be worked out on paper.
// Primitives come from a cache and are shared, so a test that wants to change one copies it first.
// The validation tests use the engine fixture because they count logged errors.
void ExpectVec3Near(const Vector3& a, const Vector3& b, float tol = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// One row of the parameterised tests: the size is the full extent of the expected bounds, and the
// name becomes the end of the test's name.
struct PrimitiveCase {
    const char* name;
    PrimitiveType type;
    Vector3 size;
};

class PrimitiveMeshTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveMeshTest, BoundsMatchTheUnitSizes) {
    const PrimitiveCase& c = GetParam();
    auto mesh = PrimitiveMesh::Get(c.type);
    ASSERT_NE(mesh, nullptr);
    ExpectVec3Near(mesh->bounds().center, Vector3(0.0f));
    ExpectVec3Near(mesh->bounds().size(), c.size);

    // The vertices really span those bounds (not only the stored box).
    Mesh copy(*mesh);
    // Works on a copy, because Get() hands out the cached mesh that other callers share.
    copy.RecalculateBounds();
    ExpectVec3Near(copy.bounds().center, Vector3(0.0f), 1e-4f);
    // The tolerance is wider here, as this size is computed again from the vertex positions.
    ExpectVec3Near(copy.bounds().size(), c.size, 1e-4f);
}

TEST_P(PrimitiveMeshTest, TrianglesFaceTheWayTheirNormalsPoint) {
    auto mesh = PrimitiveMesh::Get(GetParam().type);
    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    const auto& t = mesh->triangles();
    ASSERT_EQ(n.size(), v.size());
    ASSERT_EQ(mesh->uv().size(), v.size());
    ASSERT_FALSE(t.empty());
    ASSERT_EQ(t.size() % 3, 0u);
    for (size_t i = 0; i < t.size(); i += 3) {
        // The same edge order as the winding rule: swapping two corners would reverse this vector
        // and fail the sign check below.
        const Vector3 face = Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        ASSERT_GT(Magnitude(face), 0.0f) << "degenerate triangle " << i / 3;
        for (int k = 0; k < 3; ++k) {
            // Only the sign is tested. On a rounded shape the normal at a corner differs from that
            // of the flat triangle, but it must still lie on the same side.
            ASSERT_GT(Dot(face, n[t[i + k]]), 0.0f) << "triangle " << i / 3 << " winds against its normals";
            ASSERT_NEAR(Magnitude(n[t[i + k]]), 1.0f, 1e-5f);
        }
    }
}

TEST_P(PrimitiveMeshTest, IsCachedAndShared) {
    // Compares pointers, so two equal but separate meshes would fail.
    EXPECT_EQ(PrimitiveMesh::Get(GetParam().type), PrimitiveMesh::Get(GetParam().type));
}

// The last argument builds the test names; GoogleTest requires them to be unique and without
// spaces.
INSTANTIATE_TEST_SUITE_P(Primitives, PrimitiveMeshTest,
                         ::testing::Values(PrimitiveCase{"Cube", PrimitiveType::Cube, Vector3(1, 1, 1)},
                                           PrimitiveCase{"Sphere", PrimitiveType::Sphere, Vector3(1, 1, 1)},
                                           PrimitiveCase{"Cylinder", PrimitiveType::Cylinder, Vector3(1, 2, 1)},
                                           PrimitiveCase{"Capsule", PrimitiveType::Capsule, Vector3(1, 2, 1)},
                                           PrimitiveCase{"Quad", PrimitiveType::Quad, Vector3(1, 1, 0)},
                                           PrimitiveCase{"Plane", PrimitiveType::Plane, Vector3(10, 0, 10)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrimitiveFacing, QuadFacesMinusZAndPlaneFacesUp) {
    for (const auto& n : PrimitiveMesh::Quad()->normals()) ExpectVec3Near(n, Vector3(0, 0, -1));
    for (const auto& n : PrimitiveMesh::Plane()->normals()) ExpectVec3Near(n, Vector3(0, 1, 0));
    // Sphere normals point out of the centre.
    const auto sphere = PrimitiveMesh::Sphere();
    // The sphere is centred on the origin, so the direction to a vertex is also its expected
    // normal.
    for (size_t i = 0; i < sphere->vertices().size(); ++i)
        ExpectVec3Near(sphere->normals()[i], Normalized(sphere->vertices()[i]), 1e-4f);
}

TEST(MeshData, RecalculateNormalsOfFlatFacesGivesTheFaceNormals) {
    Mesh cube(*PrimitiveMesh::Cube());
    // auto without a reference makes a copy, which is needed because the next line empties the
    // mesh's own list.
    const auto expected = cube.normals();
    // An empty list is accepted and removes the normals, while a list of the wrong length is
    // refused.
    cube.set_normals({});
    // The cube's faces do not share vertices, so each average covers a single flat face and gives
    // back its exact normal.
    cube.RecalculateNormals();
    ASSERT_EQ(cube.normals().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) ExpectVec3Near(cube.normals()[i], expected[i]);
}

TEST(MeshData, SharedVertexNormalIsTheAreaWeightedAverage) {
    // Two triangles sharing vertex 0: a big one facing -z, a small one facing -x, and
    // a vertex no triangle uses.
    Mesh m;
    // The first triangle gives (2,2,0) x (2,0,0) = (0,0,-4), the second (0,0,1) x (0,1,0) =
    // (-1,0,0). Each length is twice the area, so adding the unscaled products weights them by
    // area.
    m.set_vertices({{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 0, 1}, {0, 1, 0}, {5, 5, 5}});
    m.set_triangles({0, 1, 2, 0, 3, 4});
    m.RecalculateNormals();
    ExpectVec3Near(m.normals()[1], Vector3(0, 0, -1));
    ExpectVec3Near(m.normals()[3], Normalized(Cross(Vector3(0, 0, 1), Vector3(0, 1, 0))));
    // Vertex 0: (0,0,-4) + (-1,0,0) normalised.
    ExpectVec3Near(m.normals()[0], Normalized(Vector3(-1, 0, -4)));
    // A vertex without triangles has a zero sum, which has no direction; it gets straight up
    // instead.
    ExpectVec3Near(m.normals()[5], Vector3(0, 1, 0));
}

TEST(MeshData, SubMeshesKeepTheirOwnTriangles) {
    Mesh m;
    m.set_vertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}});
    // The submeshes must exist before they are filled: SetTriangles refuses an index beyond the
    // count.
    m.set_subMeshCount(2);
    // Submesh 1 is filled while submesh 0 is still empty, so the next call has to push its range
    // back.
    m.SetTriangles({0, 1, 2}, 1);
    m.SetTriangles({1, 3, 2, 0, 1, 3}, 0);
    EXPECT_EQ(m.GetTriangles(0), (std::vector<int>{1, 3, 2, 0, 1, 3}));
    EXPECT_EQ(m.GetTriangles(1), (std::vector<int>{0, 1, 2}));
    // The joined list follows the submesh order, not the order of the calls, so submesh 1 starts
    // after the six indices of submesh 0.
    EXPECT_EQ(m.triangles(), (std::vector<int>{1, 3, 2, 0, 1, 3, 0, 1, 2}));
    EXPECT_EQ(m.GetSubMesh(1).indexStart, 6);
    EXPECT_EQ(m.GetSubMesh(1).indexCount, 3);

    // Replacing the first list moves the second one's range.
    m.SetTriangles({0, 1, 2}, 0);
    // Submesh 0 shrinks from six indices to three, so the start moves from 6 to 3 while the
    // content stays the same.
    EXPECT_EQ(m.GetSubMesh(1).indexStart, 3);
    EXPECT_EQ(m.GetTriangles(1), (std::vector<int>{0, 1, 2}));

    // Lowering the count drops the triangles of the submeshes that are cut off.
    m.set_subMeshCount(1);
    EXPECT_EQ(m.triangles(), (std::vector<int>{0, 1, 2}));
    m.set_triangles({1, 3, 2});
    EXPECT_EQ(m.subMeshCount(), 1);
}

class MeshValidationTest : public engine::testing::EngineTest {};

TEST_F(MeshValidationTest, BadDataIsRefusedAndTheMeshStaysUsable) {
    Mesh m("bad");
    m.set_vertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    m.set_triangles({0, 1, 2});
    // Taken after the valid setup, so that it can show that none of the refused calls below counts
    // as a change.
    const uint64_t version = m.version();

    m.set_triangles({0, 1});     // not a multiple of 3
    m.set_triangles({0, 1, 3});  // index out of range
    // Indices are signed, so a negative one needs a check apart from the upper limit.
    m.set_triangles({0, -1, 2});
    m.SetTriangles({0, 1, 2}, 4);  // no such submesh
    m.set_normals({{0, 0, 1}});    // wrong length
    EXPECT_EQ(m.triangles(), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(m.normals().empty());
    EXPECT_EQ(m.version(), version);
    // Each of the five refused calls logs exactly one error.
    EXPECT_EQ(log().CountLevel(LogLevel::Error), 5);

    // Fewer vertices than the triangles use: the triangles go.
    m.set_vertices({{0, 0, 0}, {1, 1, 1}});
    // Index 2 no longer exists with two vertices, so the old triangles cannot be kept.
    EXPECT_TRUE(m.triangles().empty());
    ExpectVec3Near(m.bounds().size(), Vector3(1, 1, 1));
}

TEST(MeshData, BoundsFollowVerticesAndAttributesFollowTheCount) {
    Mesh m;
    // The bounds update without a call to RecalculateBounds: x from -1 to 3 gives centre 1 and
    // size 4.
    m.set_vertices({{-1, 0, 0}, {3, 2, 1}});
    ExpectVec3Near(m.bounds().center, Vector3(1, 1, 0.5f));
    ExpectVec3Near(m.bounds().size(), Vector3(4, 2, 1));
    m.set_colors({Color::red, Color::blue});
    // Going from two to three vertices keeps the two colours and fills the new place with white.
    m.set_vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    ASSERT_EQ(m.colors().size(), 3u);
    EXPECT_EQ(m.colors()[1], Color::blue);
    EXPECT_EQ(m.colors()[2], Color::white);
    // An attribute that was never set stays empty and is not filled up to the vertex count.
    EXPECT_TRUE(m.uv().empty());

    m.Clear();
    EXPECT_EQ(m.vertexCount(), 0);
    // Even a cleared mesh keeps one submesh.
    EXPECT_EQ(m.subMeshCount(), 1);
    EXPECT_EQ(m.bounds().size(), Vector3(0.0f));
}

}  // namespace
