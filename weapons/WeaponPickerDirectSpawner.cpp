/*
 * Ties pick-ups to one fixed point: Awake settles the spawner on the navigation mesh, and the
 * other methods all work from the transform's position after that.
 */
#include "weapons/WeaponPickerDirectSpawner.h"

#include "engine/base/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

void WeaponPickerDirectSpawner::Awake() {
    engine::NavMeshHit hit;
    if (engine::NavMesh::SamplePosition(transform()->position(), hit, 1)) {
        transform()->setPosition(hit.position);
    } else {
        // On a miss the spawner keeps the position it was given and goes on using it.
        engine::Log::Warning("Cannot find a position on navmesh!");
    }
}

bool WeaponPickerDirectSpawner::IsWithinRange(const engine::Vec3& position) const {
    // An exact comparison, so even a tiny offset counts as out of range.
    return position == transform()->position();
}

WeaponPicker* WeaponPickerDirectSpawner::CreateWeaponPicker() {
    return WeaponPickerSpawner::CreateWeaponPicker(transform()->position(), engine::math::kIdentity);
}

engine::Vec3 WeaponPickerDirectSpawner::GetRandomPosition() {
    return transform()->position();
}
