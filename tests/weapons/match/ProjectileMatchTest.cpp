// The ranged monsters in real matches: an Evil bot shooting a standing player on the first
// office level and upstairs in a tower, and a Vornbie throwing at a human.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/weapons/match/WeaponMatchSupport.h"

namespace {

// The open hall below the top rooms runs the whole width of the office floor at z = 10.
constexpr float kHallZ = 10;

class ProjectileMatchTest : public weaponmatch::WeaponMatchTest {
  protected:
    // Steps until a projectile of `bot` is in flight; answers its launch damage (0 if none).
    float NextLaunch(Character* bot, double seconds) {
        float damage = 0;
        StepUntil(seconds, [&] {
            for (BulletCollisionHandler* p : Projectiles())
                if (p->emitter.get() == bot->gameObject()) {
                    damage = p->Damage;
                    return true;
                }
            return false;
        });
        return damage;
    }
    // Steps until the player loses health to one of `bot`'s projectiles; answers what it lost
    // and the launch damage of the projectile that exploded in that frame (0, 0 if none).
    std::pair<float, float> NextHit(Character* bot, double seconds) {
        std::vector<std::pair<engine::Ref<BulletCollisionHandler>, float>> seen;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            for (BulletCollisionHandler* p : Projectiles())
                if (p->emitter.get() == bot->gameObject() && !p->Exploded()) {
                    bool known = false;
                    for (auto& s : seen)
                        known = known || s.first.get() == p;
                    if (!known) seen.emplace_back(p, p->Damage);
                }
            std::vector<bool> live;
            for (auto& s : seen)
                live.push_back(s.first && !s.first->Exploded());
            const float before = Health();
            Step();
            if (Health() >= before) continue;
            for (size_t k = 0; k < seen.size(); ++k)
                if (live[k] && !(seen[k].first && !seen[k].first->Exploded()))
                    return {before - Health(), seen[k].second};
            return {before - Health(), 0};
        }
        return {0, 0};
    }
};

TEST_F(ProjectileMatchTest, AnEvilBotShootsTheStandingPlayerAndItsExplosionTakesTheLevelsShare) {
    Record(1, 1);
    OpenLevel("Office1");
    StartAlone(Role::Human);
    Place(player, {6, 0, kHallZ}, -90);
    Character* evil = SpawnBot(Role::Evil, {-6, 0, kHallZ});
    Place(evil, {-6, 0, kHallZ}, 90);
    const auto [lost, launch] = NextHit(evil, 15);
    ASSERT_GT(lost, 0) << "an explosion reached the player";
    ASSERT_GT(launch, 0) << "in the frame one of the bot's projectiles exploded";
    EXPECT_NEAR(lost, launch * 0.0825f, 1e-3f);
}

// The mall's upper floor (at 3 m) has an open hall along z = 5.
TEST_F(ProjectileMatchTest, AnEvilBotUpstairsHitsThePlayerOnItsFloor) {
    Record(5, 1);
    OpenLevel("Tower3");
    StartAlone(Role::Human);
    Place(player, {4, 3, 5}, -90);
    Character* evil = SpawnBot(Role::Evil, {-8, 3, 5});
    Place(evil, {-8, 3, 5}, 90);
    evil->CanMove = false;
    ASSERT_GT(evil->transform()->position().y, 2.5f) << "the bot stands upstairs";
    const auto [lost, launch] = NextHit(evil, 15);
    ASSERT_GT(lost, 0) << "an explosion reached the player";
    ASSERT_GT(launch, 0) << "in the frame one of the bot's projectiles exploded";
    EXPECT_NEAR(lost, launch * 0.0825f, 1e-3f);
}

// A Vornbie's probe runs 2.5 to 3.5 m above its feet: it finds a human standing higher than
// itself, here on the mall's stairs, and the thrown rock explodes on the first thing it
// touches there.
TEST_F(ProjectileMatchTest, AVornbieThrowsAtAHumanAboveItAndTheRockExplodesOnContact) {
    Record(5, 1);
    OpenLevel("Tower3");
    StartAlone(Role::Pistol);
    Place(player, {-19.5f, 2.5f, 3}, 180);
    Step(10);
    ASSERT_GT(player->transform()->position().y, 2.f) << "the player stands on the stairs";
    Character* vornbie = SpawnBot(Role::Vornbie, {-19.5f, 0, -9});
    Place(vornbie, {-19.5f, 0, -9}, 0);
    const float before = Health();
    ASSERT_GT(NextLaunch(vornbie, 10), 0) << "the Vornbie threw";
    engine::Ref<BulletCollisionHandler> rock;
    for (BulletCollisionHandler* p : Projectiles())
        if (p->emitter.get() == vornbie->gameObject()) rock = p;
    ASSERT_TRUE(StepUntil(1, [&] { return !rock; })) << "the rock exploded within its flight";
    StepUntil(0.5, [&] { return Health() < before; });
    EXPECT_LT(Health(), before);
}

}  // namespace
