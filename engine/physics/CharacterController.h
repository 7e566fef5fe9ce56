#pragma once
// CharacterController: an upright capsule moved by code with Move (collide and slide) rather
// than by the simulation. It blocks rays and overlaps on its object's layer, enters and leaves
// triggers, and reports what it runs into through OnControllerColliderHit on its object's
// components. Setting the transform moves the capsule; a disabled controller neither collides
// nor moves.
#include <cstdint>

#include "engine/physics/Collider.h"

namespace engine {

class CharacterController final : public Collider {
  public:
    CharacterController() : Collider(ShapeKind::Capsule) {}

    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }  // caps included
    void setHeight(float h);
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& c);
    float slopeLimit() const { return slopeLimit_; }  // degrees
    void setSlopeLimit(float degrees);
    float stepOffset() const { return stepOffset_; }
    void setStepOffset(float offset);
    float skinWidth() const { return skinWidth_; }
    void setSkinWidth(float width);

    // Moves by `displacement` now, sliding along what it meets; answers CollisionFlags.
    uint32_t Move(const Vec3& displacement);
    // Touched ground during the last move.
    bool isGrounded() const { return (flags_ & kCollisionBelow) != 0; }
    uint32_t collisionFlags() const { return flags_; }
    // What the last move achieved, per second of frame time.
    const Vec3& velocity() const { return velocity_; }

    void Reflect(Reflector& r) override;

  protected:
    LocalShape localShape() const override;
    void OnDisable() override;

  private:
    bool Sweep(const Vec3& from, const Vec3& delta, float& distance, Vec3& normal, Vec3& point,
               Collider*& hit) const;
    void Recover();
    bool SteepUnder(Collider* hit, const Vec3& point, const Vec3& centre, float walkable) const;
    // Collide and slide along `delta`; walls deflect it sideways, walkable slopes along their plane.
    Vec3 Slide(Vec3 start, const Vec3& delta, uint32_t& flags, int maxIterations);
    void Place(const Vec3& footCentre);
    void RecordHit(Collider* c, const Vec3& point, const Vec3& normal, const Vec3& dir, float length);

    float radius_ = 0.5f;
    float height_ = 2.f;
    Vec3 center_{0};
    float slopeLimit_ = 45.f;
    float stepOffset_ = 0.3f;
    float skinWidth_ = 0.08f;

    uint32_t flags_ = kCollisionNone;
    Vec3 velocity_{0};
    static constexpr int kMaxHits = 8;
    ControllerColliderHit hits_[kMaxHits];
    int hitCount_ = 0;
};

}  // namespace engine
