#pragma once
// CapsuleCollider: a capsule along one local axis (`direction` 0 x, 1 y, 2 z); `height` counts
// both caps, so a height below twice the radius gives a sphere.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
  public:
    CapsuleCollider() : Collider(ShapeKind::Capsule) {}
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& c);
    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);
    int direction() const { return direction_; }
    void setDirection(int axis);
    void Reflect(Reflector& r) override;

  protected:
    LocalShape localShape() const override;

  private:
    Vec3 center_{0};
    float radius_ = 0.5f;
    float height_ = 2.f;
    int direction_ = 1;
};

}  // namespace engine
