// The player's death and revive through the match states: the health a revive gives back and
// the protection of the revive countdown.
#include <gtest/gtest.h>

#include "characters/Character.h"
#include "characters/Health.h"
#include "core/match/CharactersContainer.h"
#include "tests/core/match/RoadTestSupport.h"

namespace {

class ReviveActionTest : public roadtest::LobbyTest {
  protected:
    void SetUp() override {
        LobbyTest::SetUp();
        gm->StartCurrentLevel();
        StepSeconds(4.1);
        ASSERT_EQ(State(), GameState::IN_GAME);
        StepSeconds(5.1);  // past the first protection
        killer = gm->CharacterPool()->GetCharacter(Role::Blue, false);
        Level()->characters.push_back(killer);
    }
    Character* killer = nullptr;
};

TEST_F(ReviveActionTest, ARevivePointSevenSecondsAfterTheKillingHitGivesFullHealth) {
    Character* player = Level()->Player();
    Health* health = player->Health();
    ASSERT_NE(health, nullptr);
    health->TakeDamage(health->MaxHealth * 2, killer->gameObject());
    ASSERT_FALSE(player->IsAlive());
    ASSERT_EQ(State(), GameState::END_GAME);
    EXPECT_EQ(Level()->lastKiller.get(), killer);
    StepSeconds(0.7);
    gm->Revive();
    EXPECT_TRUE(player->IsAlive()) << "alive at once";
    EXPECT_FLOAT_EQ(health->CurrentHealth(), health->MaxHealth) << "within the heal lock of the hit";
    Step();
    EXPECT_FLOAT_EQ(health->CurrentHealth(), health->MaxHealth);
}

TEST_F(ReviveActionTest, ThePlayerCannotBeKilledDuringTheReviveCountdown) {
    Character* player = Level()->Player();
    Health* health = player->Health();
    health->TakeDamage(health->MaxHealth * 2, killer->gameObject());
    ASSERT_EQ(State(), GameState::END_GAME);
    StepSeconds(0.6);
    gm->Revive();
    ASSERT_EQ(State(), GameState::REVIVE);
    // Hits through the countdown, the first ones before and after the revive's delayed half.
    for (int frame = 0; frame < 115; ++frame) {
        health->TakeDamage(health->MaxHealth * 2, killer->gameObject());
        ASSERT_TRUE(player->IsAlive()) << "frame " << frame;
        Step();
    }
    EXPECT_EQ(State(), GameState::REVIVE);
    EXPECT_EQ(Level()->Result, LevelResult::NotDecided);
    StepSeconds(0.2);
    ASSERT_EQ(State(), GameState::IN_GAME);
    // Then the 5 s protection of play, and after it the player can die again.
    StepSeconds(5.1);
    health->HealFull();
    health->TakeDamage(health->MaxHealth * 2, killer->gameObject());
    EXPECT_FALSE(player->IsAlive());
    EXPECT_EQ(State(), GameState::END_GAME);
}

}  // namespace
