/*
 * Brings the body's position into the wielder's sensor frame and tests it there on x and z alone,
 * so height never counts.
 */
#include "weapons/AimArea.h"

#include <cmath>

#include "characters/Character.h"
#include "core/helpers/Intersection.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Transform.h"

namespace AimArea {

bool Touches(const Character& wielder, const engine::Vec3& muzzle, float range, const engine::Vec3& position,
             float size) {
    engine::MeshFilter* mesh = wielder.fovMeshFilter.get();
    const engine::Transform* sensor = mesh ? mesh->transform() : wielder.transform();
    const engine::Vec3 local = sensor->InverseTransformPoint(position);
    const float scale = wielder.ScaleRatio;
    const float dx = local.x - muzzle.x;
    const float dz = local.z - muzzle.z;
    // The near part is a circle of radius ScaleRatio / 2: with scale 1 and size 0.5, a body
    // touches it up to 1 unit from the muzzle.
    if (std::sqrt(dx * dx + dz * dz) - size <= scale / 2) return true;
    return Intersection::IsRectangleIntersectWithCircle(
        muzzle.x - scale / 2, muzzle.z + range, muzzle.x + scale / 2, muzzle.z, local.x, local.z, size);
}

}  // namespace AimArea
