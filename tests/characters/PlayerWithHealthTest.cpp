// The hit-counting player variant dies at its fifth hit and comes back with five.
#include <gtest/gtest.h>

#include "characters/PlayerWithHealth.h"
#include "tests/characters/CharacterWorld.h"

namespace {

// Builds a player by hand out of its components and has one bot call Die on it five times. The
// first four calls return false and raise OnGetHit, the fifth kills, and Revive fills the hit
// count up again.
class PlayerWithHealthTest : public chartest::CharacterWorld {};

TEST_F(PlayerWithHealthTest, TheHitCountingPlayerDiesAtItsFifthHitAndComesBackWithFive) {
    auto* object = engine::GameObject::Create("Player");
    object->AddComponent<SkinChanger>();
    object->AddComponent<CharacterWeaponManager>();
    object->AddComponent<Health>();
    auto* player = object->AddComponent<PlayerWithHealth>();
    player->isPlayer = true;
    player->SetRole(Role::Sword);
    player->Renew(true);
    Character* bot = Make(Role::Blue, false, engine::Vec3(0, 0, 3));
    int hits = 0;
    player->OnGetHit.AddListener(player, [&] { ++hits; });
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(player->Die(bot));
    EXPECT_EQ(hits, 4);
    // Five hits less the four just taken leave 1, so the next Die is the one that returns true.
    EXPECT_EQ(player->HitsLeft(), 1);
    EXPECT_TRUE(player->IsAlive());
    EXPECT_TRUE(player->Die(bot));
    EXPECT_FALSE(player->IsAlive());
    player->Revive();
    EXPECT_EQ(player->HitsLeft(), 5);
}

}  // namespace
