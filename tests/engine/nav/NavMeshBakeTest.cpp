// Baking: level scenes loaded from content get their mesh before they wake and lose it when
// they unload; missing or broken geometry leaves a level without a mesh and says why.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "NavTestLevel.h"
#include "engine/base/Log.h"
#include "engine/scene/Content.h"
#include "engine/scene/TypeRegistry.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace navtest {

// Samples the mesh from Awake, the earliest moment level code runs.
class NavAwakeProbe : public engine::Component {
  public:
    // Runs once and keeps its answer, so a mesh that turned up after waking would leave
    // foundInAwake false for the test to see.
    void Awake() override {
        engine::NavMeshHit hit;
        foundInAwake = engine::NavMesh::SamplePosition(transform()->position(), hit, 1.f);
    }
    bool foundInAwake = false;
};

namespace {

using engine::NavMesh;
using engine::NavMeshHit;

using engine::LogLevel;
using ::testing::_;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using testsupport::LogCapture;
using testsupport::LoggedAtLeast;

// Tests here call NavMesh::Bake on scene_ directly, because its bool result is part of what they
// check.
class Bake : public NavFixture {};

TEST_F(Bake, SceneWithoutGeometryHasNoMeshAndAgentsAreOffIt) {
    // One capture spans both bakes, so the check for no warnings has to come before the second
    // bake, which is expected to log one.
    LogCapture log;
    engine::GameObject::Create("Nothing");
    EXPECT_FALSE(NavMesh::Bake(*scene_));
    EXPECT_THAT(log.lines(), Not(Contains(LoggedAtLeast(LogLevel::Warning, _))))
        << "a scene that is not a level has no mesh and no complaint";
    // The settings object is what makes the empty scene count as a level: the same bake still
    // fails, but now with a warning.
    Settings();
    EXPECT_FALSE(NavMesh::Bake(*scene_));
    EXPECT_THAT(log.lines(), Contains(LoggedAtLeast(LogLevel::Warning, HasSubstr("no usable geometry"))))
        << "a level without geometry says so";
    EXPECT_FALSE(NavMesh::HasMesh(*scene_));
    engine::NavMeshAgent* a = Agent({0, 0, 0});
    EXPECT_FALSE(a->isOnNavMesh());
    Step(5);
    EXPECT_EQ(a->transform()->position(), Vec3(0, 0, 0));
}

TEST_F(Bake, BrokenSourcesAreSkippedWithAClearError) {
    LogCapture log;
    Floor(-5, 5, -5, 5);
    auto* broken = engine::GameObject::Create("BadMesh")->AddComponent<engine::NavMeshSource>();
    broken->shape = engine::NavMeshSource::Shape::Triangles;
    // Two points allow only indices 0 and 1, so the third index, 2, points past the end, and the
    // warning must name it.
    broken->points = {{0, 0, 0}, {1, 0, 0}};
    broken->indices = {0, 1, 2};
    // Zero height gives this box no volume. It is reported by name like the bad mesh, while the
    // floor still bakes, so Bake answers true and the origin can be sampled.
    auto* flat = Box("FlatBox", {0, 0, 0}, {1, 0, 1});
    (void)flat;
    EXPECT_TRUE(NavMesh::Bake(*scene_));
    EXPECT_THAT(log.lines(), Contains(LoggedAtLeast(LogLevel::Warning, HasSubstr("BadMesh"))));
    EXPECT_THAT(log.lines(), Contains(LoggedAtLeast(LogLevel::Warning, HasSubstr("index 2"))));
    EXPECT_THAT(log.lines(), Contains(LoggedAtLeast(LogLevel::Warning, HasSubstr("FlatBox"))));
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f));
}

TEST_F(Bake, AbsurdlyLargeGeometryIsRefusedNotBaked) {
    LogCapture log;
    // The floor is 2e20 m wide. That is a finite float, but its square (4e40) no longer fits in
    // one, so the size has to be refused before any work is sized from it.
    Floor(-1e20f, 1e20f, -5, 5);
    EXPECT_FALSE(NavMesh::Bake(*scene_));
    EXPECT_THAT(log.lines(), Contains(LoggedAtLeast(LogLevel::Warning, HasSubstr("too large"))));
}

TEST_F(Bake, OnlyBrokenOrBlockingGeometryGivesNoMesh) {
    LogCapture log;
    Box("WallOnly", {0, 1, 0}, {4, 2, 0.2f}, false);
    // The NaN goes in after Box has built a valid object. With that box unusable only the blocking
    // wall is left, hence "no walkable geometry" here and not the "no usable geometry" of an empty
    // level.
    auto* nan = Box("NaN", {0, 0, 0}, {1, 1, 1});
    nan->GetComponent<engine::NavMeshSource>()->size.x = std::nanf("");
    EXPECT_FALSE(NavMesh::Bake(*scene_));
    EXPECT_THAT(log.lines(), Contains(LoggedAtLeast(LogLevel::Warning, HasSubstr("no walkable geometry"))));
    EXPECT_FALSE(NavMesh::HasMesh(*scene_));
}

TEST_F(Bake, SteepSlopesAndLowCeilingsAreNotWalkable) {
    Settings(0.3f, 1.8f);
    Floor(-10, 10, -10, 10);
    // A 60 degree ramp and a table 1 m high that leaves no head room under it.
    engine::GameObject* ramp = Box("SteepRamp", {-5, 1, 0}, {4, 0.2f, 3});
    ramp->transform()->setEulerAngles({0, 0, 60});
    // The table is centred at 1.1 m and 0.2 m thick, so its underside is at 1.0 m and its top at
    // 1.2 m. From the floor point below its middle the open floor is 1.5 m away, so a 0.4 m search
    // can reach neither that nor the top.
    Box("Table", {5, 1.1f, 0}, {3, 0.2f, 3}, false);
    ASSERT_TRUE(NavMesh::Bake(*scene_));
    NavMeshHit hit;
    // The sampled point lies on the ramp's upper face: half the thickness, 0.1 m, over cos 60 is
    // 0.2 m above the centre at y = 1. The floor is 1.2 m below, out of reach of the 0.5 m radius,
    // so a hit could only come from the ramp.
    NavMesh::SamplePosition({-5, 1.2f, 0}, hit, 0.5f);
    EXPECT_FALSE(hit.hit) << "found " << hit.position.x << "," << hit.position.y;
    EXPECT_FALSE(NavMesh::SamplePosition({5, 0, 0}, hit, 0.4f));
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.4f));
}

// Level files in a temporary content folder.
class LevelFiles : public NavFixture {
  protected:
    // The probe type must be registered before a level loads, since the level files name it by
    // string. The content root points at the temporary folder, so "Scenes/LevelA" is looked up
    // there.
    void SetUp() override {
        NavFixture::SetUp();
        engine::TypeRegistry::Register<NavAwakeProbe>("NavAwakeProbe");
        root_ = content_.path();
        std::filesystem::create_directories(root_ / "Scenes");
        engine::Content::SetRoot(root_.string());
    }
    // A 10 x 10 m floor whose corner is at (x0, 0, 0), a probe and an agent on it.
    void WriteLevel(const std::string& name, float x0, const std::string& settings) {
        // Boxes are placed by their centre: x0 = 100 gives cx = 105 and a floor from 100 to 110,
        // with its top at y = 0. The settings text is pasted straight after the type entry, so it
        // must bring its own leading comma.
        const float cx = x0 + 5;
        std::ofstream f(root_ / "Scenes" / (name + ".json"));
        f << R"({"name": ")" << name << R"(", "objects": [
  {"name": "Settings", "components": [{"type": "NavMeshSettings")"
          << settings << R"(}]},
  {"name": "Floor", "position": [)"
          << cx << R"(, -0.1, 5], "components": [
     {"type": "NavMeshSource", "size": [10, 0.2, 10]}]},
  {"name": "Probe", "position": [)"
          << cx << R"(, 0, 5], "components": [{"type": "NavAwakeProbe"}]},
  {"name": "Bot", "position": [)"
          << cx + 2 << R"(, 0, 5], "components": [{"type": "NavMeshAgent"}]}
]})";
    }
    testsupport::TempFolder content_{"nav_levels"};
    std::filesystem::path root_;
};

TEST_F(LevelFiles, EachLevelIsBakedBeforeItWakesAndLosesItsMeshWhenUnloaded) {
    WriteLevel("LevelA", 0, R"(, "agentRadius": 0.3)");
    WriteLevel("LevelB", 100, "");
    engine::Scene* a = engine::SceneManager::LoadSceneNow("Scenes/LevelA");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(NavMesh::HasMesh(*a));
    EXPECT_TRUE(engine::GameObject::Find("Probe")->GetComponent<NavAwakeProbe>()->foundInAwake);
    // Looked up before LevelB loads, because that level has a "Bot" and a "Probe" of its own and
    // the names would then match two objects.
    engine::NavMeshAgent* botA = engine::GameObject::Find("Bot")->GetComponent<engine::NavMeshAgent>();
    EXPECT_TRUE(botA->isOnNavMesh());

    // The next level loads while the first is still there; each agent keeps to its own mesh.
    engine::Scene* b = engine::SceneManager::LoadSceneNow("Scenes/LevelB", engine::LoadSceneMode::Additive);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(NavMesh::HasMesh(*b));
    NavMeshHit hit;
    // The same point is asked of each scene: it is on A's floor (x 0 to 10) and about 95 m from
    // B's, so an answer from B would mean the meshes were mixed up.
    EXPECT_TRUE(NavMesh::SamplePosition(*a, {5, 0, 5}, hit, 1.f));
    EXPECT_FALSE(NavMesh::SamplePosition(*b, {5, 0, 5}, hit, 1.f));
    EXPECT_TRUE(botA->SetDestination({1, 0, 1}));
    EXPECT_FALSE(botA->SetDestination({105, 0, 5})) << "another level's mesh";

    Step();  // let the levels start before one unloads
    // The unload is carried out by the following Step, and the pointer a is not used after this.
    // The queries below name no scene, so they show that only B's mesh still answers.
    engine::SceneManager::UnloadSceneAsync(a);
    Step();
    EXPECT_FALSE(NavMesh::SamplePosition({5, 0, 5}, hit, 1.f));
    EXPECT_TRUE(NavMesh::SamplePosition({105, 0, 5}, hit, 1.f));
}

TEST_F(LevelFiles, BadSettingsFallBackToDefaults) {
    LogCapture log;
    // A negative cell size and a slope beyond 90 degrees are both meaningless. Each must be warned
    // about by name, and the level must still get its mesh.
    WriteLevel("Odd", 0, R"(, "cellSize": -1, "agentSlope": 500)");
    engine::Scene* s = engine::SceneManager::LoadSceneNow("Scenes/Odd");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(NavMesh::HasMesh(*s));
    EXPECT_THAT(log.lines(), Contains(LoggedAtLeast(LogLevel::Warning, HasSubstr("cellSize"))));
    EXPECT_THAT(log.lines(), Contains(LoggedAtLeast(LogLevel::Warning, HasSubstr("agentSlope"))));
}

TEST_F(LevelFiles, KeptAgentWaitsForALevelAndMovesToTheNextOne) {
    WriteLevel("LevelA", 0, "");
    WriteLevel("LevelB", 100, "");
    // Placed where LevelA's floor will be, so that the load alone puts it on the mesh.
    // DontDestroyOnLoad carries it through both Single loads.
    engine::NavMeshAgent* pet = Agent({5, 0, 5});
    engine::Object::DontDestroyOnLoad(pet->gameObject());
    EXPECT_FALSE(pet->isOnNavMesh()) << "no level yet";

    ASSERT_NE(engine::SceneManager::LoadSceneNow("Scenes/LevelA", engine::LoadSceneMode::Single), nullptr);
    EXPECT_TRUE(pet->isOnNavMesh()) << "a kept agent walks on the active level's mesh";
    EXPECT_TRUE(pet->SetDestination({2, 0, 2}));
    Step(10);

    // Moved before the load, to a spot off LevelA's floor but inside LevelB's 100 to 110 m, so it
    // is in reach of the new mesh when the old one goes.
    pet->transform()->setPosition({103, 0, 5});
    ASSERT_NE(engine::SceneManager::LoadSceneNow("Scenes/LevelB", engine::LoadSceneMode::Single), nullptr);
    Step();
    EXPECT_TRUE(pet->isOnNavMesh()) << "and moves to the next level's mesh when the first goes";
    EXPECT_TRUE(pet->SetDestination({106, 0, 6}));
    Step(60);
    // Sixty frames are one second; from x = 103 the agent must have covered more than 1 m on the
    // new mesh.
    EXPECT_GT(pet->transform()->position().x, 104.f);
}

}  // namespace
}  // namespace navtest
