/*
 * Answers role questions from the role table and draws random roles from pools chosen by displayed
 * level. The level is read only when a list is filled: killers left in the bag from an earlier
 * level are still drawn until the bag runs out or ResetKillerRole empties it. Human draws refill
 * their list first, so they follow the level at once and may repeat.
 */
#include "core/helpers/EnumUti.h"

#include "core/data/RoleTable.h"
#include "core/helpers/DisplayedLevel.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

bool EnumUti::IsHuman(Role role) {
    return RoleTable::Of(role).human;
}

bool EnumUti::IsGunner(Role role) {
    return RoleTable::Of(role).gunner;
}

void EnumUti::ResetKillerRole() {
    // An absent bag means it was never reset, an empty one that it is due for a refill; only the
    // first makes RandomKillerRole warn.
    if (!randomKillerRoles) randomKillerRoles.emplace();
    randomKillerRoles->clear();
}

std::vector<Role> EnumUti::KillerRolePool(int d) {
    // The tests run upwards with inclusive limits, so 3 to 5 gives NextBot, while zero and
    // negative levels get the first pool. From 9 on, the full list applies.
    if (d <= 2) return {Role::Vorn, Role::Vornbie};
    if (d <= 5) return {Role::NextBot};
    if (d == 6) return {Role::Bambam, Role::Jumbo, Role::Opila, Role::Fiddle, Role::Fliin};
    if (d == 7) return {Role::Blue, Role::Green, Role::Evil};
    if (d == 8) return {Role::Alphabet};
    return {Role::Vorn,     Role::Vornbie, Role::Evil,   Role::Green, Role::Blue,  Role::NextBot,
            Role::Alphabet, Role::Fiddle,  Role::Bambam, Role::Jumbo, Role::Opila, Role::Fliin};
}

std::vector<Role> EnumUti::HumanRolePool(int d) {
    // Repeated entries are the weights: Pistol fills three of five places here, a 60% chance, and
    // two of ten in the last pool.
    if (d <= 2) return {Role::Bat, Role::Sword, Role::Pistol, Role::Pistol, Role::Pistol};
    if (d <= 4) return {Role::ShotGun, Role::Bat, Role::Sword, Role::Pistol, Role::Pistol, Role::Pistol};
    if (d <= 6)
        return {Role::ShotGun, Role::Gatling, Role::SMG,    Role::Vector, Role::M16,
                Role::Bat,     Role::Sword,   Role::Pistol, Role::Pistol};
    return {Role::ShotGun, Role::Gatling, Role::SMG,   Role::Vector, Role::M16,
            Role::Sniper,  Role::Bat,     Role::Sword, Role::Pistol, Role::Pistol};
}

Role EnumUti::RandomKillerRole() {
    if (!randomKillerRoles) {
        engine::Log::Warning("EnumUti: killer roles drawn before the bag was reset; starting a fresh bag");
        randomKillerRoles.emplace();
    }
    std::vector<Role>& bag = *randomKillerRoles;
    if (bag.empty()) bag = KillerRolePool(DisplayedLevel::Get());
    // The upper bound is exclusive, so the index stays inside the bag, which cannot be empty here
    // because each pool has at least one role.
    int index = engine::Random::Range(0, static_cast<int>(bag.size()));
    Role role = bag[static_cast<size_t>(index)];
    bag.erase(bag.begin() + index);
    return role;
}

Role EnumUti::RandomHumanRole() {
    randomHumanRoles = HumanRolePool(DisplayedLevel::Get());
    int index = engine::Random::Range(0, static_cast<int>(randomHumanRoles.size()));
    return randomHumanRoles[static_cast<size_t>(index)];
}

void EnumUti::ResetHumanRole() {
    randomHumanRoles.clear();
}
