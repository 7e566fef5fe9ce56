/*
 * Grows, tests and transforms boxes kept as centre and half sizes; growing goes through the
 * corners and back.
 */
#include "engine/render/Aabb.h"

#include <cmath>

namespace engine {

void Aabb::Encapsulate(const Vec3& p) {
    *this = FromMinMax(glm::min(min(), p), glm::max(max(), p));
}
void Aabb::Encapsulate(const Aabb& b) {
    *this = FromMinMax(glm::min(min(), b.min()), glm::max(max(), b.max()));
}
bool Aabb::Contains(const Vec3& p) const {
    Vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}
bool Aabb::Intersects(const Aabb& b) const {
    Vec3 d = glm::abs(b.center - center);
    Vec3 e = extents + b.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
}
// Each new half size sums the absolute contributions of the old ones: a quarter turn about z takes
// (1, 2, 3) to (2, 1, 3).
Aabb Aabb::Transformed(const Mat4& m) const {
    Aabb out;
    out.center = Vec3(m * Vec4(center, 1));
    Mat3 a(m);
    for (int i = 0; i < 3; ++i)
        out.extents[i] =
            std::abs(a[0][i]) * extents.x + std::abs(a[1][i]) * extents.y + std::abs(a[2][i]) * extents.z;
    return out;
}

}  // namespace engine
