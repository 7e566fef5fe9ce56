/*
 * Holds one constant row per role and finds a row by using the role's value as the array index,
 * with no search. That works only while the rows stand in the order of the enumeration, which is
 * checked at compile time. Find answers null for a value outside the table; Of builds on it and
 * hands out a fallback row instead, so its callers need no null test. TemplatesAt turns a row's
 * first index and count into a half-open span.
 */
#include "core/data/RoleTable.h"

#include <cstddef>

namespace {

using A = RoleAttack;
using D = RoleDataKind;
using W = RoleWeapon;

// clang-format off
constexpr std::array<RoleRow, RoleTable::RoleCount> kRows = {{
    // role          human  gunner weapon          attack     rest  random data            first count halves
    {Role::NextBot,  false, false, W::Zombie,      A::Chase,  1.f,  true,  D::ConeFOV,     1,  1, false},
    {Role::Blue,     false, false, W::Zombie,      A::Chase,  1.f,  true,  D::ConeFOV,     3,  1, false},
    {Role::Human,    true,  false, W::None,        A::Chase,  0.2f, false, D::Empty,       0,  1, false},
    {Role::Sword,    true,  false, W::Sword,       A::Chase,  0.2f, false, D::ConeFOV,     0,  1, false},
    {Role::M16,      true,  true,  W::Raycast,     A::Gun,    1.f,  false, D::Gun,         0,  1, false},
    {Role::Bat,      true,  false, W::Bat,         A::Chase,  0.2f, false, D::ConeFOV,     0,  1, false},
    {Role::Gatling,  true,  true,  W::Raycast,     A::Gun,    1.f,  false, D::Gun,         0,  1, false},
    {Role::ShotGun,  true,  true,  W::Raycast,     A::Gun,    1.f,  false, D::Gun,         0,  1, false},
    {Role::Sniper,   true,  true,  W::Raycast,     A::Gun,    1.f,  false, D::Gun,         0,  1, false},
    {Role::Pistol,   true,  true,  W::Raycast,     A::Gun,    1.f,  false, D::Gun,         0,  1, false},
    {Role::Bow,      true,  false, W::Raycast,     A::Gun,    1.f,  false, D::Gun,         0,  1, false},
    {Role::Evil,     false, false, W::ZombieRange, A::Ranged, 0.8f, true,  D::ZombieRange, 2,  1, false},
    {Role::Alphabet, false, false, W::Zombie,      A::Chase,  1.f,  true,  D::ConeFOV,     5,  6, true},
    {Role::SMG,      true,  true,  W::Raycast,     A::Gun,    1.f,  false, D::Gun,         0,  1, false},
    {Role::Green,    false, false, W::Zombie,      A::Chase,  0.2f, false, D::ConeFOV,     4,  1, false},
    {Role::Bambam,   false, false, W::Zombie,      A::Chase,  1.f,  true,  D::ConeFOV,     15, 2, false},
    {Role::Fiddle,   false, false, W::ZombieRange, A::Ranged, 0.8f, true,  D::ZombieRange, 11, 1, false},
    {Role::Jumbo,    false, false, W::Zombie,      A::Chase,  1.f,  true,  D::ConeFOV,     13, 1, false},
    {Role::Opila,    false, false, W::Zombie,      A::Chase,  1.f,  true,  D::ConeFOV,     14, 1, false},
    {Role::Fliin,    false, false, W::ZombieRange, A::Ranged, 0.8f, true,  D::ZombieRange, 12, 1, false},
    {Role::Vorn,     false, false, W::Zombie,      A::Chase,  1.f,  true,  D::ConeFOV,     17, 2, false},
    {Role::Vornbie,  false, false, W::Throw,       A::Chase,  0.2f, false, D::ZombieRange, 19, 1, false},
    {Role::Vector,   true,  true,  W::Raycast,     A::Gun,    1.f,  false, D::Gun,         0,  1, false},
    {Role::Baby,     false, false, W::None,        A::Chase,  0.2f, false, D::Empty,       20, 1, false},
    {Role::Daddy,    false, false, W::Capture,     A::Chase,  1.f,  true,  D::ConeFOV,     21, 1, false},
}};
// clang-format on

constexpr RoleRow kUnknown = {
    static_cast<Role>(-1), false, false, W::None, A::Chase, 0.2f, false, D::Empty, 0, 0, false};

// Compares each row's role with its position. A swapped row fails, and so does a forgotten one:
// the array is then filled up with a zeroed last row, whose role 0 does not match index 24.
constexpr bool RowsFollowTheRoleValues() {
    for (std::size_t i = 0; i < kRows.size(); ++i)
        if (static_cast<std::size_t>(kRows[i].role) != i) return false;
    return true;
}
static_assert(RowsFollowTheRoleValues(), "one row per role, in the order of the role values");

}  // namespace

// For Alphabet, with first 5 and count 6, level 1 gives [5, 8), level 2 gives [8, 11) and any
// other level gives [5, 11).
TemplateSpan RoleRow::TemplatesAt(int displayLevel) const {
    const int end = templateFirst + templateCount;
    if (!templateHalvesByLevel) return {templateFirst, end};
    // Integer division leaves the extra template of an odd count to the second half. A count of 1
    // would make the level 1 span empty, so a row that sets the flag needs at least two templates.
    const int middle = templateFirst + templateCount / 2;
    if (displayLevel == 1) return {templateFirst, middle};
    if (displayLevel == 2) return {middle, end};
    return {templateFirst, end};
}

const std::array<RoleRow, RoleTable::RoleCount>& RoleTable::Rows() {
    return kRows;
}

const RoleRow* RoleTable::Find(Role role) {
    // A negative value turns into a huge unsigned one, so the single upper bound check below
    // rejects both ends: 24 passes, 25 and -1 do not.
    const auto index = static_cast<std::size_t>(static_cast<int>(role));
    return index < kRows.size() ? &kRows[index] : nullptr;
}

// The fallback row carries role -1, not the value asked for. Both results refer to constants that
// live as long as the program, so the reference can be kept.
const RoleRow& RoleTable::Of(Role role) {
    const RoleRow* row = Find(role);
    return row ? *row : kUnknown;
}
