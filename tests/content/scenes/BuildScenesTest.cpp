// The game's own build list, loaded scene by scene as the game loads them: no content errors
// (types and fields whose code is still to come are left out), the master scene's shared values,
// and for every level a map that can be played: its navigation mesh bakes, every start and
// spawn point stands on it, both elevators can be walked to from the player's starts once the
// doors are open, stairs are wide enough for bots to pass each other, and the map is the size
// the spawners expect.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/data/PlayerDataManager.h"
#include "core/hub/PrefabStorage.h"
#include "core/match/FallBackPlane.h"
#include "core/match/GameManager.h"
#include "core/match/LevelManager.h"
#include "core/rules/LevelDifficulty.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBridge.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/RoomGraph.h"
#include "engine/scene/Layers.h"
#include "engine/scene/NotBuiltYet.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"
#include "interface/outline/OutlineBehaviour.h"
#include "interface/outline/OutlineFeature.h"
#include "tests/content/scenes/SceneProbe.h"
#include "tests/core/match/RoadTestSupport.h"
#include "tests/support/LogCapture.h"
#include "world/BreakableObject.h"
#include "world/CollectibleParameter.h"
#include "world/CollectibleSpawnerManager.h"
#include "world/LineSpawner.h"
#include "world/PanicCollectible.h"
#include "world/Puddle.h"
#include "world/TeleportationHole.h"
#include "world/ToiletFlush.h"
#include "world/WindowJumpScare.h"

using testsupport::LogCapture;

namespace {

using engine::Vec3;
using namespace sceneprobe;

// A start or spawn point counts as on the mesh within this distance (points stand on the floor,
// the mesh lies a few centimetres above it).
constexpr float kOnMesh = 0.5f;
// The agent radius of the level bake: the mesh keeps this far from walls.
constexpr float kAgentRadius = 0.4f;

class BuildScenesTest : public roadtest::RoadTest {
  protected:
    void SetUp() override {
        RoadTest::SetUp();
        engine::Content::SetRoot(BOTCHASE_CONTENT_DIR);
        engine::SceneManager::LoadBuildList();
    }
    // Loads one scene of the build list on its own, as a fresh world, and answers it.
    engine::Scene* LoadAlone(int index) {
        ResetWorld();
        engine::Content::SetRoot(BOTCHASE_CONTENT_DIR);
        engine::SceneManager::LoadBuildList();
        engine::Layers::Load();
        return engine::SceneManager::LoadSceneNow(engine::SceneManager::ScenePathByBuildIndex(index),
                                                  engine::LoadSceneMode::Single, index);
    }
};

TEST_F(BuildScenesTest, EveryBuildSceneLoadsWithoutContentErrorsButComponentTypesStillToCome) {
    const int count = engine::SceneManager::sceneCountInBuildSettings();
    ASSERT_GE(count, 2 + 1 + 1 + 8) << "start-up, master, a bonus level, a tutorial and eight normal levels";
    EXPECT_EQ(engine::SceneManager::ScenePathByBuildIndex(0), "Scenes/Startup");
    EXPECT_EQ(engine::SceneManager::ScenePathByBuildIndex(1), "Scenes/Master");

    // What the content names before its code is built is the one list of content/NotBuiltYet:
    // loads leave it out with a line each, and every other error fails.
    const std::regex notBuilt("(?:type|field) '([^']+)' is not built yet");
    std::set<std::string> notBuiltSeen;
    for (int i = 0; i < count; ++i) {
        const std::string& path = engine::SceneManager::ScenePathByBuildIndex(i);
        SCOPED_TRACE(path);
        LogCapture log;
        engine::Scene* scene = LoadAlone(i);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->buildIndex(), i);
        for (const auto& line : log.lines()) {
            std::smatch m;
            if (std::regex_search(line.text, m, notBuilt)) notBuiltSeen.insert(m[1].str());
            if (line.level >= engine::LogLevel::Error) ADD_FAILURE() << line.text;
        }
    }
    // An entry the game knows by now is stale: strike it off.
    for (const std::string& type : engine::NotBuiltYet::Types()) {
        EXPECT_EQ(engine::TypeRegistry::Find(type), nullptr)
            << "'" << type << "' is built: strike it off content/NotBuiltYet.json";
        if (!notBuiltSeen.count(type))
            std::printf("note: no build scene names '%s' any more\n", type.c_str());
    }
    for (const std::string& field : engine::NotBuiltYet::Fields())
        EXPECT_TRUE(notBuiltSeen.count(field))
            << "field '" << field << "' is no longer missing: strike it off content/NotBuiltYet.json";
}

TEST_F(BuildScenesTest, MasterSceneHoldsTheSharedValuesTheLevelsRead) {
    engine::Scene* scene = LoadAlone(1);
    ASSERT_NE(scene, nullptr);
    // The player data must exist before the game manager is created.
    int dataAt = -1, managerAt = -1;
    for (int i = 0; i < scene->rootCount(); ++i) {
        engine::GameObject* g = scene->GetRootGameObjects()[static_cast<size_t>(i)];
        if (g->GetComponent<PlayerDataManager>()) dataAt = i;
        if (g->GetComponent<GameManager>()) managerAt = i;
    }
    ASSERT_GE(dataAt, 0);
    ASSERT_GE(managerAt, 0);
    EXPECT_LT(dataAt, managerAt);

    auto* storage = FindIn<PrefabStorage>(*scene);
    ASSERT_NE(storage, nullptr);
    ASSERT_GE(storage->MapEnvironments.size(), 2u) << "displayed level 1 and displayed level 2 on";
    for (const MapEnvironment& e : storage->MapEnvironments) {
        auto* sky = dynamic_cast<engine::Material*>(e.skybox.get());
        ASSERT_NE(sky, nullptr);
        EXPECT_EQ(sky->kind(), engine::ShaderKind::Sky);
    }
    EXPECT_NE(storage->MapEnvironments[0].skybox.get(), storage->MapEnvironments[1].skybox.get());
    ASSERT_TRUE(storage->navMeshBridge);
    auto* bridge = storage->navMeshBridge->GetComponent<engine::NavMeshBridge>();
    ASSERT_NE(bridge, nullptr);
    // Placed 1.65 m before the doorway at 0.81 m, it reaches 1.65 m past it and down to the floor.
    EXPECT_NEAR(bridge->startPoint.z, 0.f, 1e-4f);
    EXPECT_NEAR(bridge->endPoint.z, 3.3f, 1e-4f);
    EXPECT_GE(bridge->snapRadius, 0.81f + 0.1f);
    EXPECT_TRUE(bridge->bidirectional);

    auto* gm = FindIn<GameManager>(*scene);
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->bonusStartIndex, 2);
    EXPECT_EQ(engine::SceneManager::ScenePathByBuildIndex(gm->bonusStartIndex), "Scenes/Levels/Bonus1");
    EXPECT_EQ(engine::SceneManager::ScenePathByBuildIndex(gm->tutorialStartIndex), "Scenes/Levels/Tutorial1");
    EXPECT_EQ(gm->levelStartIndex, gm->tutorialStartIndex + 2);
}

// The two difficulty curves: each value grows with the displayed level and levels off at a cap
// within the first thirty levels; weapons always come while there is time to use them, and
// enemy bots never become so fast that nobody can outrun them.
TEST_F(BuildScenesTest, DifficultyGrowsWithTheDisplayedLevelUpToACap) {
    engine::Scene* master = LoadAlone(1);
    ASSERT_NE(master, nullptr);
    auto* gm = FindIn<GameManager>(*master);
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(gm->humanLevelDifficulty);
    ASSERT_TRUE(gm->zombieLevelDifficulty);
    EXPECT_NE(gm->humanLevelDifficulty.get(), gm->zombieLevelDifficulty.get());

    // The shortest match clock of the normal levels (a human player's; a monster's is longer).
    float shortest = 1e9f;
    for (int i = gm->levelStartIndex; i < engine::SceneManager::sceneCountInBuildSettings(); ++i) {
        engine::Scene* level = LoadAlone(i);
        ASSERT_NE(level, nullptr);
        auto* lm = FindIn<LevelManager>(*level);
        ASSERT_NE(lm, nullptr);
        shortest = std::min(shortest, lm->levelTime);
    }
    ResetWorld();
    master = LoadAlone(1);
    gm = FindIn<GameManager>(*master);
    ASSERT_NE(gm, nullptr);

    struct Curve {
        const char* name;
        const LevelDifficulty::LevelStats& stats;
        float lowest, highest;  // the sane range of the value
    };
    for (const LevelDifficulty* d : {gm->humanLevelDifficulty.get(), gm->zombieLevelDifficulty.get()}) {
        SCOPED_TRACE(d->path());
        for (const Curve& c : {Curve{"weaponSpawnTime", d->weaponSpawnTime, 1.f, shortest / 2},
                               Curve{"aiSpeed", d->aiSpeed, 0.f, 50.f}}) {
            SCOPED_TRACE(c.name);
            EXPECT_GT(c.stats.GetValue(10), c.stats.GetValue(1)) << "grows with the displayed level";
            EXPECT_FLOAT_EQ(c.stats.GetValue(30), c.stats.GetValue(100)) << "levels off by level 30";
            for (int level = 1; level <= 60; ++level) {
                EXPECT_GE(c.stats.GetValue(level + 1), c.stats.GetValue(level)) << "level " << level;
                EXPECT_GE(c.stats.GetValue(level), c.lowest) << "level " << level;
                EXPECT_LE(c.stats.GetValue(level), c.highest) << "level " << level;
            }
        }
    }
}

TEST_F(BuildScenesTest, EveryLevelIsAPlayableMap) {
    const int count = engine::SceneManager::sceneCountInBuildSettings();
    for (int i = 2; i < count; ++i) {
        const std::string& path = engine::SceneManager::ScenePathByBuildIndex(i);
        SCOPED_TRACE(path);
        engine::Scene* scene = LoadAlone(i);
        ASSERT_NE(scene, nullptr);
        LevelProbe level(*scene);
        LevelManager* lm = level.manager;
        ASSERT_NE(lm, nullptr);
        ASSERT_TRUE(engine::NavMesh::HasMesh(*scene)) << "the navigation mesh did not bake";

        // The map square the spawners draw from is the level's size.
        EXPECT_NEAR(lm->mapSize, 48.62f, 1e-3f);
        engine::NavSurface* surface = engine::NavSystem::Get().SurfaceOf(scene);
        ASSERT_NE(surface, nullptr);
        Vec3 extent = surface->boundsMax() - surface->boundsMin();
        EXPECT_NEAR(std::max(extent.x, extent.z), lm->mapSize, 1.5f);
        Vec3 middle = (surface->boundsMax() + surface->boundsMin()) * 0.5f;
        EXPECT_NEAR(middle.x, lm->mapCenter.x, 1.f);
        EXPECT_NEAR(middle.z, lm->mapCenter.z, 1.f);

        // The lobby view, the radar, and the plane that catches a fall.
        EXPECT_TRUE(lm->mapCamera);
        EXPECT_TRUE(lm->radarCamera);
        auto* fall = FindIn<FallBackPlane>(*scene);
        ASSERT_NE(fall, nullptr);
        auto* box = fall->gameObject()->GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger());
        engine::Bounds b = box->bounds();
        EXPECT_LT(b.max().y, surface->boundsMin().y);
        EXPECT_GE(b.size().x, lm->mapSize);
        EXPECT_GE(b.size().z, lm->mapSize);

        // Start points (human first, monster last) and bot spawn points stand on the mesh.
        ASSERT_GE(lm->characterPositions.size(), 2u);
        for (const CharacterPosition& p : lm->characterPositions)
            EXPECT_TRUE(OnMesh(*scene, p.position, kOnMesh)) << "start point " << Text(p.position);
        ASSERT_FALSE(level.spawns.empty());
        for (const SpawnProbe& s : level.spawns) {
            EXPECT_TRUE(OnMesh(*scene, s.position, kOnMesh)) << s.name << " at " << Text(s.position);
            // Spawners put their bots at ground height under the point, and the bot's agent
            // takes the nearest floor from there.
            if (!s.onTrigger) {
                Vec3 ground{s.position.x, 0.f, s.position.z};
                EXPECT_TRUE(OnMesh(*scene, ground, 1.f)) << s.name << ": no floor under it on the ground";
            }
        }
        // Weapon spawners move themselves onto the mesh within 1 m.
        for (const Vec3& w : level.weaponSpawners)
            EXPECT_TRUE(OnMesh(*scene, w, 1.f)) << "weapon spawner at " << Text(w);

        // Multi-storey levels: every flight is at least 2.5 m wide, and on the mesh two bots
        // can still pass each other halfway up.
        for (const StairProbe& f : level.stairs) {
            EXPECT_GE(f.width, 2.5f - 1e-3f) << f.name;
            EXPECT_GE(WalkableWidth(*scene, f), 2.5f - 2 * kAgentRadius)
                << f.name << " is narrowed on the mesh";
        }

        // The doors open: a bridge through every doorway, as an opened door places one.
        for (const std::string& door : OpenEveryDoor(*scene, level))
            ADD_FAILURE() << door << ": the bridge of the opened door finds no floor 1.65 m out on one side";
        ASSERT_EQ(level.elevators.size(), 2u);
        for (const CharacterPosition& p : lm->characterPositions)
            for (const ElevatorProbe& e : level.elevators) {
                engine::NavMeshPath route;
                engine::NavMesh::CalculatePath(*scene, p.position, e.front, engine::NavMesh::AllAreas, route);
                EXPECT_EQ(route.status, engine::NavMeshPathStatus::Complete)
                    << e.name << " cannot be reached from the start at " << Text(p.position)
                    << "; the way ends at "
                    << (route.corners.empty() ? std::string("its start") : Text(route.corners.back()));
            }
    }
}

// The bridges are what joins rooms: with the doors closed the far elevator of some level is cut
// off from the start, so the reachability above really walks through the opened doorways.
// Every level's pick-ups come from its spawner manager: each spawner names a parameter, each
// line has at least two points, all five shapes appear in every level, and the house levels
// carry their puddles, a hole pair, a toilet and a window scarer.
TEST_F(BuildScenesTest, EveryLevelPlacesPickUpsOfEveryShapeAndTheHousesTheirProps) {
    const int count = engine::SceneManager::sceneCountInBuildSettings();
    for (int i = 2; i < count; ++i) {
        const std::string& path = engine::SceneManager::ScenePathByBuildIndex(i);
        SCOPED_TRACE(path);
        engine::Scene* scene = LoadAlone(i);
        ASSERT_NE(scene, nullptr);
        LevelManager* lm = LevelProbe(*scene).manager;
        ASSERT_NE(lm, nullptr);
        ASSERT_TRUE(lm->collectibleSpawnerManager);
        std::set<std::string> shapes, kinds;
        for (const auto& ref : lm->collectibleSpawnerManager->CollectibleSpawners()) {
            CollectibleSpawner::SpawnerBase* spawner = ref.get();
            ASSERT_NE(spawner, nullptr);
            EXPECT_TRUE(spawner->collectibleParameter) << spawner->name();
            shapes.insert(engine::TypeRegistry::NameOf(*spawner));
            if (spawner->collectibleParameter) kinds.insert(spawner->collectibleParameter->name());
            if (auto* line = dynamic_cast<CollectibleSpawner::LineSpawner*>(spawner)) {
                EXPECT_GE(line->amount, 2) << line->name();
                EXPECT_TRUE(line->startPoint && line->endPoint) << line->name();
                EXPECT_EQ(line->collectiblePositions.size(), static_cast<size_t>(line->amount))
                    << line->name();
            }
        }
        EXPECT_EQ(shapes, (std::set<std::string>{"DirectSpawner", "LineSpawner", "CircleOutlineSpawner",
                                                 "CircleSpawner", "RectangleSpawner"}));
        for (const char* kind : {"Gold", "Speed", "Invisible", "Shield", "Stealth"})
            EXPECT_TRUE(kinds.count(kind)) << kind;
        const std::string name = scene->name();
        EXPECT_EQ(kinds.count("PanicRainbow") > 0, name == "Bonus1" || name == "Office1");
        if (name.rfind("House", 0) == 0) {
            EXPECT_GE(engine::FindObjectsOfType<Puddle>().size(), 1u);
            auto holes = engine::FindObjectsOfType<TeleportationHole>();
            ASSERT_EQ(holes.size(), 2u);
            for (TeleportationHole* hole : holes) {
                ASSERT_NE(hole->ConnectedHole(), nullptr);
                EXPECT_EQ(hole->ConnectedHole()->ConnectedHole(), hole);
                // Landing outside the partner's own area, or it would send the traveller back.
                EXPECT_FALSE(hole->IsWithinRange(hole->positionAfterTeleportation->position()));
            }
            EXPECT_EQ(engine::FindObjectsOfType<ToiletFlush>().size(), 1u);
            EXPECT_EQ(engine::FindObjectsOfType<WindowJumpScare>().size(), 1u);
        }
        // Breakable props break into pieces from a collider of their own.
        for (BreakableObject* b : engine::FindObjectsOfType<BreakableObject>()) {
            EXPECT_TRUE(b->collider) << b->name();
            EXPECT_FALSE(b->rigidbodies.empty()) << b->name();
            EXPECT_TRUE(b->gameObject()->CompareTag("Breakable")) << b->name();
        }
    }
}

TEST_F(BuildScenesTest, ClosedDoorsCutTheMeshAndOpenedOnesJoinIt) {
    int cut = 0;
    for (int i = 2; i < engine::SceneManager::sceneCountInBuildSettings(); ++i) {
        engine::Scene* scene = LoadAlone(i);
        ASSERT_NE(scene, nullptr);
        LevelProbe level(*scene);
        ASSERT_NE(level.manager, nullptr);
        ASSERT_FALSE(level.manager->characterPositions.empty());
        Vec3 start = level.manager->characterPositions.front().position;
        for (const ElevatorProbe& e : level.elevators) {
            engine::NavMeshPath route;
            engine::NavMesh::CalculatePath(*scene, start, e.front, engine::NavMesh::AllAreas, route);
            cut += route.status != engine::NavMeshPathStatus::Complete;
        }
    }
    EXPECT_GT(cut, 0) << "no elevator is behind a closed door: the doors do not cut the bake";
}

// A storey's drawn pieces (floors, walls, ceilings, props) stay within the level: the drawing is
// culled room by room, and a piece that reaches past its room (a ceiling scaled as if its mesh
// were one unit wide, say) is drawn from every room it reaches and hides the sky of the rooms it
// overhangs.
TEST_F(BuildScenesTest, EveryStoreysDrawnPiecesStayInsideTheLevel) {
    for (int i = 2; i < engine::SceneManager::sceneCountInBuildSettings(); ++i) {
        engine::Scene* scene = LoadAlone(i);
        ASSERT_NE(scene, nullptr);
        SCOPED_TRACE(scene->name());
        auto* rooms = FindIn<engine::RoomGraph>(*scene);
        ASSERT_NE(rooms, nullptr);
        const Vec3 margin{0.05f};
        const Vec3 lo = rooms->bounds.min - margin, hi = rooms->bounds.max + margin;
        int checked = 0;
        for (engine::GameObject* storey : Children(Root(*scene, "Level"))) {
            if (storey->name().rfind("Storey ", 0) != 0) continue;
            for (engine::Renderer* r : storey->GetComponentsInChildren<engine::Renderer>(true)) {
                const engine::Aabb b = r->bounds();
                ++checked;
                EXPECT_TRUE(b.min().x >= lo.x && b.min().y >= lo.y && b.min().z >= lo.z &&
                            b.max().x <= hi.x && b.max().y <= hi.y && b.max().z <= hi.z)
                    << r->gameObject()->name() << " reaches " << Text(b.min()) << " to " << Text(b.max())
                    << " past the level's " << Text(rooms->bounds.min) << " to " << Text(rooms->bounds.max);
            }
        }
        EXPECT_GT(checked, 100);
    }
}

// Outlines are for the world view: no outlined object takes its radar marker along, or the radar
// camera, which sees only walls and markers, would draw a mask and two blurs every frame.
TEST_F(BuildScenesTest, NoOutlineReachesTheRadar) {
    int outlined = 0;
    for (int i = 2; i < engine::SceneManager::sceneCountInBuildSettings(); ++i) {
        engine::Scene* scene = LoadAlone(i);
        ASSERT_NE(scene, nullptr);
        SCOPED_TRACE(scene->name());
        const int minimap = engine::Layers::NameToLayer("Minimap");
        ASSERT_GE(minimap, 0);
        for (engine::GameObject* root : scene->GetRootGameObjects())
            for (auto* o : root->GetComponentsInChildren<Plugins::Outline::OutlineBehaviour>(true)) {
                ++outlined;
                int markers = 0;
                for (engine::Transform* t : o->gameObject()->GetComponentsInChildren<engine::Transform>(true))
                    markers += t->gameObject()->layer() == minimap;
                EXPECT_GT(markers, 0) << o->gameObject()->name() << " has no radar marker to leave out";
                for (const auto& r : Plugins::Outline::OutlineFeature::CollectRenderers(
                         o->gameObject(), o->Settings.UpdateMode()))
                    EXPECT_NE(r->gameObject()->layer(), minimap)
                        << o->gameObject()->name() << " outlines its radar piece " << r->gameObject()->name();
            }
    }
    EXPECT_GT(outlined, 10);
}

}  // namespace
