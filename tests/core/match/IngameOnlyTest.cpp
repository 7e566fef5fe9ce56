/*
 * Takes a level from the lobby through play to a loss and checks that the holder's child is active
 * only in play, stepping the world after each change so the component can react.
 */
#include <gtest/gtest.h>

#include "core/match/IngameOnly.h"
#include "tests/core/match/RoadTestSupport.h"

namespace {

class IngameOnlyTest : public roadtest::LobbyTest {};

TEST_F(IngameOnlyTest, IngameOnlyShowsItsChildrenDuringPlayOnly) {
    auto* holder = engine::GameObject::Create("IngameOnly");
    auto* child = engine::GameObject::Create("Child", holder->transform());
    holder->AddComponent<IngameOnly>();
    Step();
    EXPECT_FALSE(child->activeSelf());
    gm->StartCurrentLevel();
    StepSeconds(4.2);
    ASSERT_EQ(State(), GameState::IN_GAME);
    EXPECT_TRUE(child->activeSelf());
    Level()->EndGame(LevelResult::Lose);
    Step();
    EXPECT_FALSE(child->activeSelf());
}

}  // namespace
