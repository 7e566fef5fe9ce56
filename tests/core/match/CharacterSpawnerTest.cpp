// The character spawner: a bot from its role's template with its parts linked, placed on the
// mesh, and the spawn points on the hub's events and the trigger.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "characters/RagdollController.h"
#include "characters/WorldspaceHealthBar.h"
#include "core/helpers/EnumUti.h"
#include "core/hub/SimplePool.h"
#include "core/match/CharacterSpawnPoint.h"
#include "core/match/CharacterSpawner.h"
#include "core/match/CharactersContainer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Content.h"
#include "tests/characters/CharacterWorld.h"
#include "tests/support/LogCapture.h"

using ::testing::Contains;
using ::testing::HasSubstr;
using testsupport::LogCapture;
using testsupport::LoggedText;

namespace {

using chartest::CharacterWorld;

// Builds on CharacterWorld, whose gm holds the bot templates by index and whose level lists the
// spawned characters. Tests read the result of a spawn from that list or from the return value of
// Spawn.
class CharacterSpawnerTest : public CharacterWorld {
  protected:
    // The position is set before the component is added, so the spawner is in place from its first
    // callback.
    CharacterSpawner* SpawnerAt(const engine::Vec3& at) {
        auto* object = engine::GameObject::Create("Spawner");
        object->transform()->setPosition(at);
        return object->AddComponent<CharacterSpawner>();
    }
    // Makes a spawn point of type T tied to a spawner. When forced is false, the point chooses a
    // role against the player's side and the role argument does not decide.
    template <class T>
    T* Point(CharacterSpawner* spawner, bool forced = false, Role role = Role::Human) {
        auto* point = engine::GameObject::Create("Point")->AddComponent<T>();
        point->spawner = spawner;
        point->isForceToBerole = forced;
        point->role = role;
        return point;
    }
    // Counts every entry in the level's list, whoever added it.
    size_t Bots() const { return level->characters.size(); }
};

TEST_F(CharacterSpawnerTest, ABotTemplateFromContentComesWithItsPartsLinked) {
    engine::Content::SetRoot(std::string(BOTCHASE_TEST_DATA_DIR) + "/content");
    auto* prefab = engine::Assets::Load<engine::GameObject>("Templates/Bot");
    ASSERT_NE(prefab, nullptr);
    gm->characterPrefabs.assign(CharactersContainer::TemplateCount, engine::Ref<engine::GameObject>());
    // Only slot 3 is filled, so Role::Blue has to map to that index; another choice would find an
    // empty Ref.
    gm->characterPrefabs[3] = prefab;
    Character* bot = SpawnerAt(engine::Vec3(0.f))->Spawn(Role::Blue);
    ASSERT_NE(bot, nullptr);
    EXPECT_NE(bot->gameObject(), prefab);
    EXPECT_EQ(bot->prefabIndex, 3);
    EXPECT_EQ(bot->GetRole(), Role::Blue);
    // The links must lead to parts of the new bot itself, not back into the template it was copied
    // from.
    EXPECT_EQ(bot->skinChanger(), bot->GetComponent<SkinChanger>());
    EXPECT_EQ(bot->CharacterWeaponManager(), bot->GetComponent<CharacterWeaponManager>());
    ASSERT_NE(bot->RagdollController(), nullptr);
    EXPECT_EQ(bot->RagdollController()->ragdollRigidbodies.size(), 1u);
    EXPECT_EQ(bot->AliveMovingPart(), bot->RagdollController()->gameObject());
    EXPECT_FLOAT_EQ(bot->Health()->MaxHealth, 100) << "the role's, not the template's 50";
    auto* bar = bot->GetComponentInChildren<WorldspaceHealthBar>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Health.get(), bot->Health());
    Step();
    EXPECT_FLOAT_EQ(bot->Health()->CurrentHealth(), 100);
    Character* player = Make(Role::Sword, true);
    // The hit of 150 exceeds the full 100 health, so one blow has to take the bot through its
    // death with all its linked parts.
    bot->Health()->TakeDamage(150, player->gameObject());
    EXPECT_FALSE(bot->IsAlive());
    engine::Assets::Clear();
}

TEST_F(CharacterSpawnerTest, TheSpawnerPlacesItsBotOnTheMeshAtThePointsHeightOrAtItselfWhenTheMeshIsFar) {
    // The floors differ by 4 in height, far more than the 0.3 tolerance below, so a bot put on the
    // wrong floor cannot pass.
    Floor(engine::Vec3(0.f), 10, 0);
    Floor(engine::Vec3(20, 0, 0), 10, 4);  // an upper floor
    Bake();
    // The logged field marks the case where placement falls back to the spawner's own position and
    // one crash line is expected.
    struct Case {
        const char* what;
        engine::Vec3 spawner;
        engine::Vec3 expected;
        bool logged;
    };
    const Case cases[] = {
        {"ground floor", engine::Vec3(1, 0.5f, 1), engine::Vec3(1, 0, 1), false},
        {"upper floor keeps its height", engine::Vec3(21, 4.5f, 1), engine::Vec3(21, 4, 1), false},
        {"40 units from the mesh: at the spawner", engine::Vec3(0, 0, 45), engine::Vec3(0, 0, 45), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so the count below belongs to this spawn alone.
        crashLines.clear();
        Character* bot = SpawnerAt(c.spawner)->Spawn(Role::Sword);
        ASSERT_NE(bot, nullptr);
        engine::Vec3 at = bot->transform()->position();
        EXPECT_NEAR(at.x, c.expected.x, 0.3f);
        EXPECT_NEAR(at.y, c.expected.y, 0.3f);
        EXPECT_NEAR(at.z, c.expected.z, 0.3f);
        // The bot is turned to 180 degrees about y in the fallback case as well.
        EXPECT_NEAR(bot->transform()->eulerAngles().y, 180, 0.1f);
        EXPECT_EQ(crashLines.size(), c.logged ? 1u : 0u);
        // EXPECT_EQ does not stop the test when it fails, so the check for an empty list guards
        // the index.
        if (c.logged && !crashLines.empty()) {
            EXPECT_NE(crashLines[0].find("(0.00, 0.00, 45.00) Bot"), std::string::npos) << crashLines[0];
        }
        EXPECT_EQ(bot->GetRole(), Role::Sword);
        EXPECT_TRUE(bot->IsAlive());
        EXPECT_TRUE(bot->CanMove);
        EXPECT_TRUE(bot->CanDie);
        EXPECT_EQ(level->characters.back().get(), bot) << "registered with the level";
    }
}

TEST_F(CharacterSpawnerTest, RoomAndRevealEventsSpawnEachPointOnce) {
    CharacterSpawner* spawner = SpawnerAt(engine::Vec3(0.f));
    // Each point forces a different role, so the role of a new entry tells which point spawned it.
    auto* room2 = Point<BotSpawnPoint>(spawner, true, Role::Jumbo);
    room2->roomIndex = 2;
    auto* room3 = Point<BotSpawnPoint>(spawner, true, Role::Opila);
    room3->roomIndex = 3;
    auto* atStart = Point<SpawnAtStartLevel>(spawner, true, Role::Evil);
    Step();  // the points start and listen
    EventBroker* hub = EventBroker::Instance();

    // No point has room index 1, so this event spawns nothing.
    hub->EmitOpenRoomEvent(1);
    EXPECT_EQ(Bots(), 0u);
    hub->EmitOpenRoomEvent(2);
    ASSERT_EQ(Bots(), 1u);
    EXPECT_EQ(level->characters[0]->GetRole(), Role::Jumbo);
    EXPECT_TRUE(room2->IsSpawn);
    hub->EmitOpenRoomEvent(2);
    EXPECT_EQ(Bots(), 1u) << "a point spawns once";

    // Revealing the enemies spawns every room point not spawned yet; the room opening after
    // that finds it spawned.
    hub->EmitShowEnemy();
    // Two and not three: the point of room 2 has already spawned, and the start point does not
    // react to this event.
    ASSERT_EQ(Bots(), 2u);
    EXPECT_EQ(level->characters[1]->GetRole(), Role::Opila);
    hub->EmitOpenRoomEvent(3);
    EXPECT_EQ(Bots(), 2u);

    // The repeat shows that the start point keeps the same once-only rule as the room points.
    hub->EmitStartLevelEvent();
    hub->EmitStartLevelEvent();
    ASSERT_EQ(Bots(), 3u);
    EXPECT_EQ(level->characters[2]->GetRole(), Role::Evil);
    EXPECT_TRUE(atStart->IsSpawn);
}

TEST_F(CharacterSpawnerTest, AnUnforcedPointSpawnsAgainstThePlayersSide) {
    CharacterSpawner* spawner = SpawnerAt(engine::Vec3(0.f));
    // The player's side decides the roles: against NextBot, all five bots must be human.
    level->playerRole = Role::NextBot;
    for (int i = 0; i < 5; ++i)
        Point<SpawnAtStartLevel>(spawner);
    // The killer roles expected later depend on the level, so the level is set before the bag is
    // reset.
    gm->DataLevel.displayLevel = 6;
    EnumUti::ResetKillerRole();
    Step();
    EventBroker::Instance()->EmitStartLevelEvent();
    ASSERT_EQ(Bots(), 5u);
    for (const auto& bot : level->characters)
        EXPECT_TRUE(EnumUti::IsHuman(bot->GetRole()));

    // A human player meets the killer roles of the level's bag, each once.
    level->characters.clear();
    level->playerRole = Role::M16;
    for (int i = 0; i < 5; ++i)
        Point<BotSpawnPoint>(spawner);
    // The new points need a step of their own before they hear events.
    Step();
    EventBroker::Instance()->EmitShowEnemy();
    ASSERT_EQ(Bots(), 5u);
    std::set<Role> roles;
    for (const auto& bot : level->characters)
        roles.insert(bot->GetRole());
    // Five bots giving five different roles means that none was drawn twice; a repeat would leave
    // the set smaller.
    EXPECT_EQ(roles, (std::set<Role>{Role::Bambam, Role::Jumbo, Role::Opila, Role::Fiddle, Role::Fliin}));
}

TEST_F(CharacterSpawnerTest, TheTriggerPointHoldsItsBotForOnePointFiveSecondsUnlessItDied) {
    Character* player = Make(Role::Sword, true);
    // The collider sits on a child of the player, so the point has to find the character through
    // the collider's parents.
    auto* collider =
        engine::GameObject::Create("Foot", player->transform())->AddComponent<engine::BoxCollider>();
    CharacterSpawner* spawner = SpawnerAt(engine::Vec3(0.f));
    for (bool dies : {false, true}) {
        SCOPED_TRACE(dies ? "the bot dies while held" : "the bot lives");
        // A point spawns only once, so each pass needs a fresh one.
        auto* point = Point<InstanceBotSpawnPoint>(spawner, true, Role::Blue);
        // The spawner stands at the origin and the point at (5, 0, 5), so the distance check below
        // proves that the bot appears at the point.
        point->transform()->setPosition(engine::Vec3(5, 0, 5));
        point->OnTriggerEnter(*collider);
        Character* bot = level->characters.back().get();
        ASSERT_NE(bot, player);
        EXPECT_NEAR(glm::length(bot->transform()->position() - engine::Vec3(5, 0, 5)), 0, 1e-4);
        EXPECT_FALSE(bot->CanMove);
        EXPECT_FALSE(bot->CanKill);
        if (dies) bot->Die(nullptr);
        engine::Time::setTimeScale(0);  // the hold runs on real time
        // 1.4 s falls just short of the 1.5 s hold; the 0.2 s added below makes 1.6 s, just past
        // it.
        StepSeconds(1.4);
        EXPECT_FALSE(bot->CanMove);
        StepSeconds(0.2);
        // The end of the hold gives both flags back to a living bot, but a bot that died meanwhile
        // must stay without them.
        EXPECT_EQ(static_cast<bool>(bot->CanMove), !dies);
        EXPECT_EQ(static_cast<bool>(bot->CanKill), !dies);
        engine::Time::setTimeScale(1);
        // Taken after the first spawn, so a second one would show as a difference.
        size_t count = Bots();
        point->OnTriggerEnter(*collider);
        EXPECT_EQ(Bots(), count) << "once only";
    }
    // Somebody else walking in spawns nothing.
    auto* point = Point<InstanceBotSpawnPoint>(spawner, true, Role::Blue);
    size_t count = Bots();
    // This point has not spawned yet, so the once-only rule cannot be the reason that nothing
    // appears: the collider belongs to no character.
    point->OnTriggerEnter(*engine::GameObject::Create("Stranger")->AddComponent<engine::BoxCollider>());
    EXPECT_EQ(Bots(), count);
}

}  // namespace
