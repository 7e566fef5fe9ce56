/*
 * Picks a random point of a flat rectangle that moves and turns with the spawner's transform, and
 * snaps it to the navigation mesh. The base class's free-spot search starts from that point and
 * calls back into the range test to stay inside the rectangle.
 */
#include "weapons/WeaponPickerRectangleSpawner.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

void WeaponPickerRectangleSpawner::Reflect(engine::Reflector& r) {
    WeaponPickerSpawner::Reflect(r);
    r.Field("size", size);
}

bool WeaponPickerRectangleSpawner::IsWithinRange(const engine::Vec3& position) const {
    const engine::Vec3 local = transform()->InverseTransformPoint(position);
    // Height is ignored. With size.x = 10 a local x of 4.99 is inside and 5 is outside.
    return -size.x / 2 < local.x && local.x < size.x / 2 && -size.z / 2 < local.z && local.z < size.z / 2;
}

WeaponPicker* WeaponPickerRectangleSpawner::CreateWeaponPicker() {
    return WeaponPickerSpawner::CreateWeaponPicker(GetRandomPosition(), engine::math::kIdentity);
}

engine::Vec3 WeaponPickerRectangleSpawner::GetRandomPosition() {
    const engine::Vec3 local(engine::Random::Range(-size.x / 2, size.x / 2), 0,
                             engine::Random::Range(-size.z / 2, size.z / 2));
    const engine::Vec3 point = transform()->TransformPoint(local);
    engine::NavMeshHit hit;
    // For the default size (10, 0, 10) the mesh is searched within about 14.1 units.
    if (engine::NavMesh::SamplePosition(point, hit, glm::length(size))) return hit.position;
    engine::Log::Warning(gameObject()->name() + " failed to random position " +
                         PositionText(transform()->position()));
    // Infinity is the marker that Found rejects, so no pick-up is created from it.
    return engine::Vec3(engine::math::kInfinity);
}
