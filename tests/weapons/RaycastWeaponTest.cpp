// The gun on the game's own characters and weapon models: the magazine and its refill, the
// reload button, the damage of a hit over stats, armour and level, the ray that finds a
// character, a breakable prop or a wall first, the arrow's arrival, and the switch-weapon press
// of an unarmed player.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "characters/RagdollController.h"
#include "core/helpers/DisplayedLevel.h"
#include "core/hub/SimplePool.h"
#include "engine/render/MeshFilter.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RandomSources.h"
#include "tests/weapons/GunTestSupport.h"
#include "weapons/PresetPositioner.h"
#include "weapons/WeaponUser.h"

using ::testing::_;
using ::testing::Contains;
using ::testing::Not;
using testsupport::LogCapture;
using testsupport::Logged;
using testsupport::LoggedAtLeast;

namespace {

using guntest::GunTest;

// Drives guns either through the weapon manager's OnUpdate, which looks for a target and fires, or
// by calling Draw and OnAttackFrame by hand to look at one stage. Draw casts the ray and fills the
// target lists and hitPoint, the attack frame deals the damage and sends the arrow, and the
// arrow's arrival marks the victim, drops a dead body or breaks a prop. The stats, the random
// source, the displayed level and the role data are shared beyond a single gun, so a test that
// replaces one of them puts it back.
class RaycastWeaponTest : public GunTest {};

TEST_F(RaycastWeaponTest, TheMagazineEmptiesShotByShotAndTheLastShotRefillsItAfterOneSecond) {
    Character* player = Spawn(Role::Pistol, {0, 0, 0}, true);
    RaycastWeapon* gun = Gun(player);
    ASSERT_NE(gun, nullptr);
    const int magazine = Data(Role::Pistol)->magazine;
    ASSERT_EQ(gun->MaxBulletCount, magazine);
    ASSERT_EQ(gun->CurrentBulletCount, magazine);

    for (int shot = 1; shot <= magazine; ++shot) {
        // Cleared before each shot so that the check below proves this shot started an attack, and
        // not that the flag was left over from the one before.
        player->isAttacking = false;
        gun->Fire();
        EXPECT_EQ(gun->CurrentBulletCount, magazine - shot);
        EXPECT_TRUE(player->IsAttacking());
        // Firing the last bullet clicks the player's reload button by itself, and no earlier shot
        // does.
        EXPECT_EQ(reloadClicks, shot == magazine ? 1 : 0) << shot;
    }
    // Empty: no shot and no attack until the refill.
    player->isAttacking = false;
    gun->Fire();
    EXPECT_EQ(gun->CurrentBulletCount, 0);
    EXPECT_FALSE(player->IsAttacking());

    // The refill lands between 0.9 and 1.1 seconds after the last shot. The refused shot above
    // neither restarts the wait nor adds a bullet.
    StepSeconds(0.9f);
    EXPECT_EQ(gun->CurrentBulletCount, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(gun->CurrentBulletCount, magazine);
}

TEST_F(RaycastWeaponTest, AReloadBonusAddsToTheRefillAndAReloadOutlivingItsGunLeavesTheNewGunAlone) {
    Character* player = Spawn(Role::Pistol, {0, 0, 0}, true);
    RaycastWeapon* gun = Gun(player);
    gun->CurrentBulletCount = 3;
    gun->ReloadMagazine(0.5f);  // + floor(0.5 × min(12, 10))
    StepSeconds(1.1f);
    // The refill overwrites the 3 bullets left instead of adding to them, and the bonus of 5 may
    // take the count above the maximum.
    EXPECT_EQ(gun->CurrentBulletCount, gun->MaxBulletCount + 5);

    // The old gun is replaced while its reload runs: the new gun keeps its own count.
    gun->CurrentBulletCount = 0;
    gun->ReloadMagazine(0);
    player->CharacterWeaponManager()->SwitchWeapon(Role::M16);
    // The manager holds another gun after the switch, so it is fetched again.
    RaycastWeapon* m16 = Gun(player);
    ASSERT_NE(m16, nullptr);
    // A count that is neither empty nor full, so that a refill arriving from the old reload would
    // show.
    m16->CurrentBulletCount = 4;
    StepSeconds(1.1f);
    EXPECT_EQ(m16->CurrentBulletCount, 4);
}

TEST_F(RaycastWeaponTest, AMagazineOfOneFiresRefillsAndClicksReloadWithoutRecoil) {
    Character* player = Spawn(Role::Pistol, {0, 0, 0}, true);
    Character* bot = Spawn(Role::NextBot, {0, 0, 6}, false, 180);
    RaycastWeapon* gun = Gun(player);
    // With a single bullet, one shot is both the first and the last, which brings the refill and
    // the missing recoil into one case.
    gun->MaxBulletCount = gun->CurrentBulletCount = 1;
    camera->fieldOfView = 60;

    player->CharacterWeaponManager()->OnUpdate();
    ASSERT_EQ(gun->Characters().size(), 1u);
    EXPECT_EQ(gun->Characters()[0], bot);
    EXPECT_EQ(gun->CurrentBulletCount, 0);
    EXPECT_EQ(reloadClicks, 1);
    Step(2);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60) << "the shot that empties the magazine kicks nothing";

    // With shots left the camera kicks.
    StepSeconds(1.1f);
    ASSERT_EQ(gun->CurrentBulletCount, 1);
    // Four bullets remain after the next shot, so it does not empty the magazine and the recoil
    // narrows the field of view below 60.
    gun->MaxBulletCount = gun->CurrentBulletCount = 5;
    player->isAttacking = false;
    player->CharacterWeaponManager()->OnUpdate();
    EXPECT_EQ(gun->CurrentBulletCount, 4);
    Step(2);
    EXPECT_LT(camera->fieldOfView, 60);
}

TEST_F(RaycastWeaponTest, TheReloadPressRefillsThePlayersGunOnlyAfterTheReloadTime) {
    Character* player = Spawn(Role::Pistol, {0, 0, 0}, true);
    Character* bot = Spawn(Role::Pistol, {20, 0, 0}, false);  // nobody on either ray
    RaycastWeapon* mine = Gun(player);
    RaycastWeapon* theirs = Gun(bot);
    mine->MaxBulletCount = 10;
    mine->CurrentBulletCount = 5;
    theirs->MaxBulletCount = 10;
    theirs->CurrentBulletCount = 2;

    // Both guns are updated during the same press. The bot's gun is also short of bullets, so its
    // unchanged count shows that the button belongs to the player's gun.
    PressReload();
    player->CharacterWeaponManager()->OnUpdate();
    bot->CharacterWeaponManager()->OnUpdate();
    StepSeconds(0.5f);
    EXPECT_EQ(mine->CurrentBulletCount, 5);
    StepSeconds(0.6f);
    EXPECT_EQ(mine->CurrentBulletCount, 10);
    EXPECT_EQ(theirs->CurrentBulletCount, 2);
}

// One row of the damage table: who shoots whom, the upgrades and level in force, and the damage
// that GetDamage must return.
struct DamageCase {
    const char* name;
    Role shooterRole;
    bool shooterIsPlayer;
    Role victimRole;
    bool victimIsPlayer;
    // Ten levels add 0.6 to the damage, and only when the player shoots. The bonus is added after
    // the other factors, so it is not halved against a human.
    int damageLevels;
    // A hundred levels take 3 off a hit on the player, and the result stops at zero.
    int armorLevels;
    // Scales what a bot does to the player: 0.25 at level 1, 0.75 at level 41, and no more than 1
    // at high levels.
    int displayLevel;
    float expected;  // with U(0.75, 1.25) drawn at its low end, 0.75
};

TEST_F(RaycastWeaponTest, TheDamageOfAHitFollowsStatsArmourAndLevel) {
    const float g = Data(Role::Pistol)->damage;      // 15
    const float acc = Data(Role::Pistol)->accuracy;  // 1.1
    // The bottom of the spread: 0.75 × 15 = 11.25. The expected values below are built from it.
    const float low = 0.75f * g;
    // Stands well away from the shooting line. It only lends its Pistol data to the guns built in
    // the loop.
    Character* holder = Spawn(Role::Pistol, {30, 0, 30}, false);
    const DamageCase cases[] = {
        {"player on a monster", Role::Pistol, true, Role::NextBot, false, 0, 0, 1, low},
        {"player with damage upgrades", Role::Pistol, true, Role::NextBot, false, 10, 0, 1, low + 0.6f},
        {"player on a human bot", Role::Pistol, true, Role::Bat, false, 10, 0, 1, low * acc * 0.5f + 0.6f},
        {"bot on a bot ignores upgrades", Role::Pistol, false, Role::NextBot, false, 10, 0, 1, low},
        {"monster bot on a monster player, level 1", Role::Evil, false, Role::NextBot, true, 0, 0, 1,
         low * 0.25f},
        {"human bot on a human player", Role::Pistol, false, Role::Bat, true, 0, 0, 1,
         low * acc * 0.5f * 0.25f * 0.18f},
        {"armour comes off before the level factor", Role::Evil, false, Role::NextBot, true, 0, 100, 41,
         (low - 3.f) * 0.75f},
        {"the level factor is capped at 1", Role::Evil, false, Role::NextBot, true, 0, 0, 200, low},
        {"armour never heals", Role::Evil, false, Role::NextBot, true, 0, 1000, 1, 0.f},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameManager::Stats = Stats{};
        GameManager::Stats.damage = c.damageLevels;
        GameManager::Stats.armor = c.armorLevels;
        // The provider reads the level from the current row by reference, so it is replaced for
        // each row and cleared after the loop.
        DisplayedLevel::SetProvider([&c] { return c.displayLevel; });
        Character* shooter = Spawn(c.shooterRole, {0, 0, 0}, c.shooterIsPlayer);
        Character* victim = Spawn(c.victimRole, {0, 0, 5}, c.victimIsPlayer);
        // A gun of the Pistol's data (the level's player holds a gun: no weakening), in the
        // hands of whatever role shoots.
        RaycastWeapon gun(holder);
        gun.character = shooter;
        ASSERT_FLOAT_EQ(gun.gunDamage, g);
        auto zero = std::make_unique<testsupport::QueueSource>();
        // Installed after the spawns and removed right after GetDamage, so this source serves the
        // damage draw alone. Its queue is left empty, which gives the low end of the range.
        engine::Random::SetSource(std::move(zero));
        EXPECT_NEAR(gun.GetDamage(victim), c.expected, 1e-4f);
        engine::Random::SetSource(nullptr);
        // Removed at once, because the next row places its own pair on the same spots, possibly
        // with another player.
        engine::Object::DestroyImmediate(shooter->gameObject());
        engine::Object::DestroyImmediate(victim->gameObject());
    }
    DisplayedLevel::SetProvider(nullptr);
}

// The factor is applied when the gun is built, from the player's role and the displayed level,
// although the gun itself belongs to a bot. Each row therefore builds a new gun.
TEST_F(RaycastWeaponTest, GunsAreWeakenedByLevelWhileThePlayerHoldsNoGun) {
    struct Row {
        Role playerRole;
        int level;
        // Without a gun the rows fit 0.2 plus 0.2 for each started block of five levels after the
        // first: levels 2 and 6 give 0.4, level 7 gives 0.6 and level 22 gives 1.2. A Bow is
        // weakened like an empty hand here, while Pistol and Sniper keep 1.
        float factor;
    };
    const Row rows[] = {{Role::Human, 1, 0.2f}, {Role::Bat, 2, 0.4f},    {Role::NextBot, 6, 0.4f},
                        {Role::Bow, 7, 0.6f},   {Role::Human, 16, 0.8f}, {Role::Human, 17, 1.f},
                        {Role::Human, 21, 1.f}, {Role::Human, 22, 1.2f}, {Role::Human, 27, 1.4f},
                        {Role::Pistol, 1, 1.f}, {Role::Sniper, 30, 1.f}};
    Character* bot = Spawn(Role::Pistol, {0, 0, 0}, false);
    GunData* data = Data(Role::Pistol);
    // The role data is shared by the guns of that role, so its real damage is kept and written
    // back at the end. A base of 10 makes the factors easy to read.
    const float kept = data->damage;
    data->damage = 10;
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(static_cast<int>(r.playerRole)) + " at level " + std::to_string(r.level));
        level->playerRole = r.playerRole;
        DisplayedLevel::SetProvider([&r] { return r.level; });
        RaycastWeapon gun(bot);
        EXPECT_NEAR(gun.gunDamage, 10 * r.factor, 1e-4f);
        // Drops the level factor and returns to the base damage of the role data.
        gun.SetOriginalDamageBareme();
        EXPECT_FLOAT_EQ(gun.gunDamage, 10);
    }
    // The damage multiplier of the wielder scales the base.
    level->playerRole = Role::Pistol;
    // Read while the gun is being built, so it is set first: 10 × 0.75 = 7.5.
    bot->CharacterWeaponManager()->DamageMultiple = 0.75f;
    EXPECT_FLOAT_EQ(RaycastWeapon(bot).gunDamage, 7.5f);
    DisplayedLevel::SetProvider(nullptr);
    data->damage = kept;
}

TEST_F(RaycastWeaponTest, ABotWithAPistolShootsThePlayerItSeesAndNotOneBehindAWall) {
    Character* bot = Spawn(Role::Pistol, {0, 0, 0}, false);
    Character* player = Spawn(Role::Bat, {0, 0, 8}, true, 180);
    RaycastWeapon* gun = Gun(bot);
    Health* health = player->Health();
    const float full = health->CurrentHealth();
    ASSERT_GT(full, 0);

    // One update finds the player, spends a bullet and starts the attack. Health drops later, when
    // the attack clip reaches its attack frame.
    bot->CharacterWeaponManager()->OnUpdate();
    ASSERT_EQ(gun->Characters().size(), 1u);
    EXPECT_EQ(gun->Characters()[0], player);
    EXPECT_EQ(gun->CurrentBulletCount, gun->MaxBulletCount - 1);
    EXPECT_TRUE(StepUntil([&] { return health->CurrentHealth() < full; }, 1.5f))
        << "the attack frame lands the hit";

    // A wall between them: the ray's first hit is the wall, so nothing is found or fired.
    Step(60);
    const int left = gun->CurrentBulletCount;
    const float before = health->CurrentHealth();
    Box({0, 1, 4}, {4, 4, 0.3f}, "Wall");
    // Cleared so that the check below can tell that no new attack began.
    bot->isAttacking = false;
    bot->CharacterWeaponManager()->OnUpdate();
    EXPECT_TRUE(gun->Characters().empty());
    EXPECT_TRUE(std::isfinite(gun->hitPoint.z));
    // The wall is centred at z = 4 and 0.3 thick, so its near face is at 3.85. The point is
    // recorded even though a wall is no target.
    EXPECT_NEAR(gun->hitPoint.z, 3.85f, 0.05f);
    EXPECT_EQ(gun->CurrentBulletCount, left);
    EXPECT_FALSE(bot->IsAttacking());
    StepSeconds(1);
    EXPECT_FLOAT_EQ(health->CurrentHealth(), before);
}

// The player stands on the ray throughout and one condition changes at a time. The last Draw finds
// the player, which shows that the empty results came from the conditions and not from a poor aim.
TEST_F(RaycastWeaponTest, TheRayIgnoresItsOwnKillsAndWhoCannotDie) {
    Character* bot = Spawn(Role::Pistol, {0, 0, 0}, false);
    Character* player = Spawn(Role::Bat, {0, 0, 8}, true, 180);
    RaycastWeapon* gun = Gun(bot);

    // Puts the player in the set of characters this gun has already dealt with, as the arrival of
    // a killing shot does.
    gun->TargetedCharacters().insert(player);
    gun->Draw();
    EXPECT_TRUE(gun->Characters().empty());
    gun->TargetedCharacters().clear();

    player->CanDie = false;
    gun->Draw();
    EXPECT_TRUE(gun->Characters().empty());
    player->CanDie = true;
    gun->Draw();
    EXPECT_EQ(gun->Characters().size(), 1u);
}

TEST_F(RaycastWeaponTest, AShotFindsTheCharacterThroughItsParentsNotTheRoot) {
    Character* player = Spawn(Role::Pistol, {0, 0, 0}, true);
    Character* bot = Spawn(Role::NextBot, {0, 0, 10}, false, 180);
    // A monster sitting in a hole: the hole is the root, and it has no Character of its own.
    engine::GameObject* hole = engine::GameObject::Create("Hole");
    hole->transform()->setPosition(engine::Vec3(0, 0, 10));
    // The bot's Character now sits below the root, so a lookup that jumped to the root would find
    // nothing.
    bot->transform()->SetParent(hole->transform(), true);
    engine::Physics::SyncTransforms();
    RaycastWeapon* gun = Gun(player);

    gun->Draw();
    ASSERT_EQ(gun->Characters().size(), 1u);
    EXPECT_EQ(gun->Characters()[0], bot);
}

TEST_F(RaycastWeaponTest, AKillingShotMarksTheVictimKillsItAndLetsItFallOnArrival) {
    Character* player = Spawn(Role::Pistol, {0, 0, 0}, true);
    Character* bot = Spawn(Role::NextBot, {0, 0, 10}, false, 180);
    RaycastWeapon* gun = Gun(player);
    // Low enough for a single Pistol hit to kill.
    bot->Health()->SetCurrentHealth(1);
    int kills = 0;
    auto id = Character::OnKill.AddListener(store, [&](Character* killer, Character* victim) {
        kills += killer == player && victim == bot ? 1 : 0;
    });

    gun->Draw();
    ASSERT_EQ(gun->Characters().size(), 1u);
    gun->OnAttackFrame();
    EXPECT_FALSE(bot->IsAlive()) << "the damage kills at once";
    EXPECT_EQ(kills, 1);
    // Damage and marking are two stages. The kill is raised on the attack frame, and the arrow's
    // arrival adds the victim to the set and starts the ragdoll without raising the kill again.
    EXPECT_FALSE(gun->TargetedCharacters().count(bot)) << "marked only when the arrow arrives";
    EXPECT_TRUE(StepUntil([&] { return gun->TargetedCharacters().count(bot) > 0; }, 0.5f));
    EXPECT_EQ(kills, 1) << "a second kill of the dead does nothing";
    EXPECT_TRUE(bot->RagdollController()->IsActive());
    // The event is static and the listener captures locals of this test by reference, so it must
    // not outlive the test.
    Character::OnKill.RemoveListener(id);
}

TEST_F(RaycastWeaponTest, AVictimGoneBeforeTheArrowArrivesIsSkipped) {
    Character* player = Spawn(Role::Pistol, {0, 0, 0}, true);
    Character* bot = Spawn(Role::NextBot, {0, 0, 20}, false, 180);
    RaycastWeapon* gun = Gun(player);
    gun->Draw();
    ASSERT_EQ(gun->Characters().size(), 1u);
    gun->OnAttackFrame();
    // The arrow is already on its way with this bot as its victim. On arrival it has to notice
    // that the bot is gone, log no error and mark nobody.
    engine::Object::Destroy(bot->gameObject());
    LogCapture log;
    Step(30);  // the arrow lands where the victim was
    EXPECT_THAT(log.lines(), Not(Contains(LoggedAtLeast(engine::LogLevel::Error, _))));
    EXPECT_TRUE(gun->TargetedCharacters().empty());
}

TEST_F(RaycastWeaponTest, AShotBreaksABreakablePropThatOnlyThePlayerSeesOffTheDefaultLayer) {
    int broken = 0;
    broker->OnDestroyBreakable.AddListener(store, [&](engine::GameObject*) { ++broken; });
    Character* player = Spawn(Role::Pistol, {0, 0, 0}, true);
    // A Ref turns false once its object is destroyed, which is how the wait further down sees the
    // prop break.
    engine::Ref<engine::GameObject> prop(Box({0, 1.5f, 6}, {2, 3, 1}, "BreakableObject", "Breakable"));
    AimPlayer(player);

    // A bot does not take a prop off the Default layer for a target.
    Character* bot = Spawn(Role::Pistol, {0, 0, -3}, false);
    // Steps the player out of the bot's line, so that the prop is the one thing ahead that the bot
    // could pick.
    player->transform()->setPosition({3, 0, 0});
    AimPlayer(player);
    engine::Physics::SyncTransforms();
    Gun(bot)->Draw();
    EXPECT_TRUE(Gun(bot)->BreakableObjects().empty());
    EXPECT_FALSE(Gun(bot)->HasTargetInRange());
    // The player returns to face the prop, and the bot moves far aside so that it plays no part in
    // the shot.
    player->transform()->setPosition({0, 0, 0});
    bot->transform()->setPosition({20, 0, -3});
    AimPlayer(player);
    engine::Physics::SyncTransforms();

    RaycastWeapon* gun = Gun(player);
    player->CharacterWeaponManager()->OnUpdate();
    ASSERT_EQ(gun->BreakableObjects().size(), 1u);
    // The list is keyed by the prop's own object.
    EXPECT_EQ(gun->BreakableObjects().begin()->first, prop.get());
    EXPECT_EQ(gun->CurrentBulletCount, gun->MaxBulletCount - 1);
    EXPECT_TRUE(StepUntil([&] { return !prop; }, 1.5f)) << "the prop breaks when the arrow arrives";
    EXPECT_EQ(broken, 1);
}

// A prop's pieces carry their own colliders on the prop's layer while it stands: a ray that
// meets a piece takes the prop. Once the piece has gone to the debris layer (the prop broke),
// it is nothing to shoot.
TEST_F(RaycastWeaponTest, ARayMeetingAPieceOfAStandingPropTakesTheProp) {
    Character* player = Spawn(Role::Pistol, {0, 0, 0}, true);
    engine::Ref<engine::GameObject> prop(
        Box({0, 1.5f, 6}, {0.5f, 0.5f, 0.5f}, "BreakableObject", "Breakable"));
    // The leaves stick out of the prop's own box toward the shooter.
    engine::GameObject* piece = Box({0, 1.5f, 5}, {2, 3, 0.2f}, "BreakableObject");
    piece->transform()->SetParent(prop->transform(), true);
    engine::Physics::SyncTransforms();
    RaycastWeapon* gun = Gun(player);

    gun->Draw();
    ASSERT_EQ(gun->BreakableObjects().size(), 1u);
    EXPECT_EQ(gun->BreakableObjects().begin()->first, prop.get());

    piece->setLayer(engine::Layers::NameToLayer("Debris"));
    piece->transform()->setPosition({0, 1.5f, 3});  // flying off, still in the ray's way
    prop->transform()->setPosition({20, 0, 6});
    engine::Physics::SyncTransforms();
    gun->Draw();
    EXPECT_TRUE(gun->BreakableObjects().empty());
}

// The M16 fires every 0.15 s, sooner than its attack clip reaches the attack frame, and each
// new attack restarts the clip: every shot still lands, the one before landing as the next
// is fired.
TEST_F(RaycastWeaponTest, AFastGunHeldOnATargetLandsItsShots) {
    Character* player = Spawn(Role::M16, {0, 0, 0}, true);
    Character* bot = Spawn(Role::NextBot, {0, 0, 10}, false, 180);
    RaycastWeapon* gun = Gun(player);
    ASSERT_NE(gun, nullptr);
    const float full = bot->Health()->CurrentHealth();
    // A thousand times its health, so the bot cannot die and leave the gun without a target.
    bot->Health()->SetCurrentHealth(full * 1000);  // it must live through the burst
    const float start = bot->Health()->CurrentHealth();
    int landed = 0;
    float last = start;
    for (int frame = 0; frame < 60; ++frame) {
        player->CharacterWeaponManager()->OnUpdate();
        Step(1);
        const float now = bot->Health()->CurrentHealth();
        // Counts frames in which health fell, so two hits landing in one frame would count once.
        if (now < last) ++landed;
        last = now;
    }
    // Spent bullets stand for shots fired, which holds as long as no refill comes during the loop.
    const int fired = gun->MaxBulletCount - gun->CurrentBulletCount;
    EXPECT_GE(fired, 5);
    EXPECT_GE(landed, fired - 1) << "every shot but the last in flight has landed";
}

TEST_F(RaycastWeaponTest, AHumanPlayersSwitchWeaponPressGivesAFullM16WithoutError) {
    Character* player = Spawn(Role::Human, {0, 0, 0}, true);
    ASSERT_EQ(player->CharacterWeaponManager()->Weapon(), nullptr);
    ASSERT_EQ(player->skinChanger()->Weapon(), nullptr);
    LogCapture log;
    // Without an argument the switch picks the gun itself. It has to set the role, the gun and the
    // model in the hand together, for a character that had neither gun nor model.
    player->CharacterWeaponManager()->SwitchWeapon();
    EXPECT_EQ(player->GetRole(), Role::M16);
    RaycastWeapon* gun = Gun(player);
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->MaxBulletCount, Data(Role::M16)->magazine);
    EXPECT_EQ(gun->CurrentBulletCount, gun->MaxBulletCount);
    EXPECT_THAT(log.lines(), Not(Contains(LoggedAtLeast(engine::LogLevel::Error, _))));
    ASSERT_NE(player->skinChanger()->Weapon(), nullptr);
}

TEST_F(RaycastWeaponTest, RoleDataThatIsNoGunDataFailsNamingTheRole) {
    Character* bot = Spawn(Role::Pistol, {0, 0, 0}, false);
    // The role stays Pistol while its data becomes the Bat's, which is not GunData. The
    // constructor must throw, and the message must name the character's role.
    bot->dataRole = gm->roleDatas[static_cast<size_t>(Role::Bat)];
    try {
        RaycastWeapon gun(bot);
        FAIL() << "no error";
    } catch (const InvalidDataException& e) {
        EXPECT_NE(std::string(e.what()).find("Pistol"), std::string::npos) << e.what();
    }
}

// The arrows in flight or stuck: the pooled objects that are active.
std::vector<engine::GameObject*> LiveArrows() {
    std::vector<engine::GameObject*> out;
    for (auto* member : engine::FindObjectsOfType<SimplePool::PoolMember>(false))
        out.push_back(member->gameObject());
    return out;
}

TEST_F(RaycastWeaponTest, ABotAimsUpToTheHeightDifferencePlusAThirdAboveTheHitPoint) {
    Character* bot = Spawn(Role::Pistol, {0, 0, 0}, false);
    Character* player = Spawn(Role::Bat, {0, 0.6f, 8}, true, 180);
    RaycastWeapon* gun = Gun(bot);
    gun->Draw();
    ASSERT_EQ(gun->Characters().size(), 1u);
    const engine::Vec3 hit = gun->hitPoint;
    const float b = player->perspectiveCamera->transform()->position().y -
                    bot->perspectiveCamera->transform()->position().y;
    ASSERT_NEAR(b, 0.6f, 1e-3f);
    // The damage draw, then the aim draw at the top of U(0, b + 0.3).
    auto top = std::make_unique<testsupport::QueueSource>();
    // Values are handed out in order, so the first must go to the damage and the second to the
    // aim. The largest 32-bit value gives the top of the range, here 0.6 + 0.3 = 0.9 above the hit
    // point.
    top->values = {0, 0xFFFFFFFFu};
    engine::Random::SetSource(std::move(top));
    gun->Execute(player);
    engine::Random::SetSource(nullptr);
    ASSERT_EQ(LiveArrows().size(), 1u);
    engine::GameObject* arrow = LiveArrows()[0];
    Step(20);  // 8 units at speed 100
    EXPECT_NEAR(arrow->transform()->position().y, hit.y + b + 0.3f, 1e-3f);
    EXPECT_NEAR(arrow->transform()->position().z, hit.z, 1e-3f);
    EXPECT_FLOAT_EQ(arrow->transform()->localScale().x, 1) << "stuck at local scale 1";
    StepSeconds(3.1f);
    EXPECT_TRUE(LiveArrows().empty()) << "back in the pool 3 s later";
}

TEST_F(RaycastWeaponTest, AnEmptyShotFliesOutToTheRangeShrinkingAndReturnsToThePool) {
    Character* player = Spawn(Role::Pistol, {0, 0, 0}, true);
    RaycastWeapon* gun = Gun(player);
    gun->Draw();
    EXPECT_FALSE(gun->HasTargetInRange());
    // With nothing on the ray, Draw leaves an infinite hitPoint, and the attack frame must still
    // send an arrow to a finite place.
    EXPECT_TRUE(std::isinf(gun->hitPoint.x));
    gun->OnAttackFrame();
    ASSERT_EQ(LiveArrows().size(), 1u);
    engine::GameObject* arrow = LiveArrows()[0];
    StepSeconds(0.15f);
    // The arrow starts at the template's scale of 0.1 and shrinks as it flies, so it is already
    // smaller here.
    EXPECT_LT(arrow->transform()->localScale().x, 0.1f);
    StepSeconds(0.2f);
    EXPECT_TRUE(LiveArrows().empty());
    EXPECT_FALSE(arrow->activeSelf());
    // The next shot gets the arrow back at the template's size.
    gun->OnAttackFrame();
    ASSERT_EQ(LiveArrows().size(), 1u);
    // The pool hands back the same object, so its scale must be restored or the second arrow would
    // start out shrunken.
    EXPECT_EQ(LiveArrows()[0], arrow);
    EXPECT_FLOAT_EQ(arrow->transform()->localScale().x, 0.1f);
}

TEST_F(RaycastWeaponTest, AJumpscareOnTheRayIsShotButStays) {
    Character* player = Spawn(Role::Pistol, {0, 0, 0}, true);
    engine::Ref<engine::GameObject> scare(Box({0, 1.5f, 5}, {1, 3, 1}, "Default", "Jumpscare"));
    RaycastWeapon* gun = Gun(player);
    LogCapture log;
    player->CharacterWeaponManager()->OnUpdate();
    ASSERT_EQ(gun->Jumpscares().size(), 1u);
    // A jump-scare counts as a target, so the gun spends a bullet on it.
    EXPECT_EQ(gun->CurrentBulletCount, gun->MaxBulletCount - 1);
    EXPECT_TRUE(StepUntil(
        [&] {
            return ::testing::Value(log.lines(), Contains(Logged(engine::LogLevel::Info, "Kill jumpscare")));
        },
        1.5f));
    Step(10);
    EXPECT_TRUE(scare);
    // The arrow goes back to the pool when it hits, where one that hits a character stays stuck
    // for a while.
    EXPECT_TRUE(LiveArrows().empty());
    // A jump-scare removed while its arrow flies is skipped.
    player->isAttacking = false;
    gun->Draw();
    gun->OnAttackFrame();
    engine::Object::DestroyImmediate(scare.get());
    Step(10);
    EXPECT_TRUE(LiveArrows().empty());
}

TEST_F(RaycastWeaponTest, TheAimAreaIsTheStripAheadOfTheSensorMesh) {
    Character* bot = Spawn(Role::Pistol, {0, 0, 0}, false);
    RaycastWeapon* gun = Gun(bot);
    const float range = Data(Role::Pistol)->range;
    struct Row {
        engine::Vec3 at;
        float size;
        bool in;
    };
    // Positions are in the sensor's own space and the size reaches out on each side. At the far
    // edge, range + 0.3 with size 0.5 reaches back to range - 0.2 and counts, while range + 0.5
    // just touches and does not. To the side, 0.9 with size 0.5 reaches in to 0.4 and counts,
    // while 1.1 reaches 0.6 and does not.
    const Row rows[] = {
        {{0, 0, 0}, 0.f, true},
        {{0.4f, 0, -0.3f}, 0.1f, true},  // near the origin
        {{0, 0, -1.f}, 0.4f, false},
        {{0, 0, range - 0.1f}, 0.05f, true},
        {{0, 0, range - 0.1f}, 0.f, false},   // the overlap test is strict: a bare point never overlaps
        {{0, 0, range + 0.5f}, 0.5f, false},  // touching the far edge exactly
        {{0, 0, range + 0.3f}, 0.5f, true},
        {{0, 0, range + 0.6f}, 0.5f, false},
        {{0.9f, 0, 10}, 0.5f, true},
        {{1.1f, 0, 10}, 0.5f, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.at.x) + ", " + std::to_string(r.at.z));
        const engine::Vec3 world = bot->fovMeshFilter->transform()->TransformPoint(r.at);
        EXPECT_EQ(gun->IsInRange(world, r.size), r.in);
    }
}

TEST_F(RaycastWeaponTest, CleanUpResetsThePlayersShownModelPoseOnly) {
    Character* player = Spawn(Role::Pistol, {0, 0, 0}, true);
    Character* bot = Spawn(Role::Pistol, {5, 0, 0}, false);
    PresetPositioner* mine = player->skinChanger()->Weapon()->presetPositioner.get();
    PresetPositioner* theirs = bot->skinChanger()->Weapon()->presetPositioner.get();
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    engine::Transform* hand = mine->transform()->parent();
    ASSERT_NE(hand, nullptr);
    // Both models out of the hand as a scope pose leaves them, the camera zoomed in.
    const engine::Vec3 away(0.3f, -0.2f, 0.5f);
    // Both models get the same disturbed pose, so any difference afterwards comes from who holds
    // the gun.
    for (PresetPositioner* pose : {mine, theirs}) {
        pose->transform()->setLocalPosition(away);
        pose->IsScope = true;
    }
    camera->fieldOfView = 25;
    Gun(player)->CleanUp();
    EXPECT_EQ(mine->transform()->parent(), hand);
    EXPECT_EQ(mine->transform()->localPosition(), mine->presetPosition);
    EXPECT_FALSE(mine->IsScope);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);

    // Zoomed in again, because the player's clean-up has just reset the view to 60.
    camera->fieldOfView = 25;
    Gun(bot)->CleanUp();
    EXPECT_EQ(theirs->transform()->localPosition(), away) << "a bot's clean-up leaves its model alone";
    EXPECT_TRUE(theirs->IsScope);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 25) << "and the player's camera";
}

TEST_F(RaycastWeaponTest, OverlappingReloadsEachFinishAndStopWithTheWielder) {
    Character* bot = Spawn(Role::Pistol, {0, 0, 0}, false);
    RaycastWeapon* gun = Gun(bot);
    gun->CurrentBulletCount = 0;
    gun->ReloadMagazine(0);
    StepSeconds(0.5f);
    gun->ReloadMagazine(0);
    // At 1.05 seconds the first reload has finished and the second, begun at 0.5, is still
    // running.
    StepSeconds(0.55f);
    EXPECT_EQ(gun->CurrentBulletCount, gun->MaxBulletCount);
    // Lowered again so that the second refill, due at about 1.5 seconds, has something to change.
    gun->CurrentBulletCount = 1;
    StepSeconds(0.5f);
    EXPECT_EQ(gun->CurrentBulletCount, gun->MaxBulletCount) << "the second reload finished on its own";

    gun->CurrentBulletCount = 0;
    gun->ReloadMagazine(0);
    // The reload runs as a coroutine on the wielder, so stopping the wielder's coroutines cancels
    // the refill and the magazine stays empty.
    bot->StopAllCoroutines();  // as a death does
    StepSeconds(1.2f);
    EXPECT_EQ(gun->CurrentBulletCount, 0);
}

TEST_F(RaycastWeaponTest, EveryGunRoleShootsWithItsOwnModelAndLandsTheHitOnTheAttackFrame) {
    for (Role role : {Role::M16, Role::Gatling, Role::ShotGun, Role::Sniper, Role::Pistol, Role::Bow,
                      Role::SMG, Role::Vector}) {
        SCOPED_TRACE(Weapon::RoleName(role));
        LogCapture log;
        Character* player = Spawn(role, {0, 0, 0}, true);
        Character* bot = Spawn(Role::NextBot, {0, 0, 6}, false, 180);
        RaycastWeapon* gun = Gun(player);
        ASSERT_NE(gun, nullptr);
        // Each of these roles, not just the Bow, must have a model of this type, with its arrow
        // and muzzle set.
        auto* model = dynamic_cast<BowWeaponUser*>(player->skinChanger()->Weapon());
        ASSERT_NE(model, nullptr);
        EXPECT_TRUE(model->arrow);
        EXPECT_TRUE(model->Muzzle);
        const float full = bot->Health()->CurrentHealth();
        player->CharacterWeaponManager()->OnUpdate();
        EXPECT_EQ(gun->CurrentBulletCount, gun->MaxBulletCount - 1);
        EXPECT_TRUE(StepUntil([&] { return bot->Health()->CurrentHealth() < full; }, 1.5f));
        EXPECT_THAT(log.lines(), Not(Contains(LoggedAtLeast(engine::LogLevel::Error, _))));
        // Both are removed at once, so the next role starts with a single player and nobody else
        // on the ray.
        engine::Object::DestroyImmediate(player->gameObject());
        engine::Object::DestroyImmediate(bot->gameObject());
        Step();
    }
}

}  // namespace
