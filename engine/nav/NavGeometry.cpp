#include "engine/nav/NavGeometry.h"

#include <algorithm>

#include "engine/nav/NavMeshSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
int AddVertex(NavGeometry& g, const Vec3& p) {
    g.vertices.insert(g.vertices.end(), {p.x, p.y, p.z});
    g.boundsMin = glm::min(g.boundsMin, p);
    g.boundsMax = glm::max(g.boundsMax, p);
    return static_cast<int>(g.vertices.size() / 3) - 1;
}
void AddTriangle(NavGeometry& g, int a, int b, int c, unsigned char area) {
    g.triangles.insert(g.triangles.end(), {a, b, c});
    g.areas.push_back(area);
    if (area) ++g.walkableTriangles;
}
unsigned char AreaCode(bool walkable, int area) {
    return walkable ? static_cast<unsigned char>(1 + std::clamp(area, 0, kNavAreaCount - 1)) : 0;
}
}  // namespace

void NavGeometry::AddBox(const Mat4& toWorld, const Vec3& center, const Vec3& size, bool walkable, int area) {
    const unsigned char code = AreaCode(walkable, area);
    // Corner i has x from bit 0, y from bit 1, z from bit 2.
    Vec3 corners[8];
    int ids[8];
    for (int i = 0; i < 8; ++i) {
        Vec3 local =
            center + size * Vec3((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        corners[i] = Vec3(toWorld * Vec4(local, 1.f));
        ids[i] = AddVertex(*this, corners[i]);
    }
    const Vec3 mid = Vec3(toWorld * Vec4(center, 1.f));
    static const int faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                    {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    const bool upFaceOnly[6] = {false, false, false, true, false, false};
    for (int f = 0; f < 6; ++f) {
        int q[4] = {faces[f][0], faces[f][1], faces[f][2], faces[f][3]};
        Vec3 n = glm::cross(corners[q[1]] - corners[q[0]], corners[q[2]] - corners[q[0]]);
        Vec3 faceMid = (corners[q[0]] + corners[q[1]] + corners[q[2]] + corners[q[3]]) * 0.25f;
        if (glm::dot(n, faceMid - mid) < 0) std::swap(q[1], q[3]);
        // Only the face that was the top in the box's own frame can be walked; the bake's
        // slope test then decides whether it is flat enough.
        const unsigned char faceArea = upFaceOnly[f] ? code : 0;
        AddTriangle(*this, ids[q[0]], ids[q[1]], ids[q[2]], faceArea);
        AddTriangle(*this, ids[q[0]], ids[q[2]], ids[q[3]], faceArea);
    }
}

void NavGeometry::AddTriangles(const Mat4& toWorld, const std::vector<Vec3>& points,
                               const std::vector<int>& indices, bool walkable, int area) {
    const unsigned char code = AreaCode(walkable, area);
    const int base = static_cast<int>(vertices.size() / 3);
    for (const Vec3& p : points)
        AddVertex(*this, Vec3(toWorld * Vec4(p, 1.f)));
    // A mirroring transform flips the winding; flip it back so normals keep pointing out.
    const bool mirrored = glm::determinant(Mat3(toWorld)) < 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        int a = base + indices[i], b = base + indices[i + 1], c = base + indices[i + 2];
        if (mirrored) std::swap(b, c);
        AddTriangle(*this, a, b, c, code);
    }
}

namespace {
// A scene being loaded is not awake yet, so activeInHierarchy is not set: read activeSelf up
// the parents instead.
bool ActiveInScene(const GameObject* g) {
    for (const Transform* t = g->transform(); t; t = t->parent())
        if (!t->gameObject()->activeSelf()) return false;
    return true;
}
}  // namespace

NavGeometry CollectNavGeometry(const Scene& scene, std::vector<std::string>& errors) {
    NavGeometry g;
    std::vector<NavMeshSource*> sources;
    for (GameObject* root : scene.GetRootGameObjects()) {
        sources.clear();
        root->GetComponentsInChildren(sources, true);
        for (NavMeshSource* s : sources) {
            if (!s->enabled() || !ActiveInScene(s->gameObject())) continue;
            std::string error;
            if (!s->AppendTo(g, error)) errors.push_back(s->Describe() + ": " + error);
        }
    }
    return g;
}

}  // namespace engine
