/*
 * Holds the vertex arrays and one index list, which the sub-meshes divide into consecutive ranges.
 * Edits through the setters raise the version number that marks a GPU copy as stale; direct edits
 * need MarkChanged for that. Content loading fills the arrays raw, and OnLoaded then filters the
 * triangles, completes the normals and computes the bounds.
 */
#include "engine/render/Mesh.h"

#include "engine/base/Log.h"
#include "engine/render/gl/GpuResources.h"

namespace engine {

Mesh::~Mesh() {
    GpuResources::ForgetMesh(this);
}

// Bounds follow at once, but normals do not: call RecalculateNormals after moving vertices if they
// should match.
void Mesh::SetVertices(std::vector<Vec3> v) {
    vertices_ = std::move(v);
    RecalculateBounds();
    ++version_;
}
void Mesh::SetNormals(std::vector<Vec3> n) {
    normals_ = std::move(n);
    ++version_;
}
void Mesh::SetUVs(std::vector<Vec2> uv) {
    uv_ = std::move(uv);
    ++version_;
}
void Mesh::SetColors(std::vector<Color> c) {
    colors_ = std::move(c);
    ++version_;
}

// Takes the indices unchecked and replaces all sub-meshes; the overload with a sub-mesh number is
// the one that filters.
void Mesh::SetTriangles(std::vector<uint32_t> indices) {
    indices_ = std::move(indices);
    subMeshes_.assign(1, SubMesh{0, static_cast<int>(indices_.size())});
    ++version_;
}

std::vector<uint32_t> Mesh::GetTriangles(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) return {};
    const SubMesh& s = subMeshes_[static_cast<size_t>(subMesh)];
    return {indices_.begin() + s.start, indices_.begin() + s.start + s.count};
}

// Set the vertices first, since triangles are checked against them. The index list is unpacked per
// sub-mesh, one part is replaced and all are packed again, so later ranges move: with parts of 6
// and 3 indices, giving part 0 only 3 makes part 1 start at 3 instead of 6.
void Mesh::SetTriangles(const std::vector<uint32_t>& indices, int subMesh) {
    if (subMesh < 0) return;
    std::vector<std::vector<uint32_t>> parts;
    for (int i = 0; i < subMeshCount(); ++i)
        parts.push_back(GetTriangles(i));
    // Sub-meshes skipped over are created empty: setting number 2 on a mesh with one leaves number
    // 1 with no indices.
    if (static_cast<int>(parts.size()) <= subMesh) parts.resize(static_cast<size_t>(subMesh) + 1);
    std::vector<uint32_t> clean;
    clean.reserve(indices.size());
    size_t dropped = 0;
    // One or two indices left over at the end form no triangle and are ignored without being
    // counted as dropped.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= vertices_.size() || indices[i + 1] >= vertices_.size() ||
            indices[i + 2] >= vertices_.size()) {
            ++dropped;
            continue;
        }
        clean.insert(clean.end(), {indices[i], indices[i + 1], indices[i + 2]});
    }
    if (dropped)
        Log::Warning("mesh '", name(), "': ", dropped, " triangles refer past the vertices; dropped");
    parts[static_cast<size_t>(subMesh)] = std::move(clean);
    indices_.clear();
    subMeshes_.clear();
    for (auto& p : parts) {
        subMeshes_.push_back({static_cast<int>(indices_.size()), static_cast<int>(p.size())});
        indices_.insert(indices_.end(), p.begin(), p.end());
    }
    ++version_;
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    indices_.clear();
    subMeshes_.clear();
    bounds_ = {};
    ++version_;
}

void Mesh::RecalculateNormals() {
    normals_.assign(vertices_.size(), Vec3(0));
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        uint32_t a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
        if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) continue;
        // Clockwise from the front in a left-handed world: this cross product points out.
        Vec3 n = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        // The cross product is left at full length, twice the triangle's area, so larger triangles
        // weigh more in a shared vertex's normal.
        normals_[a] += n;
        normals_[b] += n;
        normals_[c] += n;
    }
    for (Vec3& n : normals_)
        n = math::Normalized(n);
    ++version_;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from a real vertex keeps the origin out of the box: x values 5 and 8 give 5 to 8,
    // not 0 to 8.
    Vec3 lo = vertices_[0], hi = vertices_[0];
    for (const Vec3& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_ = Aabb::FromMinMax(lo, hi);
}

// Any division into sub-meshes is lost here. Pass false only when the old bounds still enclose the
// vertices.
void Mesh::MarkChanged(bool recalculateBounds) {
    subMeshes_.assign(1, SubMesh{0, static_cast<int>(indices_.size())});
    if (recalculateBounds) RecalculateBounds();
    ++version_;
}

void Mesh::Reflect(Reflector& r) {
    r.Field("vertices", vertices_);
    r.Field("normals", normals_);
    r.Field("uv", uv_);
    r.Field("triangles", indices_);
}

void Mesh::OnLoaded() {
    // The list is moved out and the old ranges cleared first, so SetTriangles finds no sub-mesh
    // pointing into an emptied list.
    std::vector<uint32_t> tris = std::move(indices_);
    indices_.clear();
    subMeshes_.clear();
    SetTriangles(tris, 0);
    // Must follow SetTriangles, because the normals are computed from the filtered indices.
    if (normals_.size() != vertices_.size()) RecalculateNormals();
    if (!uv_.empty() && uv_.size() != vertices_.size()) {
        Log::Warning("mesh '", path(), "': ", uv_.size(), " uvs for ", vertices_.size(),
                     " vertices; uvs dropped");
        uv_.clear();
    }
    RecalculateBounds();
}

}  // namespace engine
