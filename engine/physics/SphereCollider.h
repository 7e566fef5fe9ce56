#pragma once
// SphereCollider: a sphere of `radius` around `center`; the largest scale axis scales it.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
  public:
    SphereCollider() : Collider(ShapeKind::Sphere) {}
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& c);
    float radius() const { return radius_; }
    void setRadius(float r);
    void Reflect(Reflector& r) override;

  protected:
    LocalShape localShape() const override;

  private:
    Vec3 center_{0};
    float radius_ = 0.5f;
};

}  // namespace engine
