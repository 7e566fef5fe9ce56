// The characters' radar dots in a real match: coloured by side under the level's rules, faded
// out at death, cleared and repainted by the hide- and show-enemies events, drawn only by the
// radar cameras.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/world/navigation/NavigationMatchSupport.h"

namespace {

class MinimapIconManagerMatchTest : public navigationmatch::NavigationMatchTest {};

TEST_F(MinimapIconManagerMatchTest, RadarDotsAreColouredBySideUnderTheLevelsRules) {
    Start(3);
    if (HasFatalFailure()) return;
    auto* doom = Level()->gameObject()->AddComponent<RulesDoom>();
    Level()->rulesController = doom;
    Character* ally = SpawnBot(Role::Human, {2, 0, 0});
    Character* enemy = SpawnBot(Role::NextBot, {-2, 0, 0});
    ASSERT_TRUE(ally && enemy);
    player->SetRole(Role::Pistol);
    Step();
    for (Character* c : {player, ally, enemy}) {
        ASSERT_NE(Icon(c), nullptr) << "every character template carries its radar dot";
        ASSERT_NE(Icon(c)->sprite.get(), nullptr);
        EXPECT_EQ(Icon(c)->gameObject()->layer(), engine::Layers::NameToLayer("Minimap"));
        EXPECT_EQ(Icon(c)->transform()->localScale(), engine::Vec3(MinimapIconManager::IconScale));
    }
    EXPECT_EQ(Colour(player), (engine::Color{1, 0.92f, 0.016f, 1}));
    EXPECT_EQ(Colour(ally), engine::Color::Green());
    EXPECT_EQ(Colour(enemy), engine::Color::Red());

    // Hiding the enemies clears the red dots only; showing them paints the live enemies red.
    EventBroker::Instance()->EmitHideEnemy();
    EXPECT_EQ(Colour(enemy).a, 0);
    EXPECT_EQ(Colour(ally), engine::Color::Green());
    EventBroker::Instance()->EmitShowEnemy();
    EXPECT_EQ(Colour(enemy), engine::Color::Red());
    EXPECT_EQ(Colour(player).g, 0.92f);

    enemy->Die(nullptr);
    Step();
    EXPECT_EQ(Colour(enemy).a, 0) << "the dead fade out";
    EventBroker::Instance()->EmitShowEnemy();
    EXPECT_EQ(Colour(enemy).a, 0) << "and stay out";

    // The main camera never draws the dots; the radar's camera draws nothing else but walls.
    auto* radar = engine::FindObjectOfType<RadarController>(true);
    ASSERT_NE(radar, nullptr);
    ASSERT_NE(radar->RadarCamera.get(), nullptr);
    const int minimap = engine::Layers::NameToLayer("Minimap");
    EXPECT_TRUE(radar->RadarCamera->SeesLayer(minimap));
    EXPECT_FALSE(radar->RadarCamera->SeesLayer(SkinChanger::enemyLayer));
    EXPECT_FALSE(gm->MainCamera()->camera->SeesLayer(minimap));
}

}  // namespace
