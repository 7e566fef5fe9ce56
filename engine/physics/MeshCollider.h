#pragma once
// MeshCollider: level geometry from triangles (object-local vertices, three indices per
// triangle). It is static geometry: it follows its transform but a rigidbody cannot carry it.
#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

class btTriangleIndexVertexArray;

namespace engine {

class MeshCollider final : public Collider {
  public:
    MeshCollider();
    ~MeshCollider() override;
    // Replaces the triangles. Indices out of range drop their triangle (logged).
    void SetTriangles(std::vector<Vec3> vertices, std::vector<int> indices);
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }
    void Reflect(Reflector& r) override;

  protected:
    LocalShape localShape() const override { return {}; }
    std::unique_ptr<btCollisionShape> BuildMeshShape(const Vec3& scale) override;

  private:
    void Clean();
    std::vector<Vec3> vertices_;
    std::vector<int> indices_;
    std::unique_ptr<btTriangleIndexVertexArray> mesh_;  // views vertices_ and indices_
};

}  // namespace engine
