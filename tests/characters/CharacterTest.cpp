// The character actor: maximum health and speed by role, the death chain and its guards, the
// stun, the attack cooldown, the freeze, the weapon a dying bot drops and the zone that kills
// the player, and the pet it is given.
#include <gtest/gtest.h>

#include "characters/PetController.h"
#include "characters/ZombieDisabler.h"
#include "core/hub/PrefabStorage.h"
#include "core/rules/RulesDaddyBaby.h"
#include "core/sound/SoundManager.h"
#include "engine/physics/BoxCollider.h"
#include "tests/characters/CharacterWorld.h"
#include "weapons/WeaponPicker.h"
#include "weapons/WeaponPickerDirectSpawner.h"
#include "weapons/WeaponPickerManager.h"
#include "weapons/WeaponUser.h"

namespace {

using chartest::CharacterWorld;
using chartest::RecordingWeapon;

// Each test gets a new world in which the role data starts at 100 health, speed 4 and a cooldown
// of 0.5 s; the expected numbers rest on these. Make hands back a character that already has its
// role and is renewed, so statistics, difficulty or level settings that should count must be
// written before it.
class CharacterTest : public CharacterWorld {};

TEST_F(CharacterTest, SetRoleGivesTheMaximumHealthOfTheKindOfCharacter) {
    struct Case {
        const char* what;
        Role role;
        bool isPlayer;
        int hpLevel;
        float maxHP;
        float expected;
    };
    const Case cases[] = {
        {"human player: role data plus the HP stat", Role::Sword, true, 5, 100, 105},
        {"human player without upgrades", Role::M16, true, 0, 100, 100},
        {"monster player: 30 plus the HP stat, whatever the role data says", Role::NextBot, true, 5, 80, 35},
        {"human bot: the role data only", Role::Sword, false, 5, 60, 60},
        {"monster bot: the role data", Role::Blue, false, 5, 80, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameManager::Stats.hp = c.hpLevel;
        // Written before Make, since the maximum is worked out when the role is set. In the
        // monster player's row 30 + 5 gives 35, though its data says 80.
        Data(c.role)->maxHP = c.maxHP;
        Character* character = Make(c.role, c.isPlayer);
        EXPECT_FLOAT_EQ(character->Health()->MaxHealth, c.expected);
    }

    // The current health is not touched by a role change.
    GameManager::Stats.hp = 0;
    Character* bot = Make(Role::Sword, false);
    // 7 is neither maximum, 60 or 80, so a refill by the role change would show.
    bot->Health()->SetCurrentHealth(7);
    bot->SetRole(Role::Blue);
    EXPECT_FLOAT_EQ(bot->Health()->CurrentHealth(), 7);
    // 80 is still there from the table's last row, which wrote it into Blue's role data.
    EXPECT_FLOAT_EQ(bot->Health()->MaxHealth, 80);
}

TEST_F(CharacterTest, RoleSpeedFollowsTheStatsTheDifficultyAndTheAlliance) {
    GameManager::Stats.speed = 4;
    EXPECT_FLOAT_EQ(Make(Role::M16, true)->roleSpeed, 5.8f) << "5.5 + 4 levels of 0.075";

    LevelDifficulty difficulty;
    difficulty.aiSpeed.value = 25;
    difficulty.aiSpeed.maxValue = 25;
    level->LevelDifficulty = &difficulty;
    Character* bot = Make(Role::Blue, false);
    EXPECT_FLOAT_EQ(bot->roleSpeed, 5.0f) << "4 m/s + 25 %";
    EXPECT_FLOAT_EQ(bot->Speed(), 5.0f);

    // An ally of the player gets no difficulty bonus.
    level->rulesController = level->gameObject()->AddComponent<RulesDaddyBaby>();
    bot->CalculateRoleSpeed();
    EXPECT_FLOAT_EQ(bot->roleSpeed, 4.0f);

    // Without a level nothing is added either.
    level->rulesController = level->gameObject()->AddComponent<RulesManager>();
    // The default rules are back and the difficulty is still at 25, so the bonus can only vanish
    // for lack of a level.
    gm->currentLevelManager = nullptr;
    bot->CalculateRoleSpeed();
    EXPECT_FLOAT_EQ(bot->roleSpeed, 4.0f);
}

TEST_F(CharacterTest, ALethalHitRunsTheDeathChainInOrder) {
    auto* soundObject = engine::GameObject::Create("SoundManager");
    soundObject->AddComponent<SoundManager>();
    std::vector<std::string> log;

    Character* killer = Make(Role::Sword, true);
    // The victim's health is watched before the character hooks it, so the watcher hears the
    // death report first.
    auto* victimObject = engine::GameObject::Create("Victim");
    // Put together by hand in Make's order of parts, because Make adds Health and Character with
    // no gap in which a listener could be registered.
    victimObject->AddComponent<SkinChanger>();
    victimObject->AddComponent<CharacterWeaponManager>();
    auto* health = victimObject->AddComponent<Health>();
    health->OnDie.AddListener(health, [&](engine::GameObject* source) {
        log.push_back(source == killer->gameObject() ? "Health.OnDie(killer)" : "Health.OnDie(?)");
    });
    auto* victim = victimObject->AddComponent<Character>();
    victim->audioSource = victimObject->AddComponent<engine::AudioSource>();
    victim->audioSource->playOnAwake = false;
    victim->dieSound = Clip("die");
    victim->SetRole(Role::Blue);
    victim->Renew(true);
    // Comes after SetRole and Renew, as a character of an armed role can hold a weapon of its own
    // by then, and this one has to replace it. The log is emptied next so that entries from the
    // preparation do not count.
    victim->CharacterWeaponManager()->SetWeapon(std::make_unique<RecordingWeapon>(victim, &log));
    log.clear();

    Character::OnKill.AddListener(victim, [&](Character* k, Character* v) {
        // A kill is announced while the victim still lives, and OnDie only once it does not. A
        // wrong killer, victim or state writes the entry with a question mark, which makes the
        // comparison below fail at that link.
        log.push_back(k == killer && v == victim && v->IsAlive() ? "OnKill" : "OnKill(?)");
    });
    Character::OnDie.AddListener(victim, [&](Character* v, Character* k) {
        bool sounding = v->audioSource->isPlaying() && v->audioSource->clip() == v->dieSound.get();
        log.push_back(sounding ? "death sound" : "no death sound");
        log.push_back(v == victim && k == killer && !v->IsAlive() ? "OnDie" : "OnDie(?)");
    });

    health->TakeDamage(150, killer->gameObject());
    const std::vector<std::string> expected = {"Health.OnDie(killer)", "OnKill", "death sound", "OnDie",
                                               "CleanUp"};
    EXPECT_EQ(log, expected);
    EXPECT_FLOAT_EQ(health->CurrentHealth(), 0);
    EXPECT_FALSE(victim->CanDie);
    EXPECT_FALSE(victim->CanMove);
    EXPECT_FALSE(victim->CanKill);

    // Further hits on the body report the death again, and nothing more happens.
    log.clear();
    // Even a hit of 0 on a body with no health left makes Health report a death, so it is the
    // character's own guard that keeps the rest of the chain from running twice.
    health->TakeDamage(0, killer->gameObject());
    EXPECT_EQ(log, std::vector<std::string>{"Health.OnDie(killer)"});
}

TEST_F(CharacterTest, KillAndDieIgnoreTheDeadTheProtectedAndTheKillerItself) {
    Character* player = Make(Role::Sword, true);
    Character* bot = Make(Role::Blue, false);
    int kills = 0;
    std::vector<Character*> killers;
    // The events are shared by all characters, so the owner given here does not narrow them: the
    // death of another bot further down is heard as well.
    Character::OnKill.AddListener(bot, [&](Character*, Character*) { ++kills; });
    Character::OnDie.AddListener(bot, [&](Character*, Character* k) { killers.push_back(k); });

    EXPECT_FALSE(player->Kill(player)) << "nobody kills himself";
    bot->CanDie = false;
    EXPECT_FALSE(player->Kill(bot)) << "a protected victim";
    EXPECT_TRUE(bot->IsAlive());
    bot->CanDie = true;
    EXPECT_TRUE(player->Kill(bot));
    EXPECT_FALSE(player->Kill(bot)) << "already dead";
    EXPECT_FALSE(bot->Die(player)) << "dies once";
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(killers, std::vector<Character*>{player});

    // Damage with no source: a death with no killer and no kill.
    Character* other = Make(Role::Human, false);
    other->Health()->TakeDamage(1000, nullptr);
    EXPECT_FALSE(other->IsAlive());
    EXPECT_EQ(kills, 1);
    // A listener of OnDie has to accept a null killer.
    EXPECT_EQ(killers, (std::vector<Character*>{player, nullptr}));
}

TEST_F(CharacterTest, OverlappingStunsHalveTheSpeedOnceAndEndAtTheRoleSpeed) {
    Character* bot = Make(Role::Blue, false);
    // The steps below need this start: one halving gives 2, a second would give 1.
    ASSERT_FLOAT_EQ(bot->roleSpeed, 4);
    bot->GetStunt();
    EXPECT_FLOAT_EQ(bot->roleSpeed, 2);
    StepSeconds(0.2);
    bot->GetStunt();
    EXPECT_FLOAT_EQ(bot->roleSpeed, 2) << "a second stun does not halve again";
    // Counted from the first stun, the second begins at 0.2 s and the checks fall at 0.45 s and
    // 0.8 s, that is 0.25 s and 0.6 s into the second. The middle check can catch the first stun's
    // end only if a stun lasts more than 0.25 s and at most 0.45 s.
    StepSeconds(0.25);
    EXPECT_FLOAT_EQ(bot->roleSpeed, 2) << "the first stun's end leaves the second running";
    StepSeconds(0.35);
    EXPECT_FLOAT_EQ(bot->roleSpeed, 4) << "0.6 s after the second stun began";

    // A role change inside a stun does not leave the bot slow after it.
    bot->GetStunt();
    bot->SetRole(Role::Green);
    // Green's speed is 4 too, so a stun that ended by restoring 2, or by doubling the new speed to
    // 8, would show.
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(bot->roleSpeed, 4);
}

TEST_F(CharacterTest, AnAttackHoldsTheCooldownAndTheFreezeEndsByTheWeapon) {
    Character* player = Make(Role::Sword, true);
    EXPECT_TRUE(player->CanNotAttack()) << "no weapon";
    player->CharacterWeaponManager()->SetWeapon(std::make_unique<RecordingWeapon>(player, nullptr));
    EXPECT_TRUE(player->CanNotAttack()) << "no weapon model shown";
    auto* modelObject = engine::GameObject::Create("Model");
    player->skinChanger()->weapon = modelObject->AddComponent<WeaponUser>();
    EXPECT_FALSE(player->CanNotAttack());

    player->Attack();
    EXPECT_TRUE(player->IsAttacking());
    StepSeconds(0.45);
    EXPECT_TRUE(player->CanNotAttack()) << "within the role's 0.5 s";
    EXPECT_TRUE(player->IsAttacking());
    StepSeconds(0.1);
    // Ask this before IsAttacking: the call itself ends the attack, now 0.55 s old against a
    // cooldown of 0.5 s, and in the other order the flag would still be set.
    EXPECT_FALSE(player->CanNotAttack());
    EXPECT_FALSE(player->IsAttacking()) << "the first call after the cooldown clears it";

    // Bots attack only where the level allows it.
    level->canAIAttack = false;
    Character* bot = Make(Role::Blue, false);
    bot->CharacterWeaponManager()->SetWeapon(std::make_unique<RecordingWeapon>(bot, nullptr));
    // With a weapon, a model and CanKill forced to true below, only the level's ban is left to
    // stop the bot.
    bot->skinChanger()->weapon = player->skinChanger()->weapon;
    EXPECT_FALSE(bot->CanKill);
    bot->CanKill = true;
    EXPECT_TRUE(bot->CanNotAttack());

    // A freeze ends with the right to kill only for a character that holds a weapon.
    player->BeginReTransform();
    EXPECT_FALSE(player->CanMove);
    EXPECT_FALSE(player->CanDie);
    // The player still holds the recording weapon, so it regains CanKill; the unarmed bot below
    // gets its movement back but not that right.
    player->EndReTransform();
    EXPECT_TRUE(player->CanKill);
    EXPECT_TRUE(player->CanDie);
    Character* unarmed = Make(Role::Human, false);
    unarmed->BeginReTransform();
    unarmed->EndReTransform();
    EXPECT_FALSE(unarmed->CanKill);
    EXPECT_TRUE(unarmed->CanMove);
}

TEST_F(CharacterTest, ADyingBotDropsItsWeaponModelOnTheMesh) {
    Floor(engine::Vec3(0.f), 20, 2);
    Bake();
    auto* store = engine::GameObject::Create("PrefabStorage")->AddComponent<PrefabStorage>();
    engine::GameObject* pickerTemplate = engine::GameObject::Create("WeaponPicker");
    pickerTemplate->AddComponent<WeaponPicker>();
    pickerTemplate->SetActive(false);
    store->WeaponPicker = pickerTemplate;
    auto* pickers = level->gameObject()->AddComponent<WeaponPickerManager>();
    level->weaponPickerManager = pickers;
    // A level whose one spawner is full: the totals are set, and only drops make pick-ups.
    auto* spawner = engine::GameObject::Create("Spawner")->AddComponent<WeaponPickerDirectSpawner>();
    spawner->maxAmount = 0;
    pickers->weaponPickerSpawners.emplace_back(spawner);
    pickers->roles = {{Role::Human, 10}};
    pickers->Spawn();
    ASSERT_EQ(pickers->weaponCount, 10);
    ASSERT_TRUE(pickers->WeaponPickers().empty());

    auto* model = engine::GameObject::Create("Model")->AddComponent<WeaponUser>();
    // An unarmed role holds no weapon of its own, so the model it shows is dropped.
    for (int i = 0; i < 10; ++i) {
        Character* bot = Make(Role::Human, false, engine::Vec3(0, 2, 0));
        bot->skinChanger()->weapon = model;
        ASSERT_TRUE(bot->Die(nullptr));
    }
    // A player's model stays with the player, and so does the model of a bot holding a weapon.
    Character* armed = Make(Role::Sword, false, engine::Vec3(0, 2, 0));
    armed->skinChanger()->weapon = model;
    ASSERT_NE(armed->CharacterWeaponManager()->Weapon(), nullptr);
    armed->Die(nullptr);
    // Human like the ten bots, thus unarmed: being the player is the only thing that keeps its
    // model from dropping.
    Character* player = Make(Role::Human, true, engine::Vec3(0, 2, 0));
    player->skinChanger()->weapon = model;
    player->Die(nullptr);
    Step();

    const auto& dropped = pickers->WeaponPickers();
    ASSERT_EQ(dropped.size(), 10u);
    for (const auto& picker : dropped) {
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->GetRole(), Role::Human);
        ASSERT_TRUE(picker->model);
        // All the bots showed the one model, and an object has one root, so each pick-up must
        // carry a copy of its own.
        EXPECT_EQ(picker->model->transform()->root(), picker->transform()) << "it shows the model";
        EXPECT_EQ(picker->gameObject()->scene(), level->gameObject()->scene()) << "it belongs to the level";
        const engine::Vec3 at = picker->transform()->position();
        EXPECT_NEAR(at.y, 2, 0.3f) << "on the mesh, not at the random point's height";
        EXPECT_LE(glm::length(engine::Vec2(at.x, at.z)), 3.3f);
    }
    EXPECT_EQ(spawner->spawnedAmount, 0) << "no spawner counts a drop";
}

TEST_F(CharacterTest, TheZombieZoneKillsThePlayerAloneWithNoKiller) {
    Character* player = Make(Role::Sword, true);
    player->gameObject()->setTag("Player");
    Character* bot = Make(Role::Sword, false);
    auto* zone = engine::GameObject::Create("Zone")->AddComponent<ZombieDisabler>();
    std::vector<Character*> killers;
    Character::OnDie.AddListener(zone, [&](Character*, Character* k) { killers.push_back(k); });

    // The zone is called directly, with no physics step. The bot has the player's role, so the
    // role cannot be what spares it.
    zone->OnTriggerEnter(*bot->gameObject()->AddComponent<engine::BoxCollider>());
    EXPECT_TRUE(bot->IsAlive());
    EXPECT_TRUE(bot->CanTurnToZombie);

    // The collider is on a child that has neither the tag nor a Character, so the zone has to find
    // the player from the limb upwards.
    auto* limb = engine::GameObject::Create("Limb", player->transform());
    zone->OnTriggerEnter(*limb->AddComponent<engine::BoxCollider>());
    EXPECT_FALSE(player->IsAlive());
    EXPECT_FALSE(player->CanTurnToZombie);
    EXPECT_EQ(killers, std::vector<Character*>{nullptr});
}

TEST_F(CharacterTest, InitPetKeepsTheSamePetAndMinusOneRemovesIt) {
    auto* storage = engine::GameObject::Create("PrefabStorage")->AddComponent<PrefabStorage>();
    for (int i = 0; i < 2; ++i) {
        auto* pet = engine::GameObject::Create("Pet" + std::to_string(i));
        // Switched off before the component goes on, so the template does not run as a pet;
        // InitPet has to switch on the one it gives.
        pet->SetActive(false);
        pet->AddComponent<PetController>();
        storage->Pets.push_back(pet);
    }
    Character* player = Make(Role::Sword, true);
    player->InitPet(1);
    // A Ref and not a plain pointer, since it reads as null once the object is destroyed, which is
    // checked below.
    engine::Ref<PetController> pet = player->PetController();
    ASSERT_NE(pet.get(), nullptr);
    EXPECT_EQ(pet->id, 1);
    EXPECT_EQ(pet->Owner(), player);
    EXPECT_TRUE(pet->gameObject()->activeSelf());
    player->InitPet(1);
    EXPECT_EQ(player->PetController(), pet.get()) << "the same pet stays";
    player->InitPet(-1);
    Step();
    EXPECT_EQ(player->PetController(), nullptr);
    EXPECT_EQ(pet.get(), nullptr) << "destroyed";
    // Only indices 0 and 1 exist; an index past the end leaves the player without a pet.
    player->InitPet(7);
    EXPECT_EQ(player->PetController(), nullptr) << "no such pet";
}

}  // namespace
