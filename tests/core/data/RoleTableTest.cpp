/*
 * Describes each role a second time, as groups of roles per answer, and compares that with the
 * rows of the role table, so a changed row needs a matching change here. The constants hold the
 * expected answers, two helpers look up the group a role belongs to, and the tests walk through
 * the rows, the level-dependent templates and the values outside the enum.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/data/RoleTable.h"

namespace {

// The answers are written the way the game used to give them: role lists per answer, with
// what a role left out of every list got.
const std::set<Role> kHumans = {Role::Human,   Role::Sword,   Role::M16,    Role::Bat,
                                Role::Gatling, Role::ShotGun, Role::Sniper, Role::Pistol,
                                Role::Bow,     Role::SMG,     Role::Vector};
// A part of the humans above. Bow is left out although it shares the Raycast weapon and the Gun
// attack, so gunner cannot be derived from either of them.
const std::set<Role> kGunners = {Role::M16,    Role::Gatling, Role::ShotGun, Role::Sniper,
                                 Role::Pistol, Role::SMG,     Role::Vector};

// The groups must cover all 25 roles without overlap; KeyHolding reports a role found in none or
// in two of them.
const std::map<RoleWeapon, std::set<Role>> kWeapons = {
    {RoleWeapon::None, {Role::Human, Role::Baby}},
    {RoleWeapon::Sword, {Role::Sword}},
    {RoleWeapon::Bat, {Role::Bat}},
    {RoleWeapon::Raycast,
     {Role::M16, Role::Gatling, Role::ShotGun, Role::Sniper, Role::Pistol, Role::Bow, Role::SMG,
      Role::Vector}},
    {RoleWeapon::ZombieRange, {Role::Evil, Role::Fiddle, Role::Fliin}},
    {RoleWeapon::Throw, {Role::Vornbie}},
    {RoleWeapon::Capture, {Role::Daddy}},
    {RoleWeapon::Zombie,
     {Role::NextBot, Role::Blue, Role::Alphabet, Role::Green, Role::Bambam, Role::Jumbo, Role::Opila,
      Role::Vorn}},
};

// Roles that share the same bot behaviour: how they attack, their rest time, and whether that rest
// is random.
struct BotSet {
    RoleAttack attack;
    float rest;
    bool random;
    std::set<Role> roles;
};
// Not every role is listed. Human, Sword, Bat, Baby, Green and Vornbie get kOtherBots, so Green
// chases with a rest of 0.2 although its weapon group mates rest for 1.
const std::vector<BotSet> kBotSets = {
    {RoleAttack::Chase,
     1.f,
     true,
     {Role::NextBot, Role::Blue, Role::Alphabet, Role::Bambam, Role::Jumbo, Role::Opila, Role::Vorn,
      Role::Daddy}},
    {RoleAttack::Gun,
     1.f,
     false,
     {Role::M16, Role::Gatling, Role::ShotGun, Role::Sniper, Role::Pistol, Role::Bow, Role::SMG,
      Role::Vector}},
    {RoleAttack::Ranged, 0.8f, true, {Role::Evil, Role::Fiddle, Role::Fliin}},
};
// The empty role set is never searched. The same values are also expected for numbers outside the
// enum.
const BotSet kOtherBots = {RoleAttack::Chase, 0.2f, false, {}};

// What the content's role data assets are, by role.
const std::map<RoleDataKind, std::set<Role>> kDataKinds = {
    {RoleDataKind::Empty, {Role::Human, Role::Baby}},
    {RoleDataKind::Gun,
     {Role::M16, Role::Gatling, Role::ShotGun, Role::Sniper, Role::Pistol, Role::Bow, Role::SMG,
      Role::Vector}},
    {RoleDataKind::ZombieRange, {Role::Evil, Role::Fiddle, Role::Fliin, Role::Vornbie}},
    {RoleDataKind::ConeFOV,
     {Role::Sword, Role::Bat, Role::NextBot, Role::Blue, Role::Alphabet, Role::Green, Role::Bambam,
      Role::Jumbo, Role::Opila, Role::Vorn, Role::Daddy}},
};

// Template indexes drawn from [first, end); every human role has the human figure, 0.
struct Templates {
    int first;
    int end;
};
// The spans follow one another without gaps from 1 to 21, after the human figure at 0. Alphabet's
// {5, 11} means indexes 5 to 10, so one more template there would shift all the spans behind it.
const std::map<Role, Templates> kMonsterTemplates = {
    {Role::NextBot, {1, 2}},   {Role::Evil, {2, 3}},     {Role::Blue, {3, 4}},    {Role::Green, {4, 5}},
    {Role::Alphabet, {5, 11}}, {Role::Fiddle, {11, 12}}, {Role::Fliin, {12, 13}}, {Role::Jumbo, {13, 14}},
    {Role::Opila, {14, 15}},   {Role::Bambam, {15, 17}}, {Role::Vorn, {17, 19}},  {Role::Vornbie, {19, 20}},
    {Role::Baby, {20, 21}},    {Role::Daddy, {21, 22}},
};

// Indexed by the role's numeric value, so the order must match the enum. The names serve just to
// label failures.
const char* const kNames[] = {"NextBot", "Blue",   "Human",  "Sword", "M16",   "Bat",      "Gatling",
                              "ShotGun", "Sniper", "Pistol", "Bow",   "Evil",  "Alphabet", "SMG",
                              "Green",   "Bambam", "Fiddle", "Jumbo", "Opila", "Fliin",    "Vorn",
                              "Vornbie", "Vector", "Baby",   "Daddy"};

// Looks through all groups instead of stopping at the first match, which is how a role listed
// twice is noticed.
template <class K>
K KeyHolding(const std::map<K, std::set<Role>>& groups, Role role) {
    K found{};
    int hits = 0;
    for (const auto& [key, roles] : groups)
        if (roles.count(role)) {
            found = key;
            ++hits;
        }
    // EXPECT is used because a gtest ASSERT needs a function returning void. After a miss the
    // caller gets the value-initialized key, with the failure already recorded.
    EXPECT_EQ(hits, 1) << "role " << static_cast<int>(role) << " in " << hits << " groups";
    return found;
}

// Here a role without a set is no error, unlike in KeyHolding. The reference stays valid because
// it points to a namespace constant.
const BotSet& BotSetOf(Role role) {
    for (const BotSet& set : kBotSets)
        if (set.roles.count(role)) return set;
    return kOtherBots;
}

TEST(RoleTable, EveryRowGivesTheAnswersTheRoleHad) {
    ASSERT_EQ(RoleTable::Rows().size(), 25u);
    for (int value = 0; value < RoleTable::RoleCount; ++value) {
        const Role role = static_cast<Role>(value);
        SCOPED_TRACE(kNames[value]);
        const RoleRow* row = RoleTable::Find(role);
        // This has to stop the test on null, as the lines below read through the pointer.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row, &RoleTable::Of(role));
        // Addresses are compared, not contents: Find and Of must return the very row stored at the
        // role's numeric position, so the rows have to stay in enum order.
        EXPECT_EQ(row, &RoleTable::Rows()[static_cast<size_t>(value)]);
        EXPECT_EQ(row->role, role);
        EXPECT_EQ(row->human, kHumans.count(role) == 1);
        EXPECT_EQ(row->gunner, kGunners.count(role) == 1);
        EXPECT_EQ(row->weapon, KeyHolding(kWeapons, role));
        EXPECT_EQ(row->data, KeyHolding(kDataKinds, role));
        const BotSet& bots = BotSetOf(role);
        EXPECT_EQ(row->attack, bots.attack);
        EXPECT_FLOAT_EQ(row->restTime, bots.rest);
        EXPECT_EQ(row->randomRest, bots.random);
        // Away from the first two levels a role draws from all of its templates.
        const auto monster = kMonsterTemplates.find(role);
        const Templates want = row->human ? Templates{0, 1} : monster->second;
        ASSERT_TRUE(row->human || monster != kMonsterTemplates.end());
        const TemplateSpan got = row->TemplatesAt(3);
        EXPECT_EQ(got.first, want.first);
        EXPECT_EQ(got.end, want.end);
    }
}

// Alphabet's six templates are split between the first two levels: 5 to 7 at level 1, 8 to 10 at
// level 2. Other levels, 0 included, draw from all six. Bambam and Vorn also have several
// templates but ignore the level.
TEST(RoleTable, OnlyTheAlphabetsTemplatesFollowTheDisplayedLevel) {
    struct Case {
        Role role;
        int displayLevel;
        int first;
        int end;
    };
    const Case cases[] = {
        {Role::Alphabet, 1, 5, 8},  {Role::Alphabet, 2, 8, 11}, {Role::Alphabet, 3, 5, 11},
        {Role::Alphabet, 9, 5, 11}, {Role::Alphabet, 0, 5, 11}, {Role::Bambam, 1, 15, 17},
        {Role::Bambam, 2, 15, 17},  {Role::Vorn, 1, 17, 19},    {Role::Vorn, 2, 17, 19},
        {Role::NextBot, 1, 1, 2},   {Role::Pistol, 2, 0, 1},
    };
    for (const Case& c : cases) {
        const TemplateSpan span = RoleTable::Of(c.role).TemplatesAt(c.displayLevel);
        EXPECT_EQ(span.first, c.first) << static_cast<int>(c.role) << " at level " << c.displayLevel;
        EXPECT_EQ(span.end, c.end) << static_cast<int>(c.role) << " at level " << c.displayLevel;
    }
}

TEST(RoleTable, AValueOutsideTheRolesIsAnUnarmedChasingKillerWithNoTemplate) {
    // One below the first role, one past the last, which is 24, and one far off, so both ends of
    // the range check are tested.
    for (int value : {-1, 25, 99}) {
        const Role role = static_cast<Role>(value);
        SCOPED_TRACE(value);
        // The two lookups differ here: Find answers null, while Of still returns a row that can be
        // read.
        EXPECT_EQ(RoleTable::Find(role), nullptr);
        const RoleRow& row = RoleTable::Of(role);
        EXPECT_FALSE(row.human);
        EXPECT_FALSE(row.gunner);
        EXPECT_EQ(row.weapon, RoleWeapon::None);
        EXPECT_EQ(row.attack, kOtherBots.attack);
        EXPECT_FLOAT_EQ(row.restTime, kOtherBots.rest);
        EXPECT_EQ(row.randomRest, kOtherBots.random);
        const TemplateSpan span = row.TemplatesAt(3);
        // Just the width is checked, so where the empty span starts is left open.
        EXPECT_EQ(span.end - span.first, 0);
    }
}

}  // namespace
