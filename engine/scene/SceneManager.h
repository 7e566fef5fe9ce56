#pragma once
// Scenes by build index. content/build.json lists the scene files: {"scenes": ["Scenes/Startup", ...]}.
// Loaded scenes are listed in load order; objects kept across loads (DontDestroyOnLoad) live in
// a scene of their own that is not counted.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/time/Routine.h"

namespace engine {

class GameObject;
class Scene;

enum class LoadSceneMode { Single, Additive };

// A scene load or unload in progress. A routine can co_await it.
class AsyncOperation : public AsyncWaitable {
  public:
    bool isDone() const override { return done_; }
    float progress() const { return progress_; }
    // Called once when done (at once when already done).
    void OnCompleted(std::function<void(AsyncOperation&)> fn);
    Scene* scene() const { return scene_; }

  private:
    friend class SceneManager;
    void Finish();
    bool done_ = false;
    float progress_ = 0;
    Scene* scene_ = nullptr;
    std::vector<std::function<void(AsyncOperation&)>> completed_;
};

class SceneManager {
  public:
    static int sceneCountInBuildSettings();
    static const std::string& ScenePathByBuildIndex(int index);
    // Loaded scenes in load order (the kept scene is not one of them).
    static int sceneCount();
    static Scene* GetSceneAt(int index);
    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByBuildIndex(int index);
    static Scene* GetSceneByName(const std::string& name);
    static Scene* CreateScene(const std::string& name);

    // Loads at the start of the next frame. Single unloads every loaded scene first.
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads over a few frames; the objects are created, woken and enabled in one step at the end.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);
    // Loads a scene file now (tests and tools). Returns null on a missing file.
    static Scene* LoadSceneNow(const std::string& path, LoadSceneMode mode = LoadSceneMode::Additive,
                               int buildIndex = -1);
    static void MoveGameObjectToScene(GameObject* root, Scene* scene);

    static Event<Scene*, LoadSceneMode> sceneLoaded;
    static Event<Scene*> sceneUnloaded;

    // Run on a freshly built scene before its objects wake (navigation bakes here).
    static int AddBuildHook(std::function<void(Scene&)> hook);

    // ---- for the engine ----
    static Scene* KeptScene();
    static Scene* TemplateScene();
    static Scene* SceneForNewObjects();
    static void SetSceneOfTree(GameObject* root, Scene* scene);
    // New objects go to this scene while the scope lives (loaders).
    struct TargetScope {
        explicit TargetScope(Scene* scene);
        ~TargetScope();
        Scene* previous;
    };
    // Reads build.json of the content folder. False, with the reason in *error when given, when
    // the list is missing or is not {"scenes": [...]}; the build list is empty then.
    static bool LoadBuildList(std::string* error = nullptr);
    static void SetBuildList(std::vector<std::string> scenes);
    static void TearDown();
    static void ResetState();
    // Advances pending loads and unloads (frame loop).
    static void Pump();
};

}  // namespace engine
