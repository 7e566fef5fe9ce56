/*
 * Checks mesh geometry: the built-in primitives, meshes assembled in code, and meshes reached
 * through a MeshFilter or loaded from JSON. The primitive checks run once per table entry and need
 * no world, while the filter tests use the render fixture because they create objects. Throughout,
 * triangles are wound clockwise as seen from the front, and a built-in mesh is one shared object,
 * so code that wants to edit it must go through the filter's own copy.
 */
#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

#include <fstream>

#include "RenderFixture.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

using engine::Mesh;
using engine::PrimitiveType;
using engine::Vec3;

namespace {

// One row of the table below: the type and the name must lead to the same mesh, and size is its
// full extent, not half of it.
struct PrimitiveCase {
    PrimitiveType type;
    const char* name;
    Vec3 size;
};

class PrimitiveMeshes : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveMeshes, SizeNormalsAndWinding) {
    const PrimitiveCase& c = GetParam();
    Mesh* m = engine::BuiltinMesh(c.type);
    ASSERT_TRUE(m);
    EXPECT_EQ(m, engine::BuiltinMesh(c.name)) << "shared by name";
    Vec3 size = m->bounds().size();
    EXPECT_NEAR(size.x, c.size.x, 1e-3f);
    EXPECT_NEAR(size.y, c.size.y, 1e-3f);
    EXPECT_NEAR(size.z, c.size.z, 1e-3f);
    // Normals and uv run parallel to the vertices. These are ASSERTs because the loops below index
    // normals by vertex number.
    ASSERT_EQ(m->normals().size(), m->vertices().size());
    ASSERT_EQ(m->uv().size(), m->vertices().size());
    const auto& idx = m->indices();
    ASSERT_GT(idx.size(), 0u);
    ASSERT_EQ(idx.size() % 3, 0u);
    // Counted over the whole mesh, so a reversed shape gives one failure with a total instead of
    // one per triangle.
    int inward = 0;
    for (size_t i = 0; i < idx.size(); i += 3) {
        // Stops the test before an index past the end is used to read the arrays below.
        ASSERT_LT(idx[i], m->vertices().size());
        ASSERT_LT(idx[i + 1], m->vertices().size());
        ASSERT_LT(idx[i + 2], m->vertices().size());
        const Vec3 &a = m->vertices()[idx[i]], &b = m->vertices()[idx[i + 1]], &d = m->vertices()[idx[i + 2]];
        // With a = (0,0,0), b = (0,1,0), d = (1,0,0) the cross product is (0,0,-1), towards a
        // viewer at -z who sees the corners run clockwise. A triangle with no area gives a zero
        // vector and is counted as inward too.
        Vec3 face = glm::cross(b - a, d - a);
        // The sum of the corner normals is not normalised, since just the sign of the dot product
        // matters.
        Vec3 n = m->normals()[idx[i]] + m->normals()[idx[i + 1]] + m->normals()[idx[i + 2]];
        // Clockwise from the front: this cross product points the way the normals do.
        if (glm::dot(face, n) <= 0) ++inward;
    }
    EXPECT_EQ(inward, 0) << "triangles wound against their normals";
    for (size_t i = 0; i < m->vertices().size(); ++i) {
        EXPECT_NEAR(glm::length(m->normals()[i]), 1.f, 1e-3f);
        // Convex shapes: normals point away from the centre (flat shapes: the facing side).
        Vec3 out = m->vertices()[i] - m->bounds().center;
        // On the cube, corner (0.5, 0.5, 0.5) with normal (1, 0, 0) gives 0.5. The small negative
        // limit leaves room for rounding where a normal is nearly at right angles to the offset.
        if (c.type != PrimitiveType::Plane && c.type != PrimitiveType::Quad) {
            EXPECT_GE(glm::dot(m->normals()[i], out), -1e-4f) << c.name << " vertex " << i;
        }
    }
}

// Capsule and cylinder are two units high; the plane has no extent in y and the quad none in z.
// The lambda names the cases after the primitive, and googletest needs those names to be unique
// and without spaces.
INSTANTIATE_TEST_SUITE_P(Builtins, PrimitiveMeshes,
                         ::testing::Values(PrimitiveCase{PrimitiveType::Cube, "Cube", {1, 1, 1}},
                                           PrimitiveCase{PrimitiveType::Sphere, "Sphere", {1, 1, 1}},
                                           PrimitiveCase{PrimitiveType::Capsule, "Capsule", {1, 2, 1}},
                                           PrimitiveCase{PrimitiveType::Cylinder, "Cylinder", {1, 2, 1}},
                                           PrimitiveCase{PrimitiveType::Plane, "Plane", {10, 0, 10}},
                                           PrimitiveCase{PrimitiveType::Quad, "Quad", {1, 1, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeshFacing, PlaneFacesUpAndQuadFacesBack) {
    EXPECT_EQ(engine::BuiltinMesh(PrimitiveType::Plane)->normals()[0], Vec3(0, 1, 0));
    EXPECT_EQ(engine::BuiltinMesh(PrimitiveType::Quad)->normals()[0], Vec3(0, 0, -1));
    // An unknown name gives null, not a substitute mesh.
    EXPECT_EQ(engine::BuiltinMesh("Teapot"), nullptr);
}

TEST(MeshByCode, SubMeshesNormalsAndBadIndices) {
    Mesh m;
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}});
    m.SetTriangles({0, 1, 2}, 0);
    // Index 9 is out of range for four vertices. That triangle is dropped whole while the valid
    // one before it stays, and naming submesh 1 makes the mesh grow to two submeshes.
    m.SetTriangles({2, 1, 3, 0, 1, 9}, 1);  // the second triangle points past the vertices
    ASSERT_EQ(m.subMeshCount(), 2);
    EXPECT_EQ(m.GetTriangles(0), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(m.GetTriangles(1), (std::vector<uint32_t>{2, 1, 3}));
    m.RecalculateNormals();
    // (0,0)->(0,1)->(1,0) is clockwise seen from -z, so it faces -z.
    EXPECT_NEAR(m.normals()[0].z, -1.f, 1e-5f);
    EXPECT_EQ(m.bounds().size(), Vec3(1, 1, 0));
    // The version must differ after an edit, even one that touches just the uvs, so a holder of
    // the old number can tell that the mesh changed.
    uint64_t v = m.version();
    m.SetUVs({{0, 0}, {0, 1}, {1, 0}, {1, 1}});
    EXPECT_NE(m.version(), v);
}

class MeshFilterTest : public RenderFixture {};

TEST_F(MeshFilterTest, SharedOwnNewAndContentMeshes) {
    auto* g = engine::GameObject::Create("Thing");
    auto* f = g->AddComponent<engine::MeshFilter>();
    auto* r = g->AddComponent<engine::MeshRenderer>();
    // A new filter has no mesh until one is set.
    EXPECT_EQ(f->sharedMesh(), nullptr);
    f->setSharedMesh(engine::BuiltinMesh(PrimitiveType::Cube));
    g->transform()->setPosition({10, 0, 0});
    g->transform()->setLocalScale({2, 4, 2});
    // The renderer takes its bounds from the filter on the same object and applies the transform:
    // a unit cube scaled by (2, 4, 2) and centred at x = 10.
    EXPECT_EQ(r->bounds().center, Vec3(10, 0, 0));
    EXPECT_EQ(r->bounds().size(), Vec3(2, 4, 2));

    // Editing the own copy leaves the built-in alone.
    Mesh* own = f->mesh();
    // mesh() has replaced the shared cube with a copy that belongs to this filter. Later calls
    // return the same copy, as checked below, so edits to it add up.
    EXPECT_NE(own, engine::BuiltinMesh(PrimitiveType::Cube));
    own->SetVertices({{0, 0, 0}, {0, 3, 0}, {3, 0, 0}});
    EXPECT_EQ(engine::BuiltinMesh(PrimitiveType::Cube)->bounds().size(), Vec3(1, 1, 1));
    EXPECT_EQ(f->mesh(), own);
    // NewMesh swaps in an empty mesh, which sharedMesh() then returns as well.
    Mesh* fresh = f->NewMesh();
    EXPECT_EQ(fresh->vertexCount(), 0);
    EXPECT_EQ(f->sharedMesh(), fresh);

    testsupport::TempFolder folder("mesh_content");
    const std::string root = folder.string();
    std::filesystem::create_directories(root + "/Meshes");
    std::ofstream(root + "/Meshes/Cone.json")
        << R"({"type": "Mesh", "vertices": [[0,0,0],[0,1,0],[1,0,0]], "triangles": [0,1,2]})";
    engine::Content::SetRoot(root);
    // The root has just changed, so assets cached under the old one must not answer for the same
    // paths.
    engine::Assets::Clear();
    auto* cone = engine::Assets::Load<Mesh>("Meshes/Cone");
    ASSERT_TRUE(cone);
    EXPECT_EQ(cone->vertexCount(), 3);
    // The JSON has no normals, yet there is one per vertex after loading.
    EXPECT_EQ(cone->normals().size(), 3u) << "normals computed on load";
    EXPECT_EQ(cone->subMeshCount(), 1);
}

}  // namespace
