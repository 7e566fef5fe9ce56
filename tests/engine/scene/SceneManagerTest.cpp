// Scenes by build index: single and additive loads, the loaded-scene list, asynchronous loads
// that never run half a scene, kept objects and build hooks.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "tests/engine/scene/Recorder.h"
#include "tests/engine/scene/SceneData.h"
#include "tests/support/LogCapture.h"

using engine::LogLevel;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using testsupport::LogCapture;
using testsupport::LoggedAtLeast;

namespace {

using engine::GameObject;
using engine::LoadSceneMode;
using engine::Scene;
using engine::SceneManager;
using testing_support::Journal;
using testing_support::JournalOf;
using Lines = std::vector<std::string>;

constexpr int kStartup = 0, kMaster = 1, kLevel = 2;

class Scenes : public testing_support::RegisteredSceneTest {
  protected:
    void SetUp() override {
        RegisteredSceneTest::SetUp();
        Journal().clear();
    }
    static std::vector<std::string> LoadedNames() {
        std::vector<std::string> out;
        for (int i = 0; i < SceneManager::sceneCount(); ++i)
            out.push_back(SceneManager::GetSceneAt(i)->name());
        return out;
    }
};

TEST_F(Scenes, BuildListComesFromContent) {
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
    EXPECT_EQ(SceneManager::ScenePathByBuildIndex(kMaster), "Scenes/Master");
    EXPECT_EQ(SceneManager::ScenePathByBuildIndex(7), "");
}

TEST_F(Scenes, AdditiveLoadAndUnloadKeepTheLoadedListInLoadOrder) {
    SceneManager::LoadScene(kMaster);
    EXPECT_EQ(SceneManager::sceneCount(), 0) << "a load happens at the start of the next frame";
    Step();
    ASSERT_EQ(LoadedNames(), Lines{"Master"});
    Scene* master = SceneManager::GetSceneAt(0);
    EXPECT_EQ(SceneManager::GetActiveScene(), master);
    EXPECT_EQ(master->buildIndex(), kMaster);

    SceneManager::LoadScene(kLevel, LoadSceneMode::Additive);
    Step();
    ASSERT_EQ(LoadedNames(), (Lines{"Master", "Level"}));
    EXPECT_EQ(SceneManager::GetActiveScene(), master) << "an additive load leaves the active scene";
    GameObject* spawn = GameObject::Find("LevelRoot/Spawn");
    ASSERT_NE(spawn, nullptr);
    EXPECT_EQ(spawn->scene(), SceneManager::GetSceneAt(1));
    EXPECT_EQ(GameObject::Create("Made")->scene(), master);

    // A kept object is in no counted scene.
    GameObject* kept = GameObject::Create("Kept");
    engine::Object::DontDestroyOnLoad(kept);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(kept->scene(), SceneManager::KeptScene());

    // "The second loaded scene" is the level.
    Journal().clear();
    auto op = SceneManager::UnloadSceneAsync(SceneManager::GetSceneAt(1));
    EXPECT_FALSE(op->isDone());
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(LoadedNames(), Lines{"Master"});
    EXPECT_EQ(JournalOf("OnDestroy"), (Lines{"LevelRoot.OnDestroy", "Spawn.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("LevelRoot"), nullptr);

    // A single load replaces every loaded scene but keeps kept objects.
    engine::Ref<GameObject> keptRef(kept);
    SceneManager::LoadScene(kLevel);
    Step();
    EXPECT_EQ(LoadedNames(), Lines{"Level"});
    EXPECT_EQ(GameObject::Find("PlayerData"), nullptr);
    EXPECT_NE(keptRef, nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Level");
}

TEST_F(Scenes, LoadedAndUnloadedEventsFire) {
    Lines seen;
    SceneManager::sceneLoaded.AddListener([&](Scene* s, LoadSceneMode m) {
        seen.push_back("loaded " + s->name() + (m == LoadSceneMode::Additive ? " additive" : " single"));
    });
    SceneManager::sceneUnloaded.AddListener([&](Scene* s) { seen.push_back("unloaded " + s->name()); });
    SceneManager::LoadScene(kMaster);
    Step();
    SceneManager::LoadScene(kLevel, LoadSceneMode::Additive);
    Step();
    SceneManager::UnloadSceneAsync(kLevel);
    Step();
    EXPECT_EQ(seen, (Lines{"loaded Master single", "loaded Level additive", "unloaded Level"}));
    // The listeners hold this test's locals; the world's teardown would call them again.
    SceneManager::sceneLoaded.RemoveAllListeners();
    SceneManager::sceneUnloaded.RemoveAllListeners();
}

TEST_F(Scenes, AsyncLoadReportsProgressAndNoObjectRunsBeforeTheEndStep) {
    SceneManager::LoadScene(kStartup);
    Step();
    Journal().clear();

    auto op = SceneManager::LoadSceneAsync(kMaster);
    int callbacks = 0;
    op->OnCompleted([&](engine::AsyncOperation& done) {
        ++callbacks;
        EXPECT_TRUE(done.isDone());
        // Everything of the scene is awake and enabled when the callback runs.
        EXPECT_EQ(JournalOf("Awake"), (Lines{"PlayerData.Awake", "Game.Awake"}));
    });
    float last = op->progress();
    int frames = 0;
    while (!op->isDone() && frames < 20) {
        Step();
        ++frames;
        EXPECT_GE(op->progress(), last);
        last = op->progress();
        if (!op->isDone()) {
            EXPECT_LT(op->progress(), 1.f);
            EXPECT_TRUE(JournalOf("Awake").empty()) << "half a scene ran";
            EXPECT_EQ(GameObject::Find("PlayerData"), nullptr) << "half a scene can be found";
            EXPECT_EQ(LoadedNames(), Lines{"Startup"});
        }
    }
    ASSERT_TRUE(op->isDone());
    EXPECT_GT(frames, 1) << "an asynchronous load spreads over frames";
    EXPECT_EQ(op->progress(), 1.f);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(LoadedNames(), Lines{"Master"});
    ASSERT_NE(op->scene(), nullptr);
    EXPECT_EQ(op->scene()->name(), "Master");
    // The scene is built at the start of the frame, so it starts and updates in that same frame:
    // every Awake and OnEnable before any Start.
    Lines lifecycle;
    for (const std::string& e : Journal())
        if (e.find("Update") == std::string::npos) lifecycle.push_back(e);
    EXPECT_EQ(lifecycle,
              (Lines{"Splash.OnDisable", "Splash.OnDestroy", "PlayerData.Awake", "PlayerData.OnEnable",
                     "Game.Awake", "Game.OnEnable", "PlayerData.Start", "Game.Start"}));

    // A callback added after the end runs at once.
    op->OnCompleted([&](engine::AsyncOperation&) { ++callbacks; });
    EXPECT_EQ(callbacks, 2);
}

TEST_F(Scenes, AsyncLoadOfAMissingBuildIndexFinishesWithAnError) {
    LogCapture log;
    auto op = SceneManager::LoadSceneAsync(9);
    Step(4);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->scene(), nullptr);
    EXPECT_THAT(log.lines(), Contains(LoggedAtLeast(LogLevel::Warning, HasSubstr("build index 9"))));
}

TEST_F(Scenes, BuildHooksRunOnTheWholeSceneBeforeAnyAwake) {
    static Lines* seen = nullptr;
    Lines local;
    seen = &local;
    // Hooks stay for the program's life; this one only records while the test runs.
    SceneManager::AddBuildHook([](Scene& s) {
        if (!seen) return;
        seen->push_back("hook " + s.name() + " roots " + std::to_string(s.rootCount()) + " awake " +
                        std::to_string(JournalOf("Awake").size()));
    });
    SceneManager::LoadScene(kMaster);
    Step();
    seen = nullptr;
    EXPECT_EQ(local, Lines{"hook Master roots 2 awake 0"});
}

TEST_F(Scenes, AwakeCanFindObjectsLaterInTheSameFile) {
    // The master scene's manager looks up the player-data object in its Awake, and the other
    // way round: every object of a file exists (though not yet awake) when the first wakes.
    struct Finder : engine::Component {
        std::string look;
        bool found = false;
        void Reflect(engine::Reflector& r) override { r.Field("look", look); }
        void Awake() override { found = GameObject::Find(look) != nullptr; }
    };
    engine::TypeRegistry::Register<Finder>("SceneTestFinder");
    engine::Scene* s = SceneManager::LoadSceneNow("Scenes/Finders");
    ASSERT_NE(s, nullptr);
    for (GameObject* g : s->GetRootGameObjects())
        EXPECT_TRUE(g->GetComponent<Finder>()->found) << g->name() << " did not find its partner in Awake";
}

TEST_F(Scenes, TearDownLeavesNoObjects) {
    SceneManager::LoadScene(kMaster);
    Step();
    engine::Object::DontDestroyOnLoad(GameObject::Create("Kept"));
    engine::World::Get().Reset();
    EXPECT_EQ(engine::World::Get().objectCount(), 0);
    EXPECT_EQ(SceneManager::sceneCount(), 0);
}

}  // namespace

namespace {

TEST_F(Scenes, AnUnloadQueuedAfterASingleLoadDoesNotHitTheNewScene) {
    SceneManager::LoadScene(kMaster);
    Step();
    SceneManager::LoadScene(kLevel, LoadSceneMode::Additive);
    Step();
    Scene* level = SceneManager::GetSceneAt(1);
    // In one frame: a single load (which unloads the level itself), then an unload of the
    // level. The new scene may be built where the old one was; the unload must not take it.
    SceneManager::LoadScene(kStartup);
    auto op = SceneManager::UnloadSceneAsync(level);
    Step();
    EXPECT_EQ(LoadedNames(), Lines{"Startup"});
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(GameObject::Find("Splash"), nullptr);
}

TEST_F(Scenes, AnUnloadMayRunWhileALoadRuns) {
    SceneManager::LoadScene(kMaster);
    Step();
    SceneManager::LoadScene(kLevel, LoadSceneMode::Additive);
    Step();
    auto load = SceneManager::LoadSceneAsync(kStartup, LoadSceneMode::Additive);
    Step();
    auto unload = SceneManager::UnloadSceneAsync(SceneManager::GetSceneAt(1));
    Step(5);
    EXPECT_TRUE(load->isDone());
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(LoadedNames(), (Lines{"Master", "Startup"}));
}

TEST_F(Scenes, ApplicationPauseAndQuitReachTheComponents) {
    struct AppWatcher : engine::Component {
        Lines seen;
        void OnApplicationPause(bool paused) override { seen.push_back(paused ? "paused" : "resumed"); }
        void OnApplicationQuit() override {
            // Quit comes before the scenes are torn down: everything is still there.
            seen.push_back(GameObject::Find("PlayerData") ? "quit with the scene" : "quit without the scene");
        }
        void OnDestroy() override { seen.push_back("destroyed"); }
    };
    SceneManager::LoadScene(kMaster);
    Step();
    auto* w = GameObject::Create("Watcher")->AddComponent<AppWatcher>();
    Lines* seen = &w->seen;
    Lines copy;
    engine::World::Get().SetApplicationPaused(true);
    engine::World::Get().SetApplicationPaused(true);
    engine::World::Get().SetApplicationPaused(false);
    EXPECT_EQ(w->seen, (Lines{"paused", "resumed"}));
    struct Keep : engine::Component {
        Lines* from = nullptr;
        Lines* to = nullptr;
        void OnDestroy() override { *to = *from; }
    };
    auto* keep = w->gameObject()->AddComponent<Keep>();
    keep->from = seen;
    keep->to = &copy;
    engine::World::Get().Quit();
    EXPECT_TRUE(engine::World::Get().quitRequested());
    EXPECT_EQ(copy, (Lines{"paused", "resumed", "quit with the scene", "destroyed"}));
    EXPECT_EQ(SceneManager::sceneCount(), 0);
}

}  // namespace

namespace {

TEST_F(Scenes, StartupMasterAndLevelRetryFlow) {
    // Start-up: a kept loader object replaces the start-up scene by the master scene
    // asynchronously; the master loads the level additively; a retry unloads the second loaded
    // scene and loads the same level again in the same frame.
    SceneManager::LoadScene(kStartup);
    Step();
    GameObject* loader = GameObject::Find("Splash");
    ASSERT_NE(loader, nullptr);
    engine::Object::DontDestroyOnLoad(loader);
    engine::Ref<GameObject> loaderRef(loader);

    auto master = SceneManager::LoadSceneAsync(kMaster);
    for (int i = 0; i < 10 && !master->isDone(); ++i)
        Step();
    ASSERT_TRUE(master->isDone());
    EXPECT_EQ(LoadedNames(), Lines{"Master"});
    EXPECT_NE(loaderRef, nullptr);

    auto level = SceneManager::LoadSceneAsync(kLevel, LoadSceneMode::Additive);
    for (int i = 0; i < 10 && !level->isDone(); ++i)
        Step();
    EXPECT_EQ(LoadedNames(), (Lines{"Master", "Level"}));
    engine::Ref<GameObject> firstSpawn(GameObject::Find("LevelRoot/Spawn"));
    ASSERT_NE(firstSpawn, nullptr);

    Journal().clear();
    ASSERT_GT(SceneManager::sceneCount(), 1);
    auto unload = SceneManager::UnloadSceneAsync(SceneManager::GetSceneAt(1));
    auto again = SceneManager::LoadSceneAsync(kLevel, LoadSceneMode::Additive);
    Step();
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(firstSpawn, nullptr) << "the old level is gone at once";
    EXPECT_EQ(LoadedNames(), Lines{"Master"}) << "the new one is not listed before it is whole";
    for (int i = 0; i < 10 && !again->isDone(); ++i)
        Step();
    EXPECT_EQ(LoadedNames(), (Lines{"Master", "Level"}));
    EXPECT_NE(GameObject::Find("LevelRoot/Spawn"), nullptr);
    EXPECT_EQ(JournalOf("Awake"), (Lines{"LevelRoot.Awake", "Spawn.Awake"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Master");
    EXPECT_NE(loaderRef, nullptr);
}

}  // namespace
