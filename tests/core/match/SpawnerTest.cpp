// Random map positions: spread out, and only where the navigation mesh is.
#include <gtest/gtest.h>

#include <set>

#include "core/match/Spawner.h"
#include "tests/characters/CharacterWorld.h"
#include "tests/support/LogCapture.h"

using ::testing::Contains;
using ::testing::HasSubstr;
using testsupport::LogCapture;
using testsupport::LoggedText;

namespace {

class SpawnerTest : public chartest::CharacterWorld {};

TEST_F(SpawnerTest, RandomMapPositionsAreSpreadOutAndOnlyWhereTheMeshIs) {
    // Without a mesh nothing is found and nothing is placed.
    engine::Log::SetEnabled(true);  // the game manager switched it off for play
    LogCapture log;
    EXPECT_FALSE(Spawner::GetRandomOnMap().has_value());
    EXPECT_TRUE(Spawner::GetRandomSpawnPosition(2).empty());
    EXPECT_THAT(log.lines(), Contains(LoggedText(HasSubstr("Cannot find position!"))));

    Floor(engine::Vec3(0.f), 8, 0);
    Bake();
    level->mapCenter = engine::Vec3(0.f);
    level->mapSize = 8;
    // One spot: the first position is free, the later ones are clustered but still on the mesh.
    std::vector<engine::Vec3> positions = Spawner::GetRandomSpawnPosition(3);
    ASSERT_EQ(positions.size(), 3u);
    for (const engine::Vec3& p : positions)
        EXPECT_NEAR(p.y, 0, 0.3f);
    EXPECT_TRUE(Spawner::CheckClustering(positions[0]));

    const std::vector<engine::Vec3> fixed(5, engine::Vec3(1, 0, 1));
    EXPECT_EQ(Spawner::GetRandomSpawnPosition(3, fixed), fixed) << "more fixed ones than asked";
}

}  // namespace
