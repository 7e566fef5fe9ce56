#pragma once
// BoxCollider: an oriented box, `size` in the object's local units around `center`.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
  public:
    BoxCollider() : Collider(ShapeKind::Box) {}
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& c);
    const Vec3& size() const { return size_; }
    void setSize(const Vec3& s);
    void Reflect(Reflector& r) override;

  protected:
    LocalShape localShape() const override;

  private:
    Vec3 center_{0};
    Vec3 size_{1};
};

}  // namespace engine
