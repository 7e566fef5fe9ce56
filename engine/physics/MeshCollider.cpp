/*
 * Holds a triangle list and turns it into a Bullet triangle mesh shape. SetTriangles and loading
 * through Reflect both filter the indices with Clean before ShapeChanged, so BuildMeshShape can
 * rely on the indices naming existing vertices. Bullet reads the two vectors in place through
 * mesh_, so their storage must stay put while a shape uses it.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "engine/base/Log.h"

namespace engine {

MeshCollider::MeshCollider() : Collider(ShapeKind::Mesh) {}
// Defined here, where btTriangleIndexVertexArray is a complete type, because the unique_ptr in
// mesh_ has to delete it.
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetTriangles(std::vector<Vec3> vertices, std::vector<int> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    Clean();
    ShapeChanged();
}

void MeshCollider::Clean() {
    std::vector<int> kept;
    kept.reserve(indices_.size());
    int dropped = 0;
    const int n = static_cast<int>(vertices_.size());
    // Stops before an incomplete last triangle: 7 indices give two triangles and the seventh is
    // left out.
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        int a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
            ++dropped;
            continue;
        }
        kept.insert(kept.end(), {a, b, c});
    }
    if (dropped > 0 || indices_.size() % 3 != 0)
        Log::Error("MeshCollider on '", gameObject() ? gameObject()->name() : std::string("?"), "': dropped ",
                   dropped, " triangles with indices out of range");
    indices_ = std::move(kept);
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildMeshShape(const Vec3& scale) {
    mesh_.reset();
    if (indices_.empty()) return nullptr;
    // Clean keeps an index only if its vertex exists, so with indices left vertices_[0] is there
    // to point at.
    mesh_ = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(indices_.size() / 3), indices_.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(vertices_.size()), const_cast<btScalar*>(&vertices_[0].x),
        static_cast<int>(sizeof(Vec3)));
    auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh_.get(), true);
    shape->setLocalScaling(btVector3(std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)));
    return shape;
}

void MeshCollider::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r.Field("vertices", vertices_);
    r.Field("indices", indices_);
    if (r.loading()) {
        Clean();
        ShapeChanged();
    }
}

}  // namespace engine
