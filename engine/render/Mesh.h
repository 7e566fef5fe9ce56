#pragma once
// Triangles with positions, normals, texture coordinates and colours, in one or more
// sub-meshes (one per material). Built by code, generated (the built-in primitives) or loaded
// from content:
//   { "type": "Mesh", "vertices": [[x,y,z], ...], "uv": [[u,v], ...], "triangles": [0, 1, 2, ...] }
// Triangles wind clockwise seen from the front, the engine's convention; normals the loader
// does not get are computed.
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Aabb.h"
#include "engine/scene/Content.h"

namespace engine {

struct SubMesh {
    int start = 0;  // first index
    int count = 0;  // number of indices
};

class Mesh : public DataAsset {
  public:
    Mesh() = default;
    ~Mesh() override;

    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<Vec3>& normals() const { return normals_; }
    const std::vector<Vec2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<SubMesh>& subMeshes() const { return subMeshes_; }
    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    void SetVertices(std::vector<Vec3> v);
    void SetNormals(std::vector<Vec3> n);
    void SetUVs(std::vector<Vec2> uv);
    void SetColors(std::vector<Color> c);
    // One sub-mesh holding every triangle.
    void SetTriangles(std::vector<uint32_t> indices);
    // Sub-mesh `index` (the list grows to reach it). Indices past the vertices are dropped (logged).
    void SetTriangles(const std::vector<uint32_t>& indices, int subMesh);
    std::vector<uint32_t> GetTriangles(int subMesh) const;
    void Clear();

    void RecalculateNormals();
    void RecalculateBounds();
    const Aabb& bounds() const { return bounds_; }

    // Changes on every edit, so the GPU copy knows when to refresh.
    uint64_t version() const { return version_; }
    // Meshes rebuilt each frame (particles, trails) are uploaded as streaming buffers.
    bool dynamic = false;

    void Reflect(Reflector& r) override;
    void OnLoaded() override;

    // Direct access for code that fills big meshes; call MarkChanged afterwards.
    std::vector<Vec3>& editVertices() { return vertices_; }
    std::vector<Vec3>& editNormals() { return normals_; }
    std::vector<Vec2>& editUVs() { return uv_; }
    std::vector<Color>& editColors() { return colors_; }
    std::vector<uint32_t>& editIndices() { return indices_; }
    // After direct edits: one sub-mesh over every index, bounds refreshed.
    void MarkChanged(bool recalculateBounds = true);

  private:
    std::vector<Vec3> vertices_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uv_;
    std::vector<Color> colors_;
    std::vector<uint32_t> indices_;
    std::vector<SubMesh> subMeshes_;
    Aabb bounds_;
    uint64_t version_ = 1;
};

}  // namespace engine
