// The characters container: the template index of each role and characters made from the
// role's template.
#include <gtest/gtest.h>

#include "core/match/CharactersContainer.h"
#include "tests/characters/CharacterWorld.h"

namespace {

class CharactersContainerTest : public chartest::CharacterWorld {};

TEST_F(CharactersContainerTest, EachRoleHasItsTemplateIndex) {
    CharactersContainer container;
    // These roles always map to one index, so a single call each is enough. The first eleven rows
    // all share index 0.
    const std::pair<Role, int> fixed[] = {
        {Role::Human, 0},   {Role::Sword, 0},   {Role::M16, 0},    {Role::Bat, 0},    {Role::Gatling, 0},
        {Role::ShotGun, 0}, {Role::Sniper, 0},  {Role::Pistol, 0}, {Role::Bow, 0},    {Role::SMG, 0},
        {Role::Vector, 0},  {Role::NextBot, 1}, {Role::Evil, 2},   {Role::Blue, 3},   {Role::Green, 4},
        {Role::Fiddle, 11}, {Role::Fliin, 12},  {Role::Jumbo, 13}, {Role::Opila, 14}, {Role::Vornbie, 19},
        {Role::Baby, 20},   {Role::Daddy, 21},
    };
    for (auto [role, index] : fixed) {
        // No template has index -1, so a GetPrefab that leaves its output untouched fails the
        // comparison.
        int got = -1;
        container.GetPrefab(role, got);
        EXPECT_EQ(got, index) << static_cast<int>(role);
    }
    struct Drawn {
        Role role;
        int displayLevel;
        int min;
        int max;
    };
    // Roles whose index is drawn from a range, with both bounds inclusive. For Alphabet the
    // displayed level picks the range: 5 to 7 at level 1, 8 to 10 at level 2, and the whole 5 to
    // 10 at level 7.
    const Drawn drawn[] = {{Role::Alphabet, 1, 5, 7},
                           {Role::Alphabet, 2, 8, 10},
                           {Role::Alphabet, 7, 5, 10},
                           {Role::Bambam, 3, 15, 16},
                           {Role::Vorn, 3, 17, 18}};
    for (const Drawn& d : drawn) {
        gm->DataLevel.displayLevel = d.displayLevel;
        std::set<int> seen;
        // Enough draws to see the whole range: with six equally likely values, the chance of
        // missing a given one is (5/6)^200, about 1e-16.
        for (int i = 0; i < 200; ++i) {
            int got = -1;
            container.GetPrefab(d.role, got);
            seen.insert(got);
        }
        EXPECT_EQ(*seen.begin(), d.min) << static_cast<int>(d.role) << " at level " << d.displayLevel;
        EXPECT_EQ(*seen.rbegin(), d.max) << static_cast<int>(d.role) << " at level " << d.displayLevel;
        // The set is sorted and holds distinct integers, so the right ends plus this count leave
        // no gaps: 5 to 7 must give exactly 3 values.
        EXPECT_EQ(seen.size(), static_cast<size_t>(d.max - d.min + 1));
    }
    int index = 0;
    try {
        container.GetPrefab(static_cast<Role>(99), index);
        // Reached only if the call returns normally. An exception of another type is not caught
        // below and fails the test too.
        ADD_FAILURE() << "no error for a role outside the enumeration";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "role");
    }
}

TEST_F(CharactersContainerTest, CharactersComeFromTheRolesTemplateAndTheTableCanLackOne) {
    std::vector<engine::GameObject*> templates;
    // The push order is the index, so this fills 0 and 1 and leaves index 3, which Blue needs,
    // without an entry.
    for (int i = 0; i < 2; ++i) {
        auto* t = engine::GameObject::Create("Template" + std::to_string(i));
        t->SetActive(false);
        t->AddComponent<Health>();
        t->AddComponent<Character>();
        gm->characterPrefabs.push_back(t);
        templates.push_back(t);
    }
    CharactersContainer container(templates[0]);
    ASSERT_NE(container.Player(), nullptr);
    EXPECT_TRUE(container.Player()->IsPlayer());
    EXPECT_FALSE(container.Player()->gameObject()->activeSelf()) << "the preview is kept off";
    // The overload without a role hands back the preview itself, while the one taking a role makes
    // a new character.
    EXPECT_EQ(container.GetCharacter(true), container.Player());

    Character* nextBot = container.GetCharacter(Role::NextBot, false);
    EXPECT_EQ(nextBot->prefabIndex, 1);
    // The template was switched off above, so the character made from it has to be switched on.
    EXPECT_TRUE(nextBot->gameObject()->activeSelf());
    EXPECT_EQ(nextBot->transform()->parent(), nullptr);
    EXPECT_FALSE(nextBot->IsPlayer());
    Character* player = container.GetCharacter(Role::M16, true);
    EXPECT_TRUE(player->IsPlayer());
    EXPECT_NE(player, container.Player()) << "the playing character is a separate one";

    // Template 3 is missing: a stand-in with the parts of a template, logged.
    Character* blue = container.GetCharacter(Role::Blue, false);
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->prefabIndex, 3);
    EXPECT_EQ(blue->GetRole(), Role::Blue);
    EXPECT_NE(blue->Health(), nullptr);
    EXPECT_NE(blue->CharacterWeaponManager(), nullptr);
}

}  // namespace
