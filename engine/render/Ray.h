#pragma once
// A half-line: an origin and a unit direction.
#include "engine/base/Math.h"

namespace engine {

struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};
    Ray() = default;
    Ray(const Vec3& o, const Vec3& d) : origin(o), direction(math::Normalized(d)) {}
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
