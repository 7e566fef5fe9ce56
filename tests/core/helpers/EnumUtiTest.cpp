/*
 * Checks the role helpers: which roles count as human or gunner, and how roles are drawn for the
 * displayed level. Killer roles come from a shared bag that is filled from the level's pool,
 * emptied one role at a time and refilled when a draw finds it empty. Human roles are drawn
 * independently by weight. The bag, the level provider and the random source are global state, so
 * the fixture and the tests set them before drawing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "core/helpers/DisplayedLevel.h"
#include "core/helpers/EnumUti.h"
#include "engine/base/Random.h"
#include "tests/support/RandomSources.h"
#include "tests/support/WorldTest.h"

namespace {

// One row of the role table; the same role is put through both questions so that the two answers
// are checked side by side.
struct Classification {
    Role role;
    bool human;
    bool gunner;
};

class RoleClassification : public ::testing::TestWithParam<Classification> {};

TEST_P(RoleClassification, HumanAndGunnerFollowTheRoleTable) {
    const Classification& c = GetParam();
    // The role is printed as a number, which also works for the values that have no enumerator.
    EXPECT_EQ(EnumUti::IsHuman(c.role), c.human) << static_cast<int>(c.role);
    EXPECT_EQ(EnumUti::IsGunner(c.role), c.gunner) << static_cast<int>(c.role);
}

// In this table each gunner is also human, but not the other way round: Human, Sword, Bat and Bow
// are human without being gunners. A new role needs a row here, since nothing in the test derives
// the list from the enumeration.
INSTANTIATE_TEST_SUITE_P(
    AllRoles, RoleClassification,
    ::testing::Values(Classification{Role::NextBot, false, false}, Classification{Role::Blue, false, false},
                      Classification{Role::Human, true, false}, Classification{Role::Sword, true, false},
                      Classification{Role::M16, true, true}, Classification{Role::Bat, true, false},
                      Classification{Role::Gatling, true, true}, Classification{Role::ShotGun, true, true},
                      Classification{Role::Sniper, true, true}, Classification{Role::Pistol, true, true},
                      Classification{Role::Bow, true, false}, Classification{Role::Evil, false, false},
                      Classification{Role::Alphabet, false, false}, Classification{Role::SMG, true, true},
                      Classification{Role::Green, false, false}, Classification{Role::Bambam, false, false},
                      Classification{Role::Fiddle, false, false}, Classification{Role::Jumbo, false, false},
                      Classification{Role::Opila, false, false}, Classification{Role::Fliin, false, false},
                      Classification{Role::Vorn, false, false}, Classification{Role::Vornbie, false, false},
                      Classification{Role::Vector, true, true}, Classification{Role::Baby, false, false},
                      Classification{Role::Daddy, false, false},
                      // Values outside the enumeration are neither.
                      Classification{static_cast<Role>(25), false, false},
                      Classification{static_cast<Role>(-1), false, false}));

class RolePools : public testsupport::WorldTest {
  protected:
    // Set in the constructor so that the value is in place before SetUp runs.
    RolePools() { seed = 99; }
    void SetUp() override {
        WorldTest::SetUp();
        // The bag is static and outlives a test, so roles left over from an earlier test would
        // otherwise be drawn first.
        EnumUti::ResetKillerRole();
        // The provider is static too; it is cleared at teardown so that a level set here does not
        // leak into later tests.
        AtTearDown([] { DisplayedLevel::SetProvider(nullptr); });
    }
    void SetLevel(int level) {
        // The level is captured by value because the provider is called long after this function
        // has returned.
        DisplayedLevel::SetProvider([level] { return level; });
    }
};

TEST_F(RolePools, SingleRoleBagsRefillOnEveryDraw) {
    struct Case {
        int level;
        Role only;
    };
    for (Case c :
         {Case{3, Role::NextBot}, Case{4, Role::NextBot}, Case{5, Role::NextBot}, Case{8, Role::Alphabet}}) {
        SetLevel(c.level);
        EnumUti::ResetKillerRole();
        // A pool of one role is empty after each draw, so the second, third and fourth draws each
        // depend on a refill.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(EnumUti::RandomKillerRole(), c.only) << "level " << c.level;
    }
}

TEST_F(RolePools, EveryKillerOfTheLevelPoolComesOnceBeforeAnyComesAgain) {
    struct Case {
        int level;
        // A multiset compares counts as well as members, so a role drawn twice in place of another
        // fails even though the number of draws is right.
        std::multiset<Role> pool;
    };
    // Levels 9 and 40 share one pool of twelve, which shows that the last pool goes on applying to
    // higher levels.
    std::vector<Case> cases = {
        {1, {Role::Vorn, Role::Vornbie}},
        {2, {Role::Vorn, Role::Vornbie}},
        {6, {Role::Bambam, Role::Jumbo, Role::Opila, Role::Fiddle, Role::Fliin}},
        {7, {Role::Blue, Role::Green, Role::Evil}},
        {9,
         {Role::Vorn, Role::Vornbie, Role::Evil, Role::Green, Role::Blue, Role::NextBot, Role::Alphabet,
          Role::Fiddle, Role::Bambam, Role::Jumbo, Role::Opila, Role::Fliin}},
        {40,
         {Role::Vorn, Role::Vornbie, Role::Evil, Role::Green, Role::Blue, Role::NextBot, Role::Alphabet,
          Role::Fiddle, Role::Bambam, Role::Jumbo, Role::Opila, Role::Fliin}},
    };
    for (const Case& c : cases) {
        SetLevel(c.level);
        EnumUti::ResetKillerRole();
        std::multiset<Role> drawn;
        for (size_t i = 0; i < c.pool.size(); ++i)
            drawn.insert(EnumUti::RandomKillerRole());
        EXPECT_EQ(drawn, c.pool) << "level " << c.level;
        // The bag stays empty after its last role is taken; the refill belongs to the next draw.
        // For level 6, five draws leave it empty, and the sixth fills it with five and takes one,
        // leaving four.
        EXPECT_TRUE(EnumUti::KillerBag()->empty());
        // The next draw starts a fresh bag.
        Role next = EnumUti::RandomKillerRole();
        EXPECT_TRUE(c.pool.count(next));
        EXPECT_EQ(EnumUti::KillerBag()->size(), c.pool.size() - 1);
    }
}

TEST_F(RolePools, AnEmptiedBagRefillsFromTheDisplayedLevelAtThatMoment) {
    // The level 1 pool holds two roles, so two draws empty it and the third must read the level
    // again. It finds 8, whose pool is Alphabet alone.
    SetLevel(1);
    EnumUti::RandomKillerRole();
    EnumUti::RandomKillerRole();
    SetLevel(8);
    EXPECT_EQ(EnumUti::RandomKillerRole(), Role::Alphabet);
    // A reset drops what is left, so the next level draws from its own pool at once.
    SetLevel(6);
    // This takes one of five roles and leaves four behind. Without the reset below, the next draw
    // would come from those four and not from level 3.
    EnumUti::RandomKillerRole();
    SetLevel(3);
    EnumUti::ResetKillerRole();
    EXPECT_EQ(EnumUti::RandomKillerRole(), Role::NextBot);
}

TEST_F(RolePools, HumanRolesAreDrawnWithTheLevelsWeights) {
    struct Case {
        int level;
        std::map<Role, int> weights;
    };
    // The levels come in pairs around each change: 0 and 2, 3 and 4, 5 and 6, 7 and 30. Pistol
    // starts with 3 chances in 5, and by level 7 it has 2 in 10, as other weapons join and its own
    // weight drops.
    std::vector<Case> cases = {
        {0, {{Role::Bat, 1}, {Role::Sword, 1}, {Role::Pistol, 3}}},
        {2, {{Role::Bat, 1}, {Role::Sword, 1}, {Role::Pistol, 3}}},
        {3, {{Role::ShotGun, 1}, {Role::Bat, 1}, {Role::Sword, 1}, {Role::Pistol, 3}}},
        {4, {{Role::ShotGun, 1}, {Role::Bat, 1}, {Role::Sword, 1}, {Role::Pistol, 3}}},
        {5,
         {{Role::ShotGun, 1},
          {Role::Gatling, 1},
          {Role::SMG, 1},
          {Role::Vector, 1},
          {Role::M16, 1},
          {Role::Bat, 1},
          {Role::Sword, 1},
          {Role::Pistol, 2}}},
        {6,
         {{Role::ShotGun, 1},
          {Role::Gatling, 1},
          {Role::SMG, 1},
          {Role::Vector, 1},
          {Role::M16, 1},
          {Role::Bat, 1},
          {Role::Sword, 1},
          {Role::Pistol, 2}}},
        {7,
         {{Role::ShotGun, 1},
          {Role::Gatling, 1},
          {Role::SMG, 1},
          {Role::Vector, 1},
          {Role::M16, 1},
          {Role::Sniper, 1},
          {Role::Bat, 1},
          {Role::Sword, 1},
          {Role::Pistol, 2}}},
        {30,
         {{Role::ShotGun, 1},
          {Role::Gatling, 1},
          {Role::SMG, 1},
          {Role::Vector, 1},
          {Role::M16, 1},
          {Role::Sniper, 1},
          {Role::Bat, 1},
          {Role::Sword, 1},
          {Role::Pistol, 2}}},
    };
    for (const Case& c : cases) {
        SetLevel(c.level);
        // The sum of the weights is the number of equally likely indices, for example 1 + 1 + 3 =
        // 5 at level 0.
        int total = 0;
        for (auto& [role, w] : c.weights)
            total += w;
        // A source that draws every index once in turn: each role comes as often as its weight.
        engine::Random::SetSource(std::make_unique<testsupport::CountingSource>());
        std::map<Role, int> drawn;
        // One full turn of the counting source makes the tally exact, so the weights can be
        // compared for equality without any statistical margin.
        for (int i = 0; i < total; ++i)
            ++drawn[EnumUti::RandomHumanRole()];
        EXPECT_EQ(drawn, c.weights) << "level " << c.level;
    }
}

}  // namespace
