/*
 * Spawns weapon pick-ups up to a limit and finds each a spot clear of blocking colliders. Spawn
 * counts the attempt and calls the subclass's CreateWeaponPicker, which can come back with a start
 * position to the overload here; that one clears the visited sets, searches recursively and copies
 * the template. Positive infinity stands for "no position" along the whole path.
 */
#include "weapons/WeaponPickerSpawner.h"

#include <cmath>
#include <cstdio>

#include "core/hub/ILevel.h"
#include "core/hub/PrefabStorage.h"
#include "engine/base/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "weapons/WeaponPicker.h"

void WeaponPickerSpawner::Reflect(engine::Reflector& r) {
    r.Field("maxAmount", maxAmount);
    r.Field("spawnedAmount", spawnedAmount);
}

std::string WeaponPickerSpawner::PositionText(const engine::Vec3& v) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buffer;
}

bool WeaponPickerSpawner::Found(const engine::Vec3& position) {
    // One non-finite coordinate is enough to reject the position, so NaN fails as well as the
    // infinity marker.
    return std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z);
}

float WeaponPickerSpawner::TemplateRadius() {
    PrefabStorage* storage = PrefabStorage::Instance();
    engine::GameObject* prefab = storage ? storage->WeaponPicker.get() : nullptr;
    WeaponPicker* picker = prefab ? prefab->GetComponent<WeaponPicker>() : nullptr;
    return picker ? picker->radius : 1.f;
}

WeaponPicker* WeaponPickerSpawner::NewPicker(const engine::Vec3& position, const engine::Quat& rotation) {
    PrefabStorage* storage = PrefabStorage::Instance();
    engine::GameObject* prefab = storage ? storage->WeaponPicker.get() : nullptr;
    if (!prefab || !prefab->GetComponent<WeaponPicker>()) {
        engine::Log::Error("WeaponPickerSpawner: the template store has no WeaponPicker template");
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(prefab, position, rotation);
    if (!copy) return nullptr;
    // A template kept switched off in a scene gives live copies all the same.
    if (!copy->activeSelf()) copy->SetActive(true);
    // The pick-up belongs to the level: it goes when the level goes.
    if (ILevel* level = ILevel::Instance())
        if (engine::Scene* scene = level->LevelComponent()->gameObject()->scene())
            engine::SceneManager::MoveGameObjectToScene(copy, scene);
    return copy->GetComponent<WeaponPicker>();
}

WeaponPicker* WeaponPickerSpawner::Spawn() {
    if (CannotSpawnMore()) return nullptr;
    // Counted before the attempt: with maxAmount 10, ten attempts without a pick-up fill the
    // spawner until Reset.
    ++spawnedAmount;
    WeaponPicker* picker = CreateWeaponPicker();
    if (!picker) return nullptr;
    // Added only for a pick-up that exists, so a failed attempt has nothing that gives its place
    // back.
    picker->OnPickedUp.AddListener(this, [this](WeaponPicker*) { --spawnedAmount; });
    return picker;
}

WeaponPicker* WeaponPickerSpawner::CreateWeaponPicker(const engine::Vec3& position,
                                                      const engine::Quat& rotation) {
    if (!Found(position)) return nullptr;
    // Without clearing, colliders and points visited by an earlier search would be skipped and
    // this one could fail beside free ground.
    ResetSearchingUnoccupiedPosition();
    engine::Vec3 spot;
    if (!GetUnoccupiedPosition(position, TemplateRadius(), spot)) {
        engine::Log::Warning("Cannot spawn at position " + PositionText(position));
        return nullptr;
    }
    return NewPicker(spot, rotation);
}

bool WeaponPickerSpawner::GetUnoccupiedPosition(const engine::Vec3& position, float radius,
                                                engine::Vec3& unoccupiedPosition) {
    // The buffer holds three entries, so at most three blocking colliders are reported for a
    // position.
    const int count = engine::Physics::OverlapSphereNonAlloc(position, radius, colliders, OccupiedMask);
    if (count == 0) {
        unoccupiedPosition = position;
        return true;
    }
    // The buffer is shared with the deeper searches: entry i is read anew after each of them.
    for (int i = 0; i < count; ++i) {
        const engine::Collider* blocking = colliders[static_cast<size_t>(i)];
        // Each collider is expanded once per search, which keeps the recursion from circling
        // between the same obstacles.
        if (!blocking || !checkedColliders.insert(blocking).second) continue;
        // Bounds of 1 × 2 × 2 have length 3, so the step is 3.6; a diagonal neighbour is 3.6 away
        // on both x and z.
        const float step = glm::length(blocking->bounds().size()) * StepFactor;
        for (size_t k = 0; k < horizontals.size(); ++k) {
            const engine::Vec3 q = position + engine::Vec3(static_cast<float>(horizontals[k]) * step, 0,
                                                           static_cast<float>(verticals[k]) * step);
            if (!checkedPositions.insert({q.x, q.y, q.z}).second) continue;
            if (!IsWithinRange(q)) continue;
            engine::NavMeshHit hit;
            // The mesh only has to lie within 1 unit of q. The hit itself is not used: the search
            // goes on from q.
            if (!engine::NavMesh::SamplePosition(q, hit, 1)) continue;
            if (GetUnoccupiedPosition(q, radius, unoccupiedPosition)) return true;
        }
    }
    // A deeper search that fails writes infinity here too; a later success overwrites it.
    unoccupiedPosition = engine::Vec3(engine::math::kInfinity);
    return false;
}

engine::Vec3 WeaponPickerSpawner::GetUnoccupiedRandomPosition(float radius) {
    const engine::Vec3 start = GetRandomPosition();
    if (!Found(start)) return start;
    engine::Vec3 spot;
    // The result can be ignored because a failed search leaves infinity in spot.
    GetUnoccupiedPosition(start, radius, spot);
    return spot;
}

void WeaponPickerSpawner::ResetSearchingUnoccupiedPosition() {
    checkedColliders.clear();
    checkedPositions.clear();
}
