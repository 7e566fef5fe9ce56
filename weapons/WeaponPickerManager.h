#pragma once
// The level's weapon pick-ups.
// For now the start-of-level spawn is counted and each single pick-up request is recorded;
// the weapon pick-up feature replaces it.
#include <optional>
#include <vector>

#include "core/data/Role.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include "weapons/WeaponUser.h"

class WeaponPickerManager : public engine::Component {
  public:
    // One pick-up asked for, as it was asked.
    struct Request {
        Role role = Role::Human;
        engine::Ref<WeaponUser> model;
        std::optional<engine::Vec3> position;
    };

    void Spawn() { ++spawnCount; }
    void SpawnWeaponPicker(Role role) { requests.push_back({role, {}, std::nullopt}); }
    void SpawnWeaponPicker(Role role, WeaponUser* model,
                           std::optional<engine::Vec3> position = std::nullopt) {
        requests.push_back({role, model, position});
    }

    int spawnCount = 0;
    std::vector<Request> requests;
};
