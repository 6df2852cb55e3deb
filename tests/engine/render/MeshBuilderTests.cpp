// Meshes built from boxes: the same faces as the primitive cube, outward
// normals and clockwise-front winding under any transform (mirrors too),
// several boxes in one submesh with their own indices and colours.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

// Checks meshes assembled from boxes in two ways: against the primitive cube where a box is only
// moved and scaled, and by geometry where it is turned, stretched or mirrored. The geometric check
// works out each box's centre from its own vertices and tests directions with dot products, so it
// needs no table of expected corners. Boxes collect in a builder through AddBox, Build turns them
// into a mesh without using them up, and Clear drops them. The tolerance is absolute and applies
// to each component.
void ExpectVec3Near(const Vector3& a, const Vector3& b, float tol = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Every triangle of the first `boxes` boxes winds clockwise-front towards its
// normals, and every normal is a unit vector pointing away from the centre of
// its box.
void ExpectOutwardBoxes(const Mesh& mesh, size_t boxes) {
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& t = mesh.triangles();
    // The sizes are checked before anything is indexed. A failing ASSERT leaves only this helper;
    // the calling test goes on.
    ASSERT_EQ(n.size(), v.size());
    ASSERT_EQ(mesh.uv().size(), v.size());
    ASSERT_EQ(v.size() % MeshBuilder::kVerticesPerBox, 0u);
    ASSERT_LE(boxes * MeshBuilder::kVerticesPerBox, v.size());
    for (size_t box = 0; box < boxes; ++box) {
        // The mean of the vertices is the centre of the box, because each corner occurs equally
        // often among its 24 vertices.
        Vector3 centre(0.0f);
        for (size_t i = 0; i < MeshBuilder::kVerticesPerBox; ++i) centre += v[box * MeshBuilder::kVerticesPerBox + i];
        centre /= static_cast<float>(MeshBuilder::kVerticesPerBox);
        // Relies on the indices being stored box after box, in the same order as the vertices.
        for (size_t i = box * MeshBuilder::kIndicesPerBox; i < (box + 1) * MeshBuilder::kIndicesPerBox; i += 3) {
            // The cross product of two edges is perpendicular to the triangle and twice its area
            // long, so length 0 means a degenerate triangle. Swapping two corners would turn it
            // round.
            const Vector3 face = Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            ASSERT_GT(Magnitude(face), 0.0f) << "degenerate triangle " << i / 3;
            const Vector3 middle = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.0f;
            // In a box, the way from the centre to a point on a face always runs along that face's
            // outward direction, so the dot product is positive. A triangle wound the wrong way
            // makes it negative.
            EXPECT_GT(Dot(face, middle - centre), 0.0f) << "triangle " << i / 3 << " faces into its box";
            for (int k = 0; k < 3; ++k) {
                const size_t corner = static_cast<size_t>(t[i + k]);
                // Each box's indices must be shifted by its first vertex: the second box may use
                // only 24 to 47.
                ASSERT_GE(corner, box * MeshBuilder::kVerticesPerBox) << "index of another box";
                ASSERT_LT(corner, (box + 1) * MeshBuilder::kVerticesPerBox) << "index of another box";
                // The check above compares winding with the shape, this one with the stored
                // normals. Both are needed, since winding and normals could be reversed together.
                EXPECT_GT(Dot(face, n[corner]), 0.0f) << "triangle " << i / 3 << " winds against its normals";
                EXPECT_NEAR(Magnitude(n[corner]), 1.0f, 1e-5f);
            }
        }
    }
}

}  // namespace

TEST(MeshBuilderTest, AnAxisAlignedBoxIsTheCubeMovedAndScaled) {
    // All three sizes differ, so mixed-up axes cannot go unnoticed.
    const Vector3 center(1.0f, 2.0f, -3.0f), size(0.5f, 2.0f, 0.25f);
    const auto mesh = MeshBuilder().AddBox(center, size).Build("Box");
    const auto cube = PrimitiveMesh::Cube();
    EXPECT_EQ(mesh->name(), "Box");
    ASSERT_EQ(mesh->vertexCount(), cube->vertexCount());
    for (int i = 0; i < cube->vertexCount(); ++i) {
        // Size is applied before the move. The cube corner (0.5, 0.5, 0.5) becomes (0.25, 1,
        // 0.125) and then (1.25, 3, -2.875).
        ExpectVec3Near(mesh->vertices()[i], cube->vertices()[i] * size + center);
        ExpectVec3Near(mesh->normals()[i], cube->normals()[i]);
        EXPECT_EQ(mesh->uv()[i], cube->uv()[i]);
    }
    // Compares the order of the indices too, not just the set of triangles.
    EXPECT_EQ(mesh->triangles(), cube->triangles());
    EXPECT_EQ(mesh->subMeshCount(), 1);
    EXPECT_TRUE(mesh->colors().empty()) << "a white box needs no vertex colours";
    ExpectVec3Near(mesh->bounds().center, center);
    ExpectVec3Near(mesh->bounds().size(), size);
}

TEST(MeshBuilderTest, TransformedBoxesKeepOutwardFacesAndUnitNormals) {
    struct Case {
        const char* name;
        Matrix4x4 transform;
        // Left as {} where the tilt gives no simple expected size; the loop skips the size check
        // for a zero vector.
        Vector3 boundsSize;
    };
    // The cases cover one, two and three negative scales. An odd number turns the box inside out,
    // so its winding must be reversed; with two the reversals cancel and it must not be. In the
    // quarter turn the scale comes first, so the x length 2 ends up along z and 0.5 along x.
    const Case cases[] = {
        {"turned a quarter about y",
         TRS({0.0f, 1.0f, 0.0f}, Euler(0.0f, 90.0f, 0.0f), {2.0f, 1.0f, 0.5f}),
         {0.5f, 1.0f, 2.0f}},
        {"tilted and stretched", TRS({3.0f, 0.0f, 1.0f}, Euler(30.0f, 20.0f, 10.0f), {0.2f, 3.0f, 1.0f}), {}},
        {"mirrored in x", TRS({0.0f, 0.0f, 0.0f}, QuaternionIdentity(), {-1.0f, 2.0f, 1.0f}), {1.0f, 2.0f, 1.0f}},
        {"mirrored in two axes and turned",
         TRS({1.0f, 1.0f, 1.0f}, Euler(0.0f, 45.0f, 0.0f), {-1.0f, -0.5f, 1.0f}),
         {}},
        {"mirrored in all three",
         TRS({0.0f, 0.0f, 0.0f}, QuaternionIdentity(), {-1.0f, -1.0f, -1.0f}),
         {1.0f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto mesh = MeshBuilder().AddBox(c.transform).Build("Turned");
        ASSERT_EQ(mesh->vertexCount(), 24);
        ExpectOutwardBoxes(*mesh, 1);
        // The unit box is centred on the origin, so its centre must land where the transform takes
        // the origin.
        ExpectVec3Near(mesh->bounds().center, MultiplyPoint(c.transform, Vector3(0.0f)), 1e-4f);
        if (c.boundsSize != Vector3(0.0f)) ExpectVec3Near(mesh->bounds().size(), c.boundsSize, 1e-4f);
    }
}

TEST(MeshBuilderTest, SeveralBoxesMakeOneSubmeshWithTheirOwnVerticesAndColours) {
    const Color red(1.0f, 0.0f, 0.0f, 1.0f), grey(0.5f, 0.5f, 0.5f, 1.0f);
    MeshBuilder builder;
    // The order of the AddBox calls fixes the vertex ranges used below: 0 to 23, 24 to 47 and 48
    // to 71. The first box is given no colour and counts as white.
    builder.AddBox({0.0f, 0.05f, 0.0f}, {2.0f, 0.1f, 0.6f})
        .AddBox(TRS({0.0f, 1.0f, -0.3f}, Euler(0.0f, 0.0f, 90.0f), {2.0f, 0.03f, 0.03f}), red)
        .AddBox({0.9f, 1.0f, 0.0f}, {0.2f, 0.0f, 0.6f}, grey);  // flat: a zero edge is allowed
    EXPECT_EQ(builder.boxCount(), 3);
    const auto mesh = builder.Build("Parts");
    ASSERT_EQ(mesh->vertexCount(), 72);
    ASSERT_EQ(mesh->triangles().size(), 3 * MeshBuilder::kIndicesPerBox);
    EXPECT_EQ(mesh->subMeshCount(), 1);
    // The flat box's edge faces have no area, so the winding is checked on the first two.
    ExpectOutwardBoxes(*mesh, 2);

    // One coloured box is enough to give every vertex a colour, including those of the white box.
    ASSERT_EQ(mesh->colors().size(), 72u);
    for (int i = 0; i < 24; ++i) EXPECT_EQ(mesh->colors()[i], Color::white);
    for (int i = 24; i < 48; ++i) EXPECT_EQ(mesh->colors()[i], red);
    for (int i = 48; i < 72; ++i) EXPECT_EQ(mesh->colors()[i], grey);
    // The flat box keeps the normals of its axes.
    ExpectVec3Near(mesh->normals()[48 + 4 * 4], {0.0f, 1.0f, 0.0f});

    // The upright post reaches y = 2: the bounds hold every box.
    ExpectVec3Near(mesh->bounds().min(), {-1.0f, 0.0f, -0.315f});
    // x = 1 comes from the first and the flat box (0.9 + 0.1), y = 2 from the post of length 2
    // centred at y = 1, and z = 0.3 from half the depth of 0.6. The lowest z is the post's: -0.3 -
    // 0.015 = -0.315.
    ExpectVec3Near(mesh->bounds().max(), {1.0f, 2.0f, 0.3f});

    // The builder keeps its boxes: a second build is the same mesh again.
    EXPECT_EQ(builder.Build("Again")->vertices(), mesh->vertices());
    builder.Clear();
    EXPECT_TRUE(builder.empty());
    // Building with no boxes still returns a mesh, an empty one, and not null.
    const auto nothing = builder.Build("Empty");
    EXPECT_EQ(nothing->vertexCount(), 0);
    EXPECT_TRUE(nothing->triangles().empty());
}

class MeshBuilderLogTest : public engine::testing::EngineTest {};

TEST_F(MeshBuilderLogTest, AFlatteningTransformLeavesTheBoxOutWithAnError) {
    MeshBuilder builder;
    // A zero scale in a transform is refused, unlike the zero edge in the centre-and-size form,
    // which is accepted. The box is not added and one error is logged.
    builder.AddBox(TRS({0.0f, 0.0f, 0.0f}, QuaternionIdentity(), {1.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(builder.empty());
    EXPECT_EQ(log().CountLevel(LogLevel::Error), 1) << log().Dump();
    EXPECT_TRUE(log().Contains("flattens the box")) << log().Dump();
    // A refused box leaves the builder usable for the next one.
    builder.AddBox({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    EXPECT_EQ(builder.boxCount(), 1);
}
