#pragma once
// A bag of roles for the role offers: a draw takes a role at an index chosen uniformly with
// the engine's integer random and removes it; empty bags are refilled by their owners.
#include <algorithm>
#include <optional>
#include <vector>

#include "core/data/Role.h"
#include "engine/base/Random.h"

namespace RoleBag {

using Bag = std::optional<std::vector<Role>>;

inline Role Draw(std::vector<Role>& bag) {
    const int at = engine::Random::Range(0, static_cast<int>(bag.size()));
    const Role role = bag[static_cast<size_t>(at)];
    bag.erase(bag.begin() + at);
    return role;
}

inline void RefillIfEmpty(std::vector<Role>& bag, const std::vector<Role>& roles) {
    if (bag.empty()) bag = roles;
}

inline void Remove(std::vector<Role>& bag, Role role) {
    std::erase(bag, role);
}

}  // namespace RoleBag
