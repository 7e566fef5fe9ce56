// The projectile weapons on their own: the probe, the launch damage, the bullet's flight and
// delayed explosion, the throw's arc, and the explosion's victims and props.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/helpers/DisplayedLevel.h"
#include "engine/base/Random.h"
#include "engine/scene/Content.h"
#include "tests/support/RandomSources.h"
#include "tests/weapons/projectile/ProjectileTestSupport.h"

namespace {

using engine::Vec3;

// Exercises the ranged monsters' weapons from the aim probe through the launch and the flight to
// the explosion and its victims. Some tests go through a weapon's Draw, Shoot or Execute and then
// find the result with Projectiles(); others place a projectile from the template with a known
// damage and call Explode or let it touch something. The random source, the displayed level, the
// player stats and the time scale are global state, so whatever a test changes is put back. Rows
// of a table share one world, which is why they destroy what they made before the next row starts.
class ProjectileFixture : public projectiletest::ProjectileTest {
  protected:
    // Both setters reach state that outlives the fixture. A level provider may hold a reference to
    // a test's local row, so it has to go before another test can call it.
    void TearDown() override {
        engine::Random::SetSource(nullptr);
        DisplayedLevel::SetProvider(nullptr);
        ProjectileTest::TearDown();
    }
    // The lowest draw of every U(a, b) from now on.
    static void LowestDraws() { engine::Random::SetSource(std::make_unique<testsupport::QueueSource>()); }
    // A projectile of the Evil model's template at `at`, launched by `emitter` with `damage`.
    BulletCollisionHandler* Projectile(const Vec3& at, Character* emitter, float damage) {
        auto* prefab = engine::Assets::Load<engine::GameObject>("Resources/Weapons/Projectiles/Fireball");
        EXPECT_NE(prefab, nullptr);
        engine::GameObject* g = engine::Instantiate(prefab, at, engine::math::kIdentity);
        auto* handler = g->GetComponent<BulletCollisionHandler>();
        EXPECT_NE(handler, nullptr) << "the template carries the explosion";
        // A null emitter is allowed and gives an explosion that belongs to nobody.
        handler->emitter = emitter ? emitter->gameObject() : nullptr;
        // Setting the damage directly skips the random factor of a launch, so the losses can be
        // compared with exact numbers.
        handler->Damage = damage;
        return handler;
    }
    static float HealthOf(Character* c) { return c->Health()->CurrentHealth(); }
};

TEST_F(ProjectileFixture, ABotsProbeStartsAtItsWeaponsHeightAboveItsOwnFeet) {
    struct Row {
        Role role;
        float floor;
        float height;
    };
    // The floor at 4 separates a height above the feet from a height in the world: Evil must probe
    // from y = 6 there and Vornbie from y = 7.
    const Row rows[] = {{Role::Evil, 0, 2}, {Role::Evil, 4, 2}, {Role::Vornbie, 0, 3}, {Role::Vornbie, 4, 3}};
    for (const Row& r : rows) {
        SCOPED_TRACE(Weapon::RoleName(r.role) + " on the floor at " + std::to_string(r.floor));
        Character* bot = Make(r.role, {0, r.floor, 0}, false);
        auto* weapon = WeaponOf<ProjectileWeapon>(bot);
        ASSERT_NE(weapon, nullptr);
        Vec3 origin, direction;
        ASSERT_TRUE(weapon->ProbeAim(origin, direction));
        const Vec3 eye = bot->perspectiveCamera->transform()->position();
        EXPECT_NEAR(origin.y, r.floor + r.height, 1e-4f);
        // Sideways the probe still starts at the character's camera; the height alone comes from
        // the weapon.
        EXPECT_NEAR(origin.x, eye.x, 1e-4f);
        EXPECT_NEAR(origin.z, eye.z, 1e-4f);
        engine::Object::DestroyImmediate(bot->gameObject());
    }
}

// A thrower facing +z probes with five parallel rays: from its probe origin, half a unit to
// either side, below and above. Small props each in the way of one ray only.
TEST_F(ProjectileFixture, EachOfTheFiveRaysFindsWhatOnlyItCrosses) {
    Character* bot = Make(Role::Vornbie, {0, 0, 0}, false);
    auto* weapon = WeaponOf<ThrowWeapon>(bot);
    Vec3 origin, direction;
    ASSERT_TRUE(weapon->ProbeAim(origin, direction));
    // The side rays follow the character's own right and not the world's x axis, so the offset is
    // taken from its transform.
    const Vec3 right = bot->transform()->right() * 0.5f;
    struct Row {
        const char* name;
        Vec3 offset;
        bool found;
    };
    // The prop between the rays sits 0.25 to the right and 0.25 up. That is 0.25 from the middle
    // ray on both axes, more than its size of 0.2, so no ray crosses it.
    const Row rows[] = {{"middle", {0, 0, 0}, true},
                        {"right", right, true},
                        {"left", -right, true},
                        {"below", {0, -0.5f, 0}, true},
                        {"above", {0, 0.5f, 0}, true},
                        {"between the rays", right * 0.5f + Vec3(0, 0.25f, 0), false},
                        {"beyond every ray", {0, 1.2f, 0}, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        engine::GameObject* prop = Prop(origin + direction * 6.f + r.offset, 0.2f);
        // Draw runs the probe anew for the row. The two misses come after hits, so a result kept
        // from an earlier row would fail them.
        weapon->Draw();
        EXPECT_EQ(weapon->BreakableObjects().count(prop), r.found ? 1u : 0u);
        EXPECT_EQ(weapon->HasTargetInRange(), r.found);
        engine::Object::DestroyImmediate(prop);
        // The physics world has to drop the destroyed prop before the next row probes along nearly
        // the same line.
        engine::Physics::SyncTransforms();
    }
}

TEST_F(ProjectileFixture, WhatEachWeaponTakesForATarget) {
    // The rules are in place before a character is made, so the alliances in the rows are those of
    // RulesDoom.
    UseDoomRules();
    struct Row {
        const char* name;
        Role wielder;
        bool wielderIsPlayer;
        Role target;  // Human: a prop instead when `prop` is set
        bool prop;
        const char* propLayer;
        bool taken;
    };
    // The prop rows share one tag and vary the layer and the wielder. A shooter bot passes over
    // the breakable layer but takes a prop on Default, a shooting player takes the breakable
    // layer, and the thrower goes by the tag.
    const Row rows[] = {
        {"shooter: a human", Role::Evil, false, Role::Pistol, false, "", true},
        {"shooter: a monster ally", Role::Evil, false, Role::Blue, false, "", false},
        {"thrower: a human", Role::Vornbie, false, Role::Bat, false, "", true},
        {"thrower: a monster, alliances aside", Role::Vornbie, false, Role::Blue, false, "", false},
        {"shooter bot: a prop on its breakable layer", Role::Evil, false, Role::Human, true,
         "BreakableObject", false},
        {"shooter bot: a prop on Default", Role::Evil, false, Role::Human, true, "Default", true},
        {"shooter player: a prop on its breakable layer", Role::Evil, true, Role::Human, true,
         "BreakableObject", true},
        {"thrower: any prop tagged Breakable", Role::Vornbie, false, Role::Human, true, "BreakableObject",
         true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Character* wielder = Make(r.wielder, {0, 0, 0}, r.wielderIsPlayer);
        auto* weapon = WeaponOf<ProjectileWeapon>(wielder);
        Vec3 origin, direction;
        // The probe is read before the target exists, so the target can be put 8 units along the
        // line the weapon will really use.
        ASSERT_TRUE(weapon->ProbeAim(origin, direction));
        engine::GameObject* thing = nullptr;
        if (r.prop) {
            thing = Box(origin + direction * 8.f, Vec3(1), r.propLayer, "Breakable");
        } else {
            // A target whose body stands in the way of the probe's lower ray at least.
            Character* target =
                Make(r.target, wielder->transform()->position() + direction * 8.f, false, 180);
            target->transform()->setLocalScale(Vec3(1.5f));
            // Make has already synchronised physics, but the scale changed after that; without
            // another call the probe would meet the body at its old size.
            engine::Physics::SyncTransforms();
            thing = target->gameObject();
        }
        weapon->Draw();
        EXPECT_EQ(weapon->HasTargetInRange(), r.taken);
        engine::Object::DestroyImmediate(thing);
        engine::Object::DestroyImmediate(wielder->gameObject());
        engine::Physics::SyncTransforms();
    }
}

TEST_F(ProjectileFixture, LaunchDamageOverTheLauncherAndWhatAPlayerVictimTakesByLevel) {
    auto* data = dynamic_cast<ZombieRangeData*>(gm->roleDatas[static_cast<size_t>(Role::Evil)].get());
    ASSERT_NE(data, nullptr);
    // The expected values are written in terms of the role's own damage, so the table holds when
    // that number is retuned.
    const float d = data->damage;
    StepSeconds(1.1f);  // past a player victim's window after its last damage at 0
    struct Row {
        const char* name;
        bool launcherIsPlayer;
        float damageMultiple;
        int statsDamageLevels;
        int displayLevel;
        float launch;       // at the lowest draw, 0.8
        float onThePlayer;  // what a player victim of that explosion loses
    };
    // With d = 10 the first row launches 0.8 * 10 = 8 and the player loses 8 * 0.25 * 0.33 = 0.66.
    // The second launches 16 and costs 16 * 0.35 * 0.33 = 1.848; its three upgrade levels add
    // nothing, because they belong to the player and the launcher is a bot. In the third, five
    // levels add 0.3 before the draw is applied.
    const Row rows[] = {
        {"a bot at level 1", false, 1, 0, 1, 0.8f * d, 0.8f * d * 0.25f * 0.33f},
        {"a stronger bot at level 11", false, 2, 3, 11, 0.8f * 2 * d, 0.8f * 2 * d * 0.35f * 0.33f},
        {"the player with damage upgrades", true, 1, 5, 1, 0.8f * (d + 0.3f), 0},
        {"the level factor is capped at 1", false, 1, 0, 100, 0.8f * d, 0.8f * d * 0.33f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The stats are global, so they start from defaults in each row and are cleared again
        // after the loop.
        GameManager::Stats = Stats{};
        GameManager::Stats.damage = r.statsDamageLevels;
        DisplayedLevel::SetProvider([&r] { return r.displayLevel; });
        Character* launcher = Make(Role::Evil, {0, 0, 0}, r.launcherIsPlayer);
        launcher->CharacterWeaponManager()->DamageMultiple = r.damageMultiple;
        // The fixed draws are in force for Shoot alone, so making the characters and the explosion
        // use the normal source.
        LowestDraws();
        WeaponOf<ZombieRangeWeapon>(launcher)->Shoot();
        engine::Random::SetSource(nullptr);
        ASSERT_EQ(Projectiles().size(), 1u);
        BulletCollisionHandler* bullet = Projectiles()[0];
        EXPECT_NEAR(bullet->Damage, r.launch, 1e-4f);
        EXPECT_EQ(bullet->emitter.get(), launcher->gameObject());
        // The player as launcher has no victim to measure, so that row checks the launch alone and
        // its last column is not read.
        if (!r.launcherIsPlayer) {
            // The victim stands relative to the bullet, 3 units ahead and 1.5 lower, so it is
            // within the blast wherever the launch put the projectile.
            Character* victim = Make(Role::Pistol, bullet->transform()->position() + Vec3(0, -1.5f, 3), true);
            // A freshly renewed character is protected and would lose nothing.
            Vulnerable(victim);
            const float before = HealthOf(victim);
            bullet->Explode();
            EXPECT_NEAR(before - HealthOf(victim), r.onThePlayer, 1e-4f);
            engine::Object::DestroyImmediate(victim->gameObject());
        }
        // The player's bullet has not exploded and is still in flight. One left over would break
        // the next row's check for exactly one projectile.
        for (BulletCollisionHandler* b : Projectiles())
            engine::Object::DestroyImmediate(b->gameObject());
        engine::Object::DestroyImmediate(launcher->gameObject());
    }
    GameManager::Stats = Stats{};
}

TEST_F(ProjectileFixture, TheBulletFliesAtSeventyAndExplodesAFifthOfARealSecondAfterArriving) {
    Character* bot = Make(Role::Evil, {0, 0, 0}, false);
    auto* weapon = WeaponOf<ZombieRangeWeapon>(bot);
    const Vec3 eye = bot->perspectiveCamera->transform()->position();
    const Vec3 forward = bot->perspectiveCamera->transform()->forward();
    weapon->Shoot();
    ASSERT_EQ(Projectiles().size(), 1u);
    // The reference turns false once the object is destroyed, where a raw pointer would dangle in
    // the last check.
    engine::Ref<BulletCollisionHandler> bullet(Projectiles()[0]);
    EXPECT_NEAR(glm::length(bullet->transform()->position() - (eye + forward * 2.f)), 0, 1e-3f);
    EXPECT_GT(glm::dot(bullet->transform()->forward(), forward), 0.999f) << "it looks at its aim point";
    const float range = weapon->data->range;
    // The bullet starts 2 units ahead of the eye, so it has range - 2 units to cover; a range of
    // 12 would leave 10.
    const float flight = (range - 2) / ZombieRangeWeapon::BulletSpeed;
    // Halfway there after half the flight.
    StepSeconds(flight / 2);
    EXPECT_NEAR(glm::length(bullet->transform()->position() - eye), 2 + (range - 2) / 2, 1.5f);
    // Arrived; the explosion waits 0.2 s of real time, also while the game is paused.
    StepSeconds(flight / 2 + 0.05f);
    ASSERT_TRUE(bullet);
    EXPECT_NEAR(glm::length(bullet->transform()->position() - (eye + forward * range)), 0, 1e-3f);
    // Game time stands still from here, so only a wait counted in real time can still run out.
    engine::Time::setTimeScale(0);
    StepSeconds(0.1f);
    EXPECT_TRUE(bullet && !bullet->Exploded());
    // About 0.05 s had passed since arrival before the pause. Adding 0.1 gives 0.15 s, still short
    // of the 0.2 s wait, and adding 0.12 gives 0.27 s, past it.
    StepSeconds(0.12f);
    // The scale is global and is restored before the check, so a failure cannot leave the clock
    // stopped.
    engine::Time::setTimeScale(1);
    EXPECT_FALSE(bullet) << "exploded and gone";
}

TEST_F(ProjectileFixture, TheThrowFollowsItsArcAndLiesWhereItLandsWhenItTouchesNothing) {
    struct Row {
        float t;
        Vec3 expected;
    };
    const Vec3 start(0, 3, 2), target(0, 0, 10);
    // At half of the 0.75 s flight the arc is 2 units above the midpoint of the line: (0, 1.5, 6)
    // becomes (0, 3.5, 6). A time past the flight, such as 1.5, stays on the target.
    const Row rows[] = {
        {0, start}, {0.375f, (start + target) * 0.5f + Vec3(0, 2, 0)}, {0.75f, target}, {1.5f, target}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.t);
        const Vec3 at = ThrowWeapon::ArcPosition(start, target, r.t, ThrowWeapon::FlightTime);
        EXPECT_NEAR(glm::length(at - r.expected), 0, 1e-4f);
    }

    // A real throw into empty space: on the arc each frame, then still, and never exploding.
    Character* bot = Make(Role::Vornbie, {0, 0, 0}, false);
    const Vec3 aim(0, 0, 12);
    // Execute is given the aim point directly, so the throw needs no target in the probe's way.
    WeaponOf<ThrowWeapon>(bot)->Execute(aim);
    ASSERT_EQ(Projectiles().size(), 1u);
    engine::Ref<BulletCollisionHandler> rock(Projectiles()[0]);
    // The arc starts where the projectile was released, so that point is read before the first
    // step moves it.
    const Vec3 from = rock->transform()->position();
    Step(30);
    EXPECT_NEAR(glm::length(rock->transform()->position() - ThrowWeapon::ArcPosition(from, aim, 0.5f, 0.75f)),
                0, 0.05f);
    // The last frame may carry t a frame past 0.75 s, a little below the aim point.
    Step(16);
    const Vec3 landed = rock->transform()->position();
    EXPECT_NEAR(glm::length(landed - aim), 0, 0.2f);
    StepSeconds(2);
    ASSERT_TRUE(rock) << "a throw that touched nothing lies there";
    EXPECT_FALSE(rock->Exploded());
    // The comparison is exact on purpose: once landed, the projectile must not drift at all.
    EXPECT_EQ(rock->transform()->position(), landed);
}

// Collider order is creation order: the player among the first or later, the bots always take
// the launch damage itself and the player its own share of it.
TEST_F(ProjectileFixture, EachVictimTakesItsOwnDamageWhateverTheColliderOrder) {
    UseDoomRules();
    DisplayedLevel::SetProvider([] { return 1; });
    const float damage = 40;
    StepSeconds(1.1f);  // past a player victim's window after its last damage at 0
    // The two orders guard against the player's reduced share sticking to the damage: a bot
    // handled after the player would then lose 3.3 and not 40.
    for (bool playerFirst : {true, false}) {
        SCOPED_TRACE(playerFirst ? "[player, bot, bot]" : "[bot, player, bot]");
        Character* emitter = Make(Role::Evil, {0, 0, -2}, false);
        Character* first = Make(playerFirst ? Role::Pistol : Role::M16, {-2, 0, 1}, playerFirst);
        Character* second = Make(playerFirst ? Role::M16 : Role::Pistol, {0, 0, 2}, !playerFirst);
        Character* third = Make(Role::Sword, {2, 0, 1}, false);
        Character* ally = Make(Role::Blue, {1, 0, -1}, false);
        Character* player = playerFirst ? first : second;
        std::vector<Character*> all = {emitter, first, second, third, ally};
        std::vector<float> before;
        for (Character* c : all) {
            // Protection is lifted before the health is read, so a loss of 0 for the emitter or
            // the ally comes from the alliance and not from that protection.
            Vulnerable(c);
            before.push_back(HealthOf(c));
        }
        BulletCollisionHandler* bullet = Projectile({0, 1, 0}, emitter, damage);
        bullet->Explode();
        for (size_t i = 0; i < all.size(); ++i) {
            const float lost = before[i] - HealthOf(all[i]);
            if (all[i] == player) {
                // At displayed level 1 the player loses 40 * 0.25 * 0.33 = 3.3.
                EXPECT_NEAR(lost, damage * 0.25f * 0.33f, 1e-4f);
            } else if (all[i] == emitter || all[i] == ally) {
                EXPECT_EQ(lost, 0) << "the emitter and its allies are never hurt";
            } else {
                EXPECT_NEAR(lost, damage, 1e-4f) << all[i]->name();
            }
        }
        // The exploded projectile gets a frame to disappear before the characters go and the
        // second order is set up.
        Step();
        for (Character* c : all)
            engine::Object::DestroyImmediate(c->gameObject());
        engine::Physics::SyncTransforms();
    }
}

TEST_F(ProjectileFixture, AnExplosionHandlesTheFirstEightCollidersAndBreaksEachPropOnce) {
    std::vector<engine::Ref<engine::GameObject>> props;
    // The props stand at x = -3 to 2.5 in steps of 0.5, so twelve separate colliders compete for
    // eight places.
    for (int i = 0; i < 12; ++i)
        props.emplace_back(Prop({-3.f + 0.5f * static_cast<float>(i), 0.5f, 1}));
    BulletCollisionHandler* bullet = Projectile({0, 1, 0}, nullptr, 10);
    bullet->Explode();
    // A second call must do nothing; otherwise it would go on to the four props that the first one
    // left.
    bullet->Explode();
    EXPECT_EQ(propsBroken, 8);
    // The survivors are counted after a frame, when destroyed props and the projectile are really
    // gone.
    Step();
    int left = 0;
    for (const auto& p : props)
        left += p ? 1 : 0;
    EXPECT_EQ(left, 4);
    EXPECT_TRUE(Projectiles().empty());
}

TEST_F(ProjectileFixture, TwoContactsInOneStepGiveOneExplosion) {
    Character* emitter = Make(Role::Evil, {0, 0, -4}, false);
    // Prop and wall stand 0.6 apart with x = 0 in the middle, so a projectile placed there meets
    // both at once.
    engine::Ref<engine::GameObject> prop(Prop({0.3f, 1, 0}));
    Box({-0.3f, 1, 0}, Vec3(0.4f), "Wall");
    // The launcher's own body does not set it off.
    BulletCollisionHandler* bullet = Projectile({0, 1, -4}, emitter, 10);
    // The projectile was made at its emitter's own position, so these frames would set it off if
    // the emitter's body counted as a contact.
    Step(3);
    ASSERT_FALSE(bullet->Exploded());
    // Moved in between the wall and the prop, it touches both in the same step.
    bullet->transform()->setPosition({0, 1, 0});
    engine::Ref<BulletCollisionHandler> ref(bullet);
    Step();
    // The projectile may already be destroyed after the step, so either state counts as exploded.
    EXPECT_TRUE(!ref || ref->Exploded());
    EXPECT_EQ(propsBroken, 1) << "one explosion broke the prop once";
    if (ref) ref->Explode();  // a delayed explosion arriving later
    Step();
    EXPECT_EQ(propsBroken, 1);
    EXPECT_FALSE(prop);
    EXPECT_FALSE(ref);
}

}  // namespace
