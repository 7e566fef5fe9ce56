/*
 * Converts between ground-plane directions and angles, and builds changed copies of vectors
 * without touching the input. Angle 0 points along +x and 90 along +z in both directions of the
 * conversion.
 */
#include "core/helpers/VectorUlti.h"

#include <cmath>

engine::Vec3 VectorUlti::GetVectorFromAngle(float angle) {
    float a = angle * 0.017453292f;
    return {std::cos(a), 0.f, std::sin(a)};
}

float VectorUlti::GetAngleFromVector(const engine::Vec3& dir) {
    engine::Vec3 n = engine::math::Normalized(dir);
    float angle = std::atan2(n.z, n.x) * 57.29578f;
    // atan2 gives -180 to 180 degrees, so the lower half is moved up: (0, 0, -1) gives -90, which
    // becomes 270.
    if (angle < 0) angle += 360.f;
    // A tiny negative angle plus 360 can round up to 360 in float; that direction is 0.
    if (angle >= 360.f) angle = 0.f;
    return angle;
}

engine::Vec3 VectorUlti::Set(const engine::Vec3& vector3, std::optional<float> x, std::optional<float> y,
                             std::optional<float> z) {
    // Only an absent component keeps the old value; a given 0 replaces it.
    return {x.value_or(vector3.x), y.value_or(vector3.y), z.value_or(vector3.z)};
}

engine::Vec2 VectorUlti::Set(const engine::Vec2& vector2, std::optional<float> x, std::optional<float> y) {
    return {x.value_or(vector2.x), y.value_or(vector2.y)};
}

engine::Vec3 VectorUlti::Move(const engine::Vec3& vector3, const engine::Vec3& direction) {
    return vector3 + direction;
}

engine::Vec2 VectorUlti::ToVectorXZ(const engine::Vec3& v) {
    return {v.x, v.z};
}

engine::Vec3 VectorUlti::ToVectorXZ(const engine::Vec2& v) {
    return {v.x, 0.f, v.y};
}
