#include "weapons/AimArea.h"

#include <algorithm>
#include <cmath>

#include "characters/Character.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Transform.h"

namespace AimArea {

namespace {

// The circle of radius r at (cx, cz) touches the rectangle [x0, x1] × [z0, z1].
bool CircleTouchesRect(float cx, float cz, float r, float x0, float x1, float z0, float z1) {
    const float nx = std::clamp(cx, x0, x1);
    const float nz = std::clamp(cz, z0, z1);
    const float dx = cx - nx;
    const float dz = cz - nz;
    return dx * dx + dz * dz <= r * r;
}

}  // namespace

bool Touches(const Character& wielder, const engine::Vec3& muzzle, float range, const engine::Vec3& position,
             float size) {
    engine::MeshFilter* mesh = wielder.fovMeshFilter.get();
    const engine::Transform* sensor = mesh ? mesh->transform() : wielder.transform();
    const engine::Vec3 local = sensor->InverseTransformPoint(position);
    const float scale = wielder.ScaleRatio;
    const float dx = local.x - muzzle.x;
    const float dz = local.z - muzzle.z;
    if (std::sqrt(dx * dx + dz * dz) - size <= scale / 2) return true;
    return CircleTouchesRect(local.x, local.z, size, muzzle.x - scale / 2, muzzle.x + scale / 2, muzzle.z,
                             muzzle.z + range);
}

}  // namespace AimArea
