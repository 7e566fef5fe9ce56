#pragma once
// Vector helpers. Angles are in degrees; the ground plane is XZ.
#include <optional>

#include "engine/base/Math.h"

class VectorUlti {
  public:
    // (cos a, 0, sin a).
    static engine::Vec3 GetVectorFromAngle(float angle);
    // The angle of the vector on the ground plane, atan2(z, x), in [0, 360).
    static float GetAngleFromVector(const engine::Vec3& dir);
    // A copy with each component that is given replaced.
    static engine::Vec3 Set(const engine::Vec3& vector3, std::optional<float> x = std::nullopt,
                            std::optional<float> y = std::nullopt, std::optional<float> z = std::nullopt);
    static engine::Vec2 Set(const engine::Vec2& vector2, std::optional<float> x = std::nullopt,
                            std::optional<float> y = std::nullopt);
    static engine::Vec3 Move(const engine::Vec3& vector3, const engine::Vec3& direction);
    // (x, z) of a 3-vector.
    static engine::Vec2 ToVectorXZ(const engine::Vec3& v);
    // (x, 0, y) of a 2-vector.
    static engine::Vec3 ToVectorXZ(const engine::Vec2& v);
};
