/*
 * Generates the built-in meshes in code and hands them out as shared objects. Each generator fills
 * a Builder with vertices and triangles, and Build turns them into a Mesh. BuiltinMesh makes a
 * shape on its first request, keeps it in a static table and returns the same pointer afterwards,
 * so an edit to it would show wherever the shape is used. CreatePrimitive puts such a mesh on a
 * new object together with a renderer and the default material.
 */
#include "engine/render/Primitives.h"

#include <array>
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// Collects vertices in parallel arrays, one normal and one texture coordinate per position. Build
// moves the arrays out, so a builder serves for one mesh.
struct Builder {
    std::vector<Vec3> v, n;
    std::vector<Vec2> uv;
    std::vector<uint32_t> idx;

    uint32_t Vertex(const Vec3& p, const Vec3& normal, const Vec2& t) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(t);
        return static_cast<uint32_t>(v.size() - 1);
    }
    // Adds a triangle turned so that it winds clockwise seen from the side its normals face.
    void Tri(uint32_t a, uint32_t b, uint32_t c) {
        Vec3 face = glm::cross(v[b] - v[a], v[c] - v[a]);
        // The three normals are summed because on curved shapes they differ. A negative dot
        // product means the face points against them, and swapping two corners turns it, so
        // generators may list corners in either direction.
        Vec3 want = n[a] + n[b] + n[c];
        if (glm::dot(face, want) < 0) std::swap(b, c);
        idx.insert(idx.end(), {a, b, c});
    }
    void QuadTris(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {  // a-b-c-d around the quad
        Tri(a, b, c);
        Tri(a, c, d);
    }
    std::unique_ptr<Mesh> Build(const char* name) {
        auto m = std::make_unique<Mesh>();
        m->setName(name);
        m->SetVertices(std::move(v));
        m->SetNormals(std::move(n));
        m->SetUVs(std::move(uv));
        m->SetTriangles(std::move(idx));
        return m;
    }
};

std::unique_ptr<Mesh> MakeCube() {
    Builder b;
    const Vec3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& nrm : axes) {
        // The helper axis must not be parallel to the normal, or the cross product would be zero;
        // y serves for the side faces and x for top and bottom. For the normal (1, 0, 0), u is (0,
        // 1, 0) and w is (0, 0, 1).
        Vec3 u = std::abs(nrm.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
        Vec3 w = glm::cross(nrm, u);
        Vec3 c = nrm * 0.5f;
        // Each face has four vertices of its own, 24 in all, because corners shared between faces
        // could not keep flat normals.
        uint32_t i0 = b.Vertex(c - u * 0.5f - w * 0.5f, nrm, {0, 0});
        uint32_t i1 = b.Vertex(c + u * 0.5f - w * 0.5f, nrm, {1, 0});
        uint32_t i2 = b.Vertex(c + u * 0.5f + w * 0.5f, nrm, {1, 1});
        uint32_t i3 = b.Vertex(c - u * 0.5f + w * 0.5f, nrm, {0, 1});
        b.QuadTris(i0, i1, i2, i3);
    }
    return b.Build("Cube");
}

// Rows of rings from the top pole down, each row an angle from the pole and a lift along y
// (the capsule's two halves); the texture's v follows the height.
void Rings(Builder& b, int segments, float radius, const std::vector<std::pair<float, float>>& rowsAngleLift,
           float vScale) {
    std::vector<uint32_t> prev, cur;
    for (size_t r = 0; r < rowsAngleLift.size(); ++r) {
        float theta = rowsAngleLift[r].first, lift = rowsAngleLift[r].second;
        cur.clear();
        // The first column is repeated at the end with u = 1, so the texture does not run
        // backwards across the seam and k + 1 below needs no wrapping.
        for (int s = 0; s <= segments; ++s) {
            float phi = 2.f * math::kPi * static_cast<float>(s) / static_cast<float>(segments);
            Vec3 dir(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            Vec3 p = dir * radius + Vec3(0, lift, 0);
            // Maps height to 0..1: the sphere spans -0.5 to 0.5 with a scale of 1, the capsule -1
            // to 1 with a scale of 0.5.
            float vcoord = 0.5f + p.y * vScale;
            cur.push_back(b.Vertex(p, dir, {static_cast<float>(s) / static_cast<float>(segments), vcoord}));
        }
        if (!prev.empty())
            for (int s = 0; s < segments; ++s) {
                auto k = static_cast<size_t>(s);
                // Skip the degenerate halves at the poles.
                if (rowsAngleLift[r - 1].first > 0.f) b.Tri(prev[k], prev[k + 1], cur[k + 1]);
                // At a pole all vertices of a row coincide, so one triangle of each cell has no
                // area. Both callers use 16 rows, a power of two, so the last angle comes out as
                // exactly kPi and this comparison holds.
                if (theta < math::kPi) b.Tri(prev[k], cur[k + 1], cur[k]);
            }
        prev = cur;
    }
}

std::unique_ptr<Mesh> MakeSphere() {
    Builder b;
    const int rows = 16, segments = 24;
    std::vector<std::pair<float, float>> r;
    for (int i = 0; i <= rows; ++i)
        r.push_back({math::kPi * static_cast<float>(i) / rows, 0.f});
    Rings(b, segments, 0.5f, r, 1.f);
    return b.Build("Sphere");
}

// The equator row is added twice, lifted by 0.5 and then by -0.5. The strip between the two rows
// forms the straight wall of height 1, and with both half spheres the capsule is 2 high.
std::unique_ptr<Mesh> MakeCapsule() {
    Builder b;
    const int rows = 16, segments = 24;
    std::vector<std::pair<float, float>> r;
    for (int i = 0; i <= rows / 2; ++i)
        r.push_back({math::kPi * static_cast<float>(i) / rows, 0.5f});
    for (int i = rows / 2; i <= rows; ++i)
        r.push_back({math::kPi * static_cast<float>(i) / rows, -0.5f});
    Rings(b, segments, 0.5f, r, 0.5f);
    return b.Build("Capsule");
}

std::unique_ptr<Mesh> MakeCylinder() {
    Builder b;
    const int segments = 24;
    std::vector<uint32_t> top, bottom;
    for (int s = 0; s <= segments; ++s) {
        float phi = 2.f * math::kPi * static_cast<float>(s) / segments;
        Vec3 dir(std::cos(phi), 0, std::sin(phi));
        float u = static_cast<float>(s) / segments;
        // The wall has its own vertices with outward normals; the caps below repeat the rim with
        // vertical normals, which keeps the edge sharp.
        top.push_back(b.Vertex(dir * 0.5f + Vec3(0, 1, 0), dir, {u, 1}));
        bottom.push_back(b.Vertex(dir * 0.5f - Vec3(0, 1, 0), dir, {u, 0}));
    }
    for (int s = 0; s < segments; ++s) {
        auto k = static_cast<size_t>(s);
        b.QuadTris(bottom[k], bottom[k + 1], top[k + 1], top[k]);
    }
    for (float y : {1.f, -1.f}) {
        Vec3 nrm(0, y, 0);
        // Each cap is a fan around this centre vertex, and Tri turns the triangles to suit the top
        // or the bottom.
        uint32_t c = b.Vertex(Vec3(0, y, 0), nrm, {0.5f, 0.5f});
        std::vector<uint32_t> ring;
        for (int s = 0; s <= segments; ++s) {
            float phi = 2.f * math::kPi * static_cast<float>(s) / segments;
            Vec3 dir(std::cos(phi), 0, std::sin(phi));
            ring.push_back(
                b.Vertex(dir * 0.5f + Vec3(0, y, 0), nrm, {0.5f + dir.x * 0.5f, 0.5f + dir.z * 0.5f}));
        }
        for (int s = 0; s < segments; ++s)
            b.Tri(c, ring[static_cast<size_t>(s)], ring[static_cast<size_t>(s) + 1]);
    }
    return b.Build("Cylinder");
}

std::unique_ptr<Mesh> MakePlane() {
    Builder b;
    const int cells = 10;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            b.Vertex({static_cast<float>(x) - 5.f, 0, static_cast<float>(z) - 5.f}, {0, 1, 0},
                     {static_cast<float>(x) / cells, static_cast<float>(z) / cells});
    // Must match the order in which the vertices were added, x running fastest over 11 per row:
    // at(3, 2) is 2 * 11 + 3 = 25.
    auto at = [&](int x, int z) { return static_cast<uint32_t>(z * (cells + 1) + x); };
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x)
            b.QuadTris(at(x, z), at(x + 1, z), at(x + 1, z + 1), at(x, z + 1));
    return b.Build("Plane");
}

std::unique_ptr<Mesh> MakeQuad() {
    Builder b;
    // The quad faces -z, so it is seen from the front by a viewer looking along +z.
    Vec3 n(0, 0, -1);
    uint32_t a = b.Vertex({-0.5f, -0.5f, 0}, n, {0, 0});
    uint32_t c = b.Vertex({0.5f, -0.5f, 0}, n, {1, 0});
    uint32_t d = b.Vertex({0.5f, 0.5f, 0}, n, {1, 1});
    uint32_t e = b.Vertex({-0.5f, 0.5f, 0}, n, {0, 1});
    b.QuadTris(a, c, d, e);
    return b.Build("Quad");
}

}  // namespace

// The enum's number is the slot in the table, and numbers beyond the table give null. The table
// owns the meshes until the program ends, so callers must not delete them.
Mesh* BuiltinMesh(PrimitiveType type) {
    static std::array<std::unique_ptr<Mesh>, 6> meshes;
    auto i = static_cast<size_t>(type);
    if (i >= meshes.size()) return nullptr;
    if (!meshes[i]) {
        switch (type) {
            case PrimitiveType::Sphere:
                meshes[i] = MakeSphere();
                break;
            case PrimitiveType::Capsule:
                meshes[i] = MakeCapsule();
                break;
            case PrimitiveType::Cylinder:
                meshes[i] = MakeCylinder();
                break;
            case PrimitiveType::Cube:
                meshes[i] = MakeCube();
                break;
            case PrimitiveType::Plane:
                meshes[i] = MakePlane();
                break;
            case PrimitiveType::Quad:
                meshes[i] = MakeQuad();
                break;
        }
    }
    return meshes[i].get();
}

// Names must match exactly, including case. Null for an unknown name lets MeshFilter::Reflect go
// on to try it as a content path.
Mesh* BuiltinMesh(std::string_view name) {
    static const std::pair<const char*, PrimitiveType> names[] = {
        {"Sphere", PrimitiveType::Sphere},     {"Capsule", PrimitiveType::Capsule},
        {"Cylinder", PrimitiveType::Cylinder}, {"Cube", PrimitiveType::Cube},
        {"Plane", PrimitiveType::Plane},       {"Quad", PrimitiveType::Quad}};
    for (auto& [n, t] : names)
        if (name == n) return BuiltinMesh(t);
    return nullptr;
}

GameObject* CreatePrimitive(PrimitiveType type) {
    // Indexed by the enum's number, so the order here has to follow PrimitiveType.
    static const char* names[] = {"Sphere", "Capsule", "Cylinder", "Cube", "Plane", "Quad"};
    GameObject* g = GameObject::Create(names[static_cast<int>(type)]);
    // The filter only refers to the shared mesh; its mesh() makes a private copy when one is
    // needed for editing.
    g->AddComponent<MeshFilter>()->setSharedMesh(BuiltinMesh(type));
    g->AddComponent<MeshRenderer>()->setSharedMaterial(Material::Default());
    return g;
}

}  // namespace engine
