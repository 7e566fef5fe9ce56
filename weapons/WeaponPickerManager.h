#pragma once
// The level's weapon pick-ups. Some time into the match the level manager calls Spawn, which
// places a fixed number of pick-ups per role (`roles`) over randomly drawn spawners: first
// the smallest amount of every role, then the rest drawn from the list of entries. A taken
// pick-up comes back for the same role `timeRespawn` seconds later. A bot that dies showing a
// model but holding no weapon drops its model as a pick-up (Character::Die).
//
// The spawners are drawn from the front `maxWeaponSpawner` of the list: a full spawner that
// is drawn swaps to the back of that range and the range shrinks; once it is empty, the
// spawners that are no longer full come back into it.
#include <optional>
#include <vector>

#include "core/data/CharacterProperty.h"
#include "core/data/Role.h"
#include "core/hub/ILevel.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"

class WeaponPicker;
class WeaponPickerSpawner;
class WeaponUser;

class WeaponPickerManager : public engine::Component {
  public:
    // A live pick-up list of one role.
    struct RoleList {
        Role role = Role::Human;
        std::vector<engine::Ref<WeaponPicker>> pickers;
    };

    float timeRespawn = 10;  // seconds before a taken pick-up is replaced
    std::vector<CharacterProperty> roles;
    std::vector<engine::Ref<WeaponPickerSpawner>> weaponPickerSpawners;
    // The live pick-ups.
    std::vector<engine::Ref<WeaponPicker>> weaponPickers;
    // How many spawners at the front of weaponPickerSpawners are still drawn from.
    int maxWeaponSpawner = 0;
    // The live pick-ups per role, in the order the roles first appear in `roles`.
    std::vector<RoleList> roleWeaponPickers;
    int weaponCount = 0;       // the sum of the amounts
    int minWeaponPerRole = 0;  // the smallest amount
    int maxWeaponPerRole = 0;  // equal to weaponCount

    static constexpr const char* NoSpawnerMessage = "Cannot find any spawners that can spawn!";

    void Awake() override;
    void Reflect(engine::Reflector& r) override;

    const std::vector<engine::Ref<WeaponPickerSpawner>>& WeaponPickerSpawners() const {
        return weaponPickerSpawners;
    }
    const std::vector<engine::Ref<WeaponPicker>>& WeaponPickers() const { return weaponPickers; }

    // The level's first pick-ups: the totals, then the two passes. Failures are logged per
    // pick-up (a warning in the first pass, an error in the second).
    void Spawn();
    // One pick-up of the role at a drawn spawner, within the totals. Throws std::out_of_range
    // when no spawner can spawn.
    WeaponPicker* SpawnWeaponPicker(Role role);
    // One pick-up of the role at `position` (or a free spot near a drawn spawner), showing
    // `model` (or a random model of the role). No spawner counts it.
    WeaponPicker* SpawnWeaponPicker(Role role, WeaponUser* model,
                                    std::optional<engine::Vec3> position = std::nullopt);
    // A free spot near a drawn spawner; positive infinity when there is none.
    engine::Vec3 GetUnoccupiedRandomPosition(float radius);
    engine::Vec3 GetRandomPosition();
    // Fills weaponPickerSpawners from the spawners among the children.
    void GetAllSpawners();
    void StopSpawning();

    // Fewer live pick-ups than weaponCount, and the role's list shorter than maxWeaponPerRole.
    bool CanSpawn(Role role) const;
    // Draws a spawner that is not full (see the class comment). Throws std::out_of_range with
    // NoSpawnerMessage when none is left.
    WeaponPickerSpawner* GetSpawner();
    // Brings the spawners behind the drawn range that are no longer full back into it; answers
    // how many came back.
    int TryReAddSpawner();
    // Swaps two spawners; nothing when either index is outside the list.
    void MoveSpawnerIndex(int from, int to);
    // The live pick-ups of a role (null when the role has no list).
    const std::vector<engine::Ref<WeaponPicker>>* PickersOf(Role role) const;
    // Drops a pick-up that went away untaken from the lists.
    void Forget(WeaponPicker* picker);

  private:
    RoleList* ListOf(Role role);
    void Register(WeaponPicker* picker);
    void OnPickedUp(WeaponPicker* picker);
    engine::Routine Respawn(Role role);
};
