/*
 * Checks one piece of level geometry and hands it to the bake's collection together with its world
 * matrix. AppendTo runs every check before its single add call, so a rejected source leaves the
 * collection untouched and explains itself through the error text.
 */
#include "engine/nav/NavMeshSource.h"

#include <cmath>

#include "engine/nav/NavGeometry.h"
#include "engine/scene/Transform.h"

namespace engine {

void NavMeshSource::Reflect(Reflector& r) {
    Component::Reflect(r);
    r.Field("shape", shape);
    r.Field("walkable", walkable);
    r.Field("area", area);
    r.Field("center", center);
    r.Field("size", size);
    r.Field("points", points);
    r.Field("indices", indices);
}

namespace {
bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

bool NavMeshSource::AppendTo(NavGeometry& geometry, std::string& error) const {
    if (area < 0 || area >= kNavAreaCount) {
        error = "area " + std::to_string(area) + " is not in 0.." + std::to_string(kNavAreaCount - 1);
        return false;
    }
    const Mat4& toWorld = transform()->localToWorldMatrix();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(toWorld[c][r])) {
                error = "its transform is not finite";
                return false;
            }
    if (shape == Shape::Box) {
        // Finiteness is tested separately because NaN compares false with everything and would
        // pass the size <= 0 tests.
        if (!Finite(center) || !Finite(size) || size.x <= 0 || size.y <= 0 || size.z <= 0) {
            error = "a box needs a finite centre and a positive size";
            return false;
        }
        geometry.AddBox(toWorld, center, size, walkable, area);
        return true;
    }
    // The enum can hold a number outside its named values, so anything else is refused here.
    if (shape != Shape::Triangles) {
        error = "unknown shape " + std::to_string(static_cast<int>(shape));
        return false;
    }
    // Zero is a multiple of three, hence the separate empty test; 7 indices leave a remainder of 1
    // and are refused.
    if (indices.empty() || indices.size() % 3 != 0) {
        error = "a triangle list needs a positive multiple of three indices";
        return false;
    }
    for (const Vec3& p : points)
        if (!Finite(p)) {
            error = "a point is not finite";
            return false;
        }
    // With 4 points, indices 0 to 3 pass and 4 is refused, so no triangle refers past the list.
    for (int i : indices)
        if (i < 0 || i >= static_cast<int>(points.size())) {
            error =
                "index " + std::to_string(i) + " is outside the " + std::to_string(points.size()) + " points";
            return false;
        }
    geometry.AddTriangles(toWorld, points, indices, walkable, area);
    return true;
}

}  // namespace engine
