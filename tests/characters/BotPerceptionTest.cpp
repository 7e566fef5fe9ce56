// Hearing and sight find the first enemy in front, or close by.
#include <gtest/gtest.h>

#include "characters/BotPerception.h"
#include "tests/characters/BotWorld.h"

namespace {

class BotPerceptionTest : public bottest::BotWorld {};

TEST_F(BotPerceptionTest, HearingAndSightFindTheFirstEnemyInFrontOrClose) {
    // h = 10: behind beyond 4 m is unseen, behind within 4 m is found; a wall or a door in
    // between hides; ReduceDetectRange does not reach the collector's empty store (0).
    struct Case {
        const char* what;
        engine::Vec3 target;
        const char* wall;
        bool found;
    };
    const std::vector<Case> cases = {
        {"in front", {0, 0, 8}, nullptr, true},
        {"in front beyond hearing", {0, 0, 10.5f}, nullptr, false},
        {"behind far", {0, 0, -5}, nullptr, false},
        {"behind close", {0, 0, -3.5f}, nullptr, true},
        {"behind a wall", {0, 0, 8}, "Wall", false},
        {"behind a door", {0, 0, 8}, "Door", false},
    };
    Character* bot = Make("Bot", Role::NextBot, engine::Vec3(0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Character* target = Make("Target", Role::Human, c.target, true);
        engine::GameObject* wall = c.wall ? Box(c.wall, {0, 1, 4}, {4, 4, 0.2f}) : nullptr;
        Step();
        EXPECT_EQ(BotPerception::FindTarget(bot, true) == target, c.found);
        level->characters.pop_back();
        engine::Object::DestroyImmediate(target->gameObject());
        if (wall) engine::Object::DestroyImmediate(wall);
    }
}

}  // namespace
