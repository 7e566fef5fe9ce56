/*
 * Keeps the level's stock of pick-ups within totals worked out from the role amounts. Spawn
 * computes those totals and must run first, since CanSpawn refuses everything while they are zero.
 * Each new pick-up is made and given its model before Register adds it to the overall list and its
 * role's list. When it is taken, OnPickedUp removes it from both and starts Respawn, which goes
 * through SpawnWeaponPicker again; one that goes untaken is only removed, through Forget.
 * GetSpawner reorders the spawner list as it draws, so an index into that list does not stay
 * valid.
 */
#include "weapons/WeaponPickerManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/hub/PrefabStorage.h"
#include "core/hub/Yielders.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "weapons/WeaponPicker.h"
#include "weapons/WeaponPickerSpawner.h"
#include "weapons/WeaponUser.h"

namespace {

// Also sweeps out references that have become null, so dead entries do not go on counting towards
// the totals in CanSpawn.
void Prune(std::vector<engine::Ref<WeaponPicker>>& list, const WeaponPicker* gone) {
    std::erase_if(list, [gone](const engine::Ref<WeaponPicker>& p) { return !p || p.get() == gone; });
}

}  // namespace

void WeaponPickerManager::Reflect(engine::Reflector& r) {
    r.Field("timeRespawn", timeRespawn);
    r.Field("roles", roles);
    r.Field("weaponPickerSpawners", weaponPickerSpawners);
}

void WeaponPickerManager::Awake() {
    maxWeaponSpawner = static_cast<int>(weaponPickerSpawners.size());
}

void WeaponPickerManager::Spawn() {
    if (weaponPickerSpawners.empty()) return;
    if (roles.empty()) {
        engine::Log::Error("WeaponPickerManager: ", gameObject()->name(), " offers no roles; no pick-ups");
        return;
    }
    weaponCount = 0;
    // Starts from a real entry because the loop below can only lower it; the check for empty roles
    // above makes front() valid.
    minWeaponPerRole = roles.front().amount;
    for (const CharacterProperty& entry : roles) {
        weaponCount += entry.amount;
        minWeaponPerRole = std::min(minWeaponPerRole, entry.amount);
    }
    maxWeaponPerRole = weaponCount;
    // A role gets one list even when several entries name it, and CanSpawn refuses roles that have
    // none. Amounts of 3 and 5 for two roles give a weaponCount of 8 and a minWeaponPerRole of 3.
    for (const CharacterProperty& entry : roles)
        if (!ListOf(entry.role)) roleWeaponPickers.push_back({entry.role, {}});

    // First pass: the smallest amount of every role.
    for (size_t r = 0; r < roleWeaponPickers.size(); ++r) {
        const Role role = roleWeaponPickers[r].role;
        for (int i = 0; i < minWeaponPerRole; ++i) {
            // Caught inside the loop, so one failed pick-up does not stop the others.
            try {
                SpawnWeaponPicker(role);
            } catch (const std::exception& e) {
                engine::Log::Warning(std::string(e.what()) + " (" + gameObject()->name() + ")");
            }
        }
    }
    // Second pass: the rest, each drawn out of the list of entries (never refilled).
    std::vector<Role> draw;
    for (const CharacterProperty& entry : roles)
        draw.push_back(entry.role);
    // The first pass asks for the minimum once per distinct role, hence the size of
    // roleWeaponPickers and not of `roles`. With amounts of 3 and 5 that is 8 - 3 * 2 = 2 left to
    // draw.
    const int extra = weaponCount - minWeaponPerRole * static_cast<int>(roleWeaponPickers.size());
    for (int i = 0; i < extra; ++i) {
        if (draw.empty()) {
            engine::Log::Error("WeaponPickerManager: ", gameObject()->name(), " needs ", extra,
                               " extra pick-ups but offers only ", roles.size(), " entries");
            return;
        }
        const int index = engine::Random::Range(0, static_cast<int>(draw.size()));
        const Role role = draw[static_cast<size_t>(index)];
        draw.erase(draw.begin() + index);
        try {
            SpawnWeaponPicker(role);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string(e.what()) + " (" + gameObject()->name() + ")");
        }
    }
}

// Before Spawn has run, weaponCount is 0 and no role has a list, so the answer is false.
bool WeaponPickerManager::CanSpawn(Role role) const {
    const auto* list = PickersOf(role);
    return static_cast<int>(weaponPickers.size()) < weaponCount && list &&
           static_cast<int>(list->size()) < maxWeaponPerRole;
}

WeaponPicker* WeaponPickerManager::SpawnWeaponPicker(Role role) {
    if (!CanSpawn(role)) return nullptr;
    WeaponPickerSpawner* spawner = GetSpawner();
    WeaponPicker* picker = spawner->Spawn();
    if (!picker) return nullptr;
    // SetRole can send the pick-up back to the pool, so it is followed through a reference that is
    // tested before the pick-up is registered.
    engine::Ref<WeaponPicker> made(picker);
    picker->SetRole(role);
    // A role without a model sends the pick-up back at once.
    if (!made || !made->model) return nullptr;
    Register(picker);
    return picker;
}

// With a position given, no spawner is drawn; without one, the search for a free spot can throw
// std::out_of_range just as GetSpawner does. Null means that the totals are reached, no spot was
// found or no model could be shown.
WeaponPicker* WeaponPickerManager::SpawnWeaponPicker(Role role, WeaponUser* model,
                                                     std::optional<engine::Vec3> position) {
    if (!CanSpawn(role)) return nullptr;
    if (!model && !position) return SpawnWeaponPicker(role);
    engine::Vec3 at =
        position ? *position : GetUnoccupiedRandomPosition(WeaponPickerSpawner::TemplateRadius());
    if (!WeaponPickerSpawner::Found(at)) {
        engine::Log::Warning("Cannot spawn at position " + WeaponPickerSpawner::PositionText(at));
        return nullptr;
    }
    WeaponPicker* picker = WeaponPickerSpawner::NewPicker(at, engine::math::kIdentity);
    if (!picker) return nullptr;
    engine::Ref<WeaponPicker> made(picker);
    if (model) {
        // A model in someone's hand stays there: the pick-up shows a copy of it, so the look
        // that owns the original cannot take the pick-up's model away.
        WeaponUser* shown =
            model->transform()->parent() ? engine::Instantiate(model, picker->transform()) : model;
        picker->SetWeaponUser(shown, role);
    } else {
        picker->SetRole(role);
    }
    if (!made || !made->model) return nullptr;
    Register(picker);
    return picker;
}

engine::Vec3 WeaponPickerManager::GetUnoccupiedRandomPosition(float radius) {
    WeaponPickerSpawner* spawner = GetSpawner();
    // Each search starts afresh: spots visited by earlier searches may be free by now.
    spawner->ResetSearchingUnoccupiedPosition();
    return spawner->GetUnoccupiedRandomPosition(radius);
}

engine::Vec3 WeaponPickerManager::GetRandomPosition() {
    return GetSpawner()->GetRandomPosition();
}

// Ends either with a usable spawner or with the exception, so callers do not test for null. Each
// failed draw shrinks the range by one, which bounds the search between refills.
WeaponPickerSpawner* WeaponPickerManager::GetSpawner() {
    for (;;) {
        if (maxWeaponSpawner <= 0 && TryReAddSpawner() == 0) throw std::out_of_range(NoSpawnerMessage);
        const int index = engine::Random::Range(0, maxWeaponSpawner);
        WeaponPickerSpawner* spawner = weaponPickerSpawners[static_cast<size_t>(index)].get();
        if (spawner && !spawner->CannotSpawnMore()) return spawner;
        // Shrinks first, so that maxWeaponSpawner is the index of the last spawner still in the
        // range. Drawing index 0 of A, B, C with A full lowers the range to 2 and swaps A with C,
        // giving C, B | A. Null entries are moved out the same way.
        --maxWeaponSpawner;
        MoveSpawnerIndex(index, maxWeaponSpawner);
    }
}

int WeaponPickerManager::TryReAddSpawner() {
    maxWeaponSpawner = std::max(maxWeaponSpawner, 0);
    int added = 0;
    for (int i = maxWeaponSpawner; i < static_cast<int>(weaponPickerSpawners.size()); ++i) {
        WeaponPickerSpawner* spawner = weaponPickerSpawners[static_cast<size_t>(i)].get();
        if (!spawner || spawner->CannotSpawnMore()) continue;
        // Swaps the spawner with the first one behind the range, then widens the range over it.
        // From an empty range over A (full), B, C: B swaps with A, then C swaps with A, giving B,
        // C | A and an answer of 2.
        MoveSpawnerIndex(i, maxWeaponSpawner);
        ++maxWeaponSpawner;
        ++added;
    }
    return added;
}

void WeaponPickerManager::MoveSpawnerIndex(int from, int to) {
    const int n = static_cast<int>(weaponPickerSpawners.size());
    if (from < 0 || to < 0 || from >= n || to >= n) return;
    std::swap(weaponPickerSpawners[static_cast<size_t>(from)], weaponPickerSpawners[static_cast<size_t>(to)]);
}

WeaponPickerManager::RoleList* WeaponPickerManager::ListOf(Role role) {
    for (RoleList& list : roleWeaponPickers)
        if (list.role == role) return &list;
    return nullptr;
}

const std::vector<engine::Ref<WeaponPicker>>* WeaponPickerManager::PickersOf(Role role) const {
    for (const RoleList& list : roleWeaponPickers)
        if (list.role == role) return &list.pickers;
    return nullptr;
}

// Call this only once the role is final, because the role decides which list the pick-up joins.
void WeaponPickerManager::Register(WeaponPicker* picker) {
    picker->manager = this;
    picker->OnPickedUp.AddListener(this, [this](WeaponPicker* taken) { OnPickedUp(taken); });
    weaponPickers.emplace_back(picker);
    if (RoleList* list = ListOf(picker->GetRole())) list->pickers.emplace_back(picker);
}

void WeaponPickerManager::Forget(WeaponPicker* picker) {
    Prune(weaponPickers, picker);
    for (RoleList& list : roleWeaponPickers)
        Prune(list.pickers, picker);
}

void WeaponPickerManager::OnPickedUp(WeaponPicker* picker) {
    const Role role = picker->GetRole();
    // Leaving the lists frees the place that CanSpawn will look for when the replacement is due.
    Forget(picker);
    // While the component is inactive or disabled, no replacement is scheduled.
    if (isActiveAndEnabled()) StartCoroutine(Respawn(role));
}

engine::Routine WeaponPickerManager::Respawn(Role role) {
    co_await Yielders::Get(timeRespawn);
    try {
        // The totals are checked again after the wait, so if other pick-ups have filled them
        // meanwhile, nothing is placed.
        SpawnWeaponPicker(role);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string(e.what()) + " (" + gameObject()->name() + ")");
    }
}

void WeaponPickerManager::GetAllSpawners() {
    weaponPickerSpawners.clear();
    for (WeaponPickerSpawner* spawner : gameObject()->GetComponentsInChildren<WeaponPickerSpawner>())
        weaponPickerSpawners.emplace_back(spawner);
    // The list has been rebuilt, so the drawn range is reset to cover all of it.
    maxWeaponSpawner = static_cast<int>(weaponPickerSpawners.size());
}

void WeaponPickerManager::StopSpawning() {
    // Cancels the replacements still waiting in Respawn; pick-ups already placed stay.
    StopAllCoroutines();
}
