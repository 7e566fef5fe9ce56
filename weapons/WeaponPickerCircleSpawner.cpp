/*
 * Scatters pick-ups around the spawner: CreateWeaponPicker takes a point from GetRandomPosition
 * and leaves the actual creation to the base class.
 */
#include "weapons/WeaponPickerCircleSpawner.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

void WeaponPickerCircleSpawner::Reflect(engine::Reflector& r) {
    WeaponPickerSpawner::Reflect(r);
    r.Field("radius", radius);
}

bool WeaponPickerCircleSpawner::IsWithinRange(const engine::Vec3& position) const {
    const engine::Vec3 d = position - transform()->position();
    // Compares squared lengths, height included. The edge itself is outside: with a radius of 10,
    // an offset of (6, 0, 8) gives 100 < 100, which is false.
    return glm::dot(d, d) < radius * radius;
}

WeaponPicker* WeaponPickerCircleSpawner::CreateWeaponPicker() {
    return WeaponPickerSpawner::CreateWeaponPicker(GetRandomPosition(), engine::math::kIdentity);
}

engine::Vec3 WeaponPickerCircleSpawner::GetRandomPosition() {
    const float distance = engine::Random::Range(0.f, radius);
    const engine::Vec2 inCircle = engine::Random::InsideUnitCircle();
    const engine::Vec3 local(inCircle.x * distance, 0, inCircle.y * distance);
    // The offset is in the spawner's local space, so its rotation and scale shape the disc too.
    const engine::Vec3 point = transform()->TransformPoint(local);
    engine::NavMeshHit hit;
    if (engine::NavMesh::SamplePosition(point, hit, radius)) return hit.position;
    engine::Log::Warning(gameObject()->name() + " " + PositionText(point));
    // Infinity stands for "no spot found"; callers must test for it before using the result as a
    // position.
    return engine::Vec3(engine::math::kInfinity);
}
