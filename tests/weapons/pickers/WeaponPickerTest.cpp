// Weapon pick-ups on a small baked floor: the manager's two spawn passes and its spawner draw,
// the spawners' free-spot search, the reach test, taking and respawning.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>

#include "core/hub/PrefabStorage.h"
#include "engine/base/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "tests/characters/CharacterWorld.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RandomSources.h"
#include "weapons/RaycastWeapon.h"
#include "weapons/WeaponData.h"
#include "weapons/WeaponPicker.h"
#include "weapons/WeaponPickerCircleSpawner.h"
#include "weapons/WeaponPickerDirectSpawner.h"
#include "weapons/WeaponPickerManager.h"
#include "weapons/WeaponUser.h"

namespace {

using engine::Vec3;

// Obstacle() puts its boxes on this layer. The cases about taken spots hold only while
// WeaponPickerSpawner::OccupiedMask includes it.
constexpr int kObstacleLayer = 11;

// The manager sits on an inactive object from SetUp until Start. A case therefore adds its
// spawners under that object first and calls Start afterwards, which wakes the manager and
// collects them.
class PickerTest : public chartest::CharacterWorld {
  protected:
    void SetUp() override {
        roleData.clear();  // a case that starts the world afresh gets fresh role data
        CharacterWorld::SetUp();
        engine::Log::SetEnabled(true);
        engine::Log::SetLevel(engine::LogLevel::Info);
        Floor(Vec3(0.f), 40);
        Bake();
        auto* store = engine::GameObject::Create("PrefabStorage")->AddComponent<PrefabStorage>();
        // The template is switched off once its components are on, so it does not act as a pick-up
        // lying in the world itself. PrefabStorage holds it for the spawners.
        engine::GameObject* pickerTemplate = engine::GameObject::Create("WeaponPicker");
        pickerTemplate->setLayer(9);
        pickerTemplate->AddComponent<WeaponPicker>()->radius = 1;
        auto* trigger = pickerTemplate->AddComponent<engine::SphereCollider>();
        trigger->setRadius(1);
        trigger->setIsTrigger(true);
        pickerTemplate->SetActive(false);
        store->WeaponPicker = pickerTemplate;
        // These are the only roles the cases spawn. Each needs a WeaponUser in its data, because a
        // pick-up whose role has no model cleans itself up, as a later case shows by emptying the
        // Bat's list.
        for (Role role : {Role::M16, Role::Bat, Role::Pistol}) {
            engine::GameObject* model = engine::GameObject::Create("Model " + Weapon::RoleName(role));
            model->AddComponent<WeaponUser>();
            model->SetActive(false);
            Data(role)->weaponUsers.emplace_back(model->GetComponent<WeaponUser>());
        }
        // A recognisable damage value: the taking case expects exactly 12 on the gun the player
        // receives.
        dynamic_cast<GunData*>(Data(Role::M16))->damage = 12;
        engine::GameObject* holder = engine::GameObject::Create("WeaponPickers");
        holder->SetActive(false);
        manager = holder->AddComponent<WeaponPickerManager>();
        // The taking case steps 4.9 s and then 0.2 s around this delay, so changing it means
        // changing those steps too.
        manager->timeRespawn = 5;
    }
    void TearDown() override {
        // Removes a queue left by Draws, so that its fixed values do not reach the next case, even
        // when this one stopped early on a failed ASSERT.
        engine::Random::SetSource(nullptr);
        CharacterWorld::TearDown();
    }
    // Adds a spawner as a child of the manager's object. It has to be called before Start, which
    // gathers the spawners. `maxAmount` is the number at which the spawner counts as full.
    WeaponPickerDirectSpawner* Direct(const Vec3& at, int maxAmount = 10) {
        engine::GameObject* g = engine::GameObject::Create("Direct", manager->transform());
        g->transform()->setPosition(at);
        auto* s = g->AddComponent<WeaponPickerDirectSpawner>();
        s->maxAmount = maxAmount;
        return s;
    }
    // Wakes the manager with the spawners made so far among its children.
    void Start(std::vector<CharacterProperty> roles) {
        // The roles go in before the object wakes, so the manager never runs with an empty list.
        // The spawners are collected last, when the manager and its children are active.
        manager->roles = std::move(roles);
        manager->gameObject()->SetActive(true);
        manager->GetAllSpawners();
        level->weaponPickerManager = manager;
    }
    // A cube of side `size` centred on `at`. With the default size, a centre at y = 0.5 makes it
    // stand on the floor, from 0 to 1.
    engine::GameObject* Obstacle(const Vec3& at, float size = 1) {
        engine::GameObject* g = engine::GameObject::Create("Obstacle");
        g->transform()->setPosition(at);
        g->AddComponent<engine::BoxCollider>()->setSize(Vec3(size));
        g->setLayer(kObstacleLayer);
        // Without this the physics queries made in the same frame could still miss the box at its
        // new place.
        engine::Physics::SyncTransforms();
        return g;
    }
    // A player standing at `at` with a body that can take pick-ups.
    Character* Player(Role role, const Vec3& at) {
        Character* c = Make(role, true, at);
        auto* controller = c->gameObject()->AddComponent<engine::CharacterController>();
        // The reach case depends on this radius: it adds 0.4 to the pick-up's own radius.
        controller->setRadius(0.4f);
        c->characterController = controller;
        c->scaleObject = engine::GameObject::Create("Figure", c->transform());
        return c;
    }
    // Counts the pick-ups that still exist. A role with none has no entry at all, so a map
    // compared with the result must not list it with 0.
    std::map<Role, int> LiveByRole() const {
        std::map<Role, int> out;
        for (const auto& p : manager->WeaponPickers())
            if (p) ++out[p->GetRole()];
        return out;
    }
    // Replaces the random source with a queue of fixed values. It stays in place until
    // SetSource(nullptr), which a case calls itself when it needs ordinary draws again.
    static void Draws(std::initializer_list<uint32_t> values) {
        auto source = std::make_unique<testsupport::QueueSource>();
        source->values = values;
        engine::Random::SetSource(std::move(source));
    }

    WeaponPickerManager* manager = nullptr;
};

TEST_F(PickerTest, SpawnPlacesTheSmallestAmountOfEachRoleThenDrawsTheRestFromTheEntries) {
    struct Row {
        const char* name;
        std::vector<CharacterProperty> roles;
        int count, min;
        std::map<Role, int> live;
        bool tooManyDraws;
    };
    // `count` is the sum of the amounts and `min` the smallest one. In the last row 1 + 4 gives 5
    // and the smallest is 1: the first pass places one M16 and one Bat, leaving 3 extras for 2
    // entries. Each entry is drawn once, so 4 pick-ups lie there instead of 5 and the shortage is
    // logged. With an amount of 0 the first pass places nothing, and both pick-ups come from the
    // draw.
    const Row rows[] = {
        {"M16 x2, Bat x1", {{Role::M16, 2}, {Role::Bat, 1}}, 3, 1, {{Role::M16, 2}, {Role::Bat, 1}}, false},
        {"one role", {{Role::Pistol, 2}}, 2, 2, {{Role::Pistol, 2}}, false},
        {"a role listed twice", {{Role::M16, 2}, {Role::M16, 1}}, 3, 1, {{Role::M16, 3}}, false},
        {"an amount of 0",
         {{Role::Pistol, 0}, {Role::M16, 2}},
         2,
         0,
         {{Role::Pistol, 1}, {Role::M16, 1}},
         false},
        {"more extras than entries",
         {{Role::M16, 1}, {Role::Bat, 4}},
         5,
         1,
         {{Role::M16, 2}, {Role::Bat, 2}},
         true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row needs a world without the previous row's pick-ups and spawners. The first round
        // discards the world the fixture has just built, and the last one is left to the fixture's
        // own TearDown.
        TearDown();
        SetUp();
        // Spawners of one pick-up each: a full one is never drawn twice.
        for (int i = 0; i < 5; ++i)
            Direct({-8.f + 4.f * static_cast<float>(i), 0, 0}, 1);
        Start(r.roles);
        testsupport::LogCapture log;
        manager->Spawn();
        EXPECT_EQ(manager->weaponCount, r.count);
        EXPECT_EQ(manager->minWeaponPerRole, r.min);
        EXPECT_EQ(manager->maxWeaponPerRole, r.count);
        // This compares pointers, not text, which works because `r` refers to the rows themselves.
        if (r.name == rows[0].name) {
            EXPECT_GE(LiveByRole()[Role::M16], 1);
            EXPECT_EQ(LiveByRole()[Role::Bat], 1);
            EXPECT_EQ(manager->WeaponPickers().size(), 3u);
        } else {
            EXPECT_EQ(LiveByRole(), r.live);
        }
        EXPECT_EQ(log.Count("extra pick-ups but offers only"), r.tooManyDraws ? 1 : 0);
        // The spawners' own counts and the manager's list are kept separately and must agree after
        // both passes.
        int spawned = 0;
        for (const auto& s : manager->WeaponPickerSpawners())
            spawned += s->spawnedAmount;
        EXPECT_EQ(spawned, static_cast<int>(manager->WeaponPickers().size()));
        for (const auto& p : manager->WeaponPickers()) {
            ASSERT_TRUE(p);
            ASSERT_TRUE(p->model);
            EXPECT_EQ(p->model->transform()->parent(), p->transform()) << "it shows a model of its role";
            ASSERT_NE(manager->PickersOf(p->GetRole()), nullptr);
        }
    }
}

TEST_F(PickerTest, FullSpawnersCollectBehindTheDrawnRangeAndComeBackOnceFreed) {
    WeaponPickerDirectSpawner* a = Direct({-4, 0, 0}, 1);
    WeaponPickerDirectSpawner* b = Direct({0, 0, 0}, 1);
    WeaponPickerDirectSpawner* c = Direct({4, 0, 0}, 1);
    Start({{Role::M16, 3}});
    // Marks the spawner as full without placing anything, since its maximum is 1.
    a->spawnedAmount = 1;
    // Index 0 meets the full one: it swaps to the end of the range, which shrinks; the next
    // draw at 0 gets the spawner that came from the end.
    Draws({0, 0});
    EXPECT_EQ(manager->GetSpawner(), c);
    EXPECT_EQ(manager->maxWeaponSpawner, 2);
    EXPECT_EQ(manager->WeaponPickerSpawners()[2].get(), a);
    EXPECT_EQ(manager->WeaponPickerSpawners()[0].get(), c);
    // Both queued values are used up, so the draws below need the ordinary source.
    engine::Random::SetSource(nullptr);

    b->spawnedAmount = 1;
    c->spawnedAmount = 1;
    try {
        manager->GetSpawner();
        ADD_FAILURE() << "every spawner is full";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Cannot find any spawners that can spawn!");
    }
    // Each full spawner met by a draw shrinks the range by one, so the failed search leaves it at
    // 0 although the list still holds all three.
    EXPECT_EQ(manager->maxWeaponSpawner, 0);
    b->Reset();
    // Only the freed spawner returns to the range. With a range of 1 the next draw can only give
    // `b`, whatever the random value.
    EXPECT_EQ(manager->TryReAddSpawner(), 1);
    EXPECT_EQ(manager->GetSpawner(), b);
    // Swaps with an index outside the list do nothing.
    const auto before = manager->WeaponPickerSpawners();
    manager->MoveSpawnerIndex(-1, 0);
    // The list has three entries, so 3 is the first index past its end.
    manager->MoveSpawnerIndex(0, 3);
    EXPECT_EQ(manager->WeaponPickerSpawners(), before);
}

TEST_F(PickerTest, WithEverySpawnerFullTheFirstPassLogsTheFailureAndGoesOn) {
    Direct({-4, 0, 0}, 1);
    Direct({4, 0, 0}, 1);
    // The amounts add up to 4 and the smallest is 2, so the first pass tries all 4 and leaves no
    // extras. That is why exactly two failures are logged.
    Start({{Role::M16, 2}, {Role::Bat, 2}});
    testsupport::LogCapture log;
    manager->Spawn();
    // The first pass places two M16s, then finds no spawner for either Bat and goes on.
    EXPECT_EQ(manager->WeaponPickers().size(), 2u);
    EXPECT_EQ(LiveByRole()[Role::M16], 2);
    EXPECT_EQ(log.Count("Cannot find any spawners that can spawn!"), 2);
}

TEST_F(PickerTest, ADirectSpawnerOnAnOccupiedSpotFindsNoSpotAndCountsTheAttempts) {
    // The default maximum of 10 matters here: a failed attempt raises the spawner's count like a
    // successful one, so ten failures fill it.
    WeaponPickerDirectSpawner* s = Direct({2, 0, 2});
    Start({{Role::M16, 1}});
    Obstacle({2, 0.5f, 2});
    testsupport::LogCapture log;
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(s->Spawn(), nullptr);
    // The text stops inside the height, so the case fixes x at 2 but leaves the exact height open.
    EXPECT_EQ(log.Count("Cannot spawn at position (2.00, 0."), 10);
    EXPECT_TRUE(s->CannotSpawnMore());
    EXPECT_EQ(s->Spawn(), nullptr);
    EXPECT_EQ(log.Count("Cannot spawn at position"), 10) << "a full spawner does not even try";
}

TEST_F(PickerTest, TheFreeSpotSearchStepsAroundBlockersAndAnswersOnlyAnEmptySpot) {
    engine::GameObject* g = engine::GameObject::Create("Circle", manager->transform());
    auto* circle = g->AddComponent<WeaponPickerCircleSpawner>();
    circle->radius = 8;
    Start({{Role::M16, 1}});
    // The centre and the first neighbours the search tries are taken.
    Obstacle({0, 0.5f, 0});
    Obstacle({-2, 0.5f, -2});
    Obstacle({2, 0.5f, 2});
    for (float radius : {0.5f, 1.f}) {
        SCOPED_TRACE(radius);
        // The search keeps its progress between calls, so it is reset before each new one;
        // otherwise the second radius would start from what the first had visited.
        circle->ResetSearchingUnoccupiedPosition();
        Vec3 spot;
        ASSERT_TRUE(circle->GetUnoccupiedPosition({0, 0, 0}, radius, spot));
        // Asks the physics directly, with the spawner's own mask, instead of relying on the
        // search's answer.
        EXPECT_FALSE(engine::Physics::CheckSphere(spot, radius, WeaponPickerSpawner::OccupiedMask));
        EXPECT_TRUE(circle->IsWithinRange(spot));
        EXPECT_NE(spot, Vec3(0));
    }
    // A spawner whose whole disc is taken answers positive infinity.
    circle->radius = 1;
    circle->ResetSearchingUnoccupiedPosition();
    Vec3 none;
    EXPECT_FALSE(circle->GetUnoccupiedPosition({0, 0, 0}, 1, none));
    EXPECT_TRUE(std::isinf(none.x));
}

TEST_F(PickerTest, ThePlayerReachesAPickUpWithinItsRadiusPlusItsOwnAndThreeUnitsOfHeight) {
    Direct({0, 0, 0});
    Start({{Role::M16, 1}});
    manager->Spawn();
    ASSERT_EQ(manager->WeaponPickers().size(), 1u);
    WeaponPicker* picker = manager->WeaponPickers()[0].get();
    Step();
    // The player starts far out of reach and no step runs after this, so the pick-up is still
    // there for every row.
    Character* player = Player(Role::Bat, {20, 0, 20});
    struct Row {
        float radius, d, dy;
        bool reached;
    };
    // c = 0.4: the reach is radius + c.
    const Row rows[] = {{1, 1.39f, 0, true},   {1, 1.41f, 0, false},   {1, 1.3f, 0, true},
                        {2, 2.39f, 0, true},   {2, 2.41f, 0, false},   {1, 0.5f, 2.9f, true},
                        {1, 0.5f, 3.f, false}, {1, 0.5f, -2.9f, true}, {1, 0.5f, -3.f, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.radius) + " " + std::to_string(r.d) + " " + std::to_string(r.dy));
        picker->radius = r.radius;
        // The height is set relative to the pick-up's own position, which need not be at floor
        // level.
        player->transform()->setPosition({r.d, picker->position.y + r.dy, 0});
        EXPECT_EQ(picker->InReach(player), r.reached);
    }
}

TEST_F(PickerTest, TakingGivesTheRoleWithAFullGunAndTheRoleComesBackAfterTimeRespawn) {
    WeaponPickerDirectSpawner* spawner = Direct({0, 0, 0});
    Start({{Role::M16, 1}});
    manager->Spawn();
    ASSERT_EQ(manager->WeaponPickers().size(), 1u);
    // The Ref turns null when the pick-up is destroyed, so it can be tested after the take, where
    // a plain pointer would dangle.
    engine::Ref<WeaponPicker> picker(manager->WeaponPickers()[0].get());
    Step();
    level->playerRole = Role::Bat;  // guns are weakened while the player holds none
    Character* player = Player(Role::Bat, {6, 0, 0});
    Step();
    ASSERT_TRUE(picker);
    // 0.5 lies inside the reach of 1 + 0.4; the earlier place at x = 6 did not.
    player->transform()->setPosition({0.5f, 0, 0});
    Step();
    EXPECT_EQ(player->GetRole(), Role::M16);
    auto* gun = dynamic_cast<RaycastWeapon*>(player->CharacterWeaponManager()->Weapon());
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->CurrentBulletCount, gun->MaxBulletCount);
    EXPECT_FLOAT_EQ(gun->gunDamage, 12) << "the data's damage, without the level's weakening";
    Step();
    EXPECT_FALSE(picker) << "taken and gone";
    EXPECT_TRUE(manager->WeaponPickers().empty());
    // The place is given back on taking, so this only spawner can be used again for the respawn.
    EXPECT_EQ(spawner->spawnedAmount, 0);

    // Moves the player out of reach, or the new pick-up could be taken as soon as it appears.
    player->transform()->setPosition({10, 0, 10});
    StepSeconds(4.9);
    EXPECT_TRUE(manager->WeaponPickers().empty());
    StepSeconds(0.2);
    ASSERT_EQ(manager->WeaponPickers().size(), 1u);
    EXPECT_EQ(manager->WeaponPickers()[0]->GetRole(), Role::M16);
}

TEST_F(PickerTest, AMonsterPlayerWalksOverAHumanPickUpAndKeepsItsRole) {
    Direct({0, 0, 0});
    Start({{Role::M16, 1}});
    manager->Spawn();
    engine::Ref<WeaponPicker> picker(manager->WeaponPickers()[0].get());
    // At 0.2 the monster is well within reach, so it is its role that keeps the pick-up on the
    // floor, not the distance.
    Character* monster = Player(Role::Blue, {0.2f, 0, 0});
    StepSeconds(1);
    EXPECT_EQ(monster->GetRole(), Role::Blue);
    EXPECT_TRUE(picker);
}

TEST_F(PickerTest, APickUpGoingBackUntakenLeavesTheListsAndFreesItsPlace) {
    Direct({-3, 0, 0});
    Direct({3, 0, 0});
    Start({{Role::M16, 1}});
    manager->Spawn();
    ASSERT_EQ(manager->WeaponPickers().size(), 1u);
    // The second spawner still has room, so the refusal comes from the role's amount of 1 being
    // already out.
    EXPECT_FALSE(manager->CanSpawn(Role::M16));
    // Switching off the model makes the pick-up go back without anyone taking it; the manager's
    // lists follow in the next step.
    manager->WeaponPickers()[0]->model->gameObject()->SetActive(false);
    Step();
    EXPECT_TRUE(manager->WeaponPickers().empty());
    EXPECT_TRUE(manager->PickersOf(Role::M16)->empty());
    EXPECT_TRUE(manager->CanSpawn(Role::M16));
    EXPECT_NE(manager->SpawnWeaponPicker(Role::M16), nullptr);

    // A role without a model: logged, and the pick-up goes at once.
    Data(Role::Bat)->weaponUsers.clear();
    testsupport::LogCapture log;
    engine::Ref<WeaponPicker> empty(WeaponPickerSpawner::NewPicker({0, 0, 6}, engine::math::kIdentity));
    ASSERT_TRUE(empty);
    empty->SetRole(Role::Bat);
    EXPECT_EQ(log.Count("Empty model. Going to clean up"), 1);
    Step();
    EXPECT_FALSE(empty);
}

TEST_F(PickerTest, ADropWithNoFreeSpotIsLoggedAndMakesNoPickUp) {
    Direct({2, 0, 2});
    Start({{Role::M16, 2}});
    manager->Spawn();
    // Placed after Spawn so that the first passes are not disturbed. With side 3 it covers 0.5 to
    // 3.5 in x and z around the only spawner.
    Obstacle({2, 0.5f, 2}, 3);
    const size_t before = manager->WeaponPickers().size();
    auto* model = engine::GameObject::Create("Dropped")->AddComponent<WeaponUser>();
    testsupport::LogCapture log;
    EXPECT_EQ(manager->SpawnWeaponPicker(Role::M16, model), nullptr);
    EXPECT_EQ(log.Count("Cannot spawn at position"), 1);
    EXPECT_EQ(manager->WeaponPickers().size(), before);
}

}  // namespace
