/*
 * Checks which characters each game rule treats as allies. A rule sees a character only through
 * ICharacter, so a small stand-alone implementation with a role and a player flag is enough, and
 * no scene is built. The tables list pairs with the expected answer, and each pair is asked in
 * both orders because being allies must not depend on who asks.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/rules/RulesBattleRoyale.h"
#include "core/rules/RulesDaddyBaby.h"
#include "core/rules/RulesDoom.h"
#include "core/rules/RulesManager.h"

namespace {

// The player flag defaults to false, so a table entry with only a role, such as {Role::Sword}, is
// a bot.
struct Character : ICharacter {
    Character(Role r, bool p = false) : role(r), player(p) {}
    Role role;
    bool player;
    Role GetRole() const override { return role; }
    bool IsPlayer() const override { return player; }
};

struct AllyCase {
    const char* what;
    Character a;
    Character b;
    bool ally;
};

// The text of the row is added to a failure, since all rows of a table fail on the same two lines.
void ExpectBothOrders(const RulesManager& rule, const AllyCase& c) {
    EXPECT_EQ(rule.IsAlly(&c.a, &c.b), c.ally) << c.what;
    EXPECT_EQ(rule.IsAlly(&c.b, &c.a), c.ally) << c.what << " (reversed)";
}

// Two different bots are not the only case that matters: a character compared with itself gets no
// special treatment either.
TEST(RulesManagerTest, BaseRuleMakesNobodyAnAllyNotEvenOneself) {
    RulesManager rule;
    Character bot(Role::NextBot);
    Character player(Role::Human, true);
    EXPECT_FALSE(rule.IsAlly(&bot, &bot));
    EXPECT_FALSE(rule.IsAlly(&player, &player));
    EXPECT_FALSE(rule.IsAlly(&bot, &player));
}

// Only the player flags count: equal flags make allies, different ones do not. The third row gives
// both sides the role Pistol to show that a shared role does not join a bot to the player.
TEST(RulesManagerTest, BattleRoyaleAlliesEveryBotAndLeavesThePlayerAlone) {
    RulesBattleRoyale rule;
    const AllyCase cases[] = {
        {"player with player", {Role::Human, true}, {Role::Human, true}, true},
        {"bot with player", {Role::NextBot}, {Role::Pistol, true}, false},
        {"human bot with player of the same role", {Role::Pistol}, {Role::Pistol, true}, false},
        {"two bots", {Role::NextBot}, {Role::Sword}, true},
        {"two monster bots", {Role::Daddy}, {Role::Baby}, true},
    };
    for (const AllyCase& c : cases)
        ExpectBothOrders(rule, c);
}

// Here only the kind of role counts. The player flag is set in some rows to show that it changes
// nothing: a NextBot player is still allied with a Vornbie bot.
TEST(RulesManagerTest, DoomSetsHumansAgainstNonHumans) {
    RulesDoom rule;
    const AllyCase cases[] = {
        {"two humans", {Role::Sword}, {Role::SMG, true}, true},
        {"two monsters", {Role::NextBot, true}, {Role::Vornbie}, true},
        {"human and monster", {Role::Human}, {Role::Blue}, false},
        {"bow and monster", {Role::Bow}, {Role::Evil}, false},
        {"baby counts as non-human", {Role::Baby}, {Role::Jumbo}, true},
        {"daddy and pistol", {Role::Daddy}, {Role::Pistol}, false},
    };
    for (const AllyCase& c : cases)
        ExpectBothOrders(rule, c);
}

// The one hostile pair is a Daddy with a Baby. Two of the same role are allies, so the rule has to
// look at both sides and not just for the presence of either role.
TEST(RulesManagerTest, DaddyBabyAlliesEverybodyExceptDaddyAndBaby) {
    RulesDaddyBaby rule;
    const AllyCase cases[] = {
        {"daddy and baby", {Role::Daddy}, {Role::Baby, true}, false},
        {"daddy and human", {Role::Daddy}, {Role::Human, true}, true},
        {"two babies", {Role::Baby}, {Role::Baby}, true},
        {"two daddies", {Role::Daddy}, {Role::Daddy}, true},
        {"monster and human", {Role::NextBot}, {Role::Pistol}, true},
    };
    for (const AllyCase& c : cases)
        ExpectBothOrders(rule, c);
}

// Null has to be ruled out before roles or flags are compared. Two nulls are no allies either,
// even under the rules that ally nearly everybody.
TEST(RulesManagerTest, AMissingCharacterIsNobodysAlly) {
    Character bot(Role::NextBot);
    std::unique_ptr<RulesManager> rules[] = {
        std::make_unique<RulesManager>(), std::make_unique<RulesBattleRoyale>(),
        std::make_unique<RulesDoom>(), std::make_unique<RulesDaddyBaby>()};
    for (auto& rule : rules) {
        EXPECT_FALSE(rule->IsAlly(nullptr, &bot));
        EXPECT_FALSE(rule->IsAlly(&bot, nullptr));
        EXPECT_FALSE(rule->IsAlly(nullptr, nullptr));
    }
}

}  // namespace
