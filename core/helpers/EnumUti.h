#pragma once
// Role classification and the random role pools, which grow with the displayed level.
//
// Killer roles come from a bag: every role of the level's pool is drawn once before any comes
// again; an empty bag is refilled from the pool of the displayed level at that moment. Human
// roles are drawn from a weighted list built afresh on every draw.
#include <optional>
#include <vector>

#include "core/data/Role.h"

class EnumUti {
  public:
    // The role table's answers (core/data/RoleTable.h); false outside the enumeration.
    static bool IsHuman(Role role);
    static bool IsGunner(Role role);

    // Empties the killer-role bag (creating it the first time); called when a level starts.
    static void ResetKillerRole();
    static Role RandomKillerRole();
    static Role RandomHumanRole();
    // Empties the stored human-role list.
    static void ResetHumanRole();

    // The pools by displayed level, in the order draws index them.
    static std::vector<Role> KillerRolePool(int displayLevel);
    static std::vector<Role> HumanRolePool(int displayLevel);

    // What is left in the killer bag (none before the first reset).
    static const std::optional<std::vector<Role>>& KillerBag() { return randomKillerRoles; }

  private:
    static inline std::optional<std::vector<Role>> randomKillerRoles;
    static inline std::vector<Role> randomHumanRoles;
};
