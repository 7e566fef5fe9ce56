/*
 * Owns the loaded scenes and takes them through load and unload. LoadScene, LoadSceneAsync and
 * UnloadSceneAsync only queue a PendingOp; Pump, called from the frame loop, carries it out
 * through BuildScene or UnloadNow and then finishes the operation's handle. They share one
 * SceneState. A scene is built unlisted, passes the build hooks, is listed, has its objects woken
 * and is then announced through sceneLoaded. At shutdown TearDown destroys the objects and
 * ResetState drops the records, in that order.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <deque>
#include <filesystem>

#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace engine {

Event<Scene*, LoadSceneMode> SceneManager::sceneLoaded;
Event<Scene*> SceneManager::sceneUnloaded;

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> fn) {
    if (done_) {
        Errors::Guard("scene operation callback", [&] { fn(*this); });
        return;
    }
    completed_.push_back(std::move(fn));
}

// done_ is set before the callbacks run and the list is moved out first, so a callback that calls
// OnCompleted on this operation has its function run at once and does not change the vector being
// looped over.
void AsyncOperation::Finish() {
    done_ = true;
    progress_ = 1.f;
    auto callbacks = std::move(completed_);
    completed_.clear();
    for (auto& fn : callbacks)
        Errors::Guard("scene operation callback", [&] { fn(*this); });
}

namespace {
struct PendingOp {
    bool unload = false;
    int buildIndex = -1;
    uint64_t scene = 0;  // unload target, by serial: it may be gone before the step runs
    LoadSceneMode mode = LoadSceneMode::Single;
    std::shared_ptr<AsyncOperation> op;
    bool async = false;
    // Used by async loads: 0 reads the file, 1 only reports progress, 2 builds. Pump moves it on
    // by one per call.
    int stage = 0;
    std::optional<Json> json;
    std::string error;
};

struct SceneState {
    std::vector<std::string> buildList;
    std::vector<std::unique_ptr<Scene>> loaded;
    Scene* active = nullptr;
    std::unique_ptr<Scene> kept;
    std::unique_ptr<Scene> templates;
    Scene* target = nullptr;
    std::deque<PendingOp> pending;
    std::vector<std::function<void(Scene&)>> buildHooks;
};
SceneState& S() {
    static SceneState s;
    return s;
}

std::unique_ptr<Scene> MakeScene(std::string name, Scene::Kind kind) {
    // Counts from 1, which leaves 0 free to mean "no scene" in PendingOp::scene.
    static uint64_t serials = 0;
    auto s = std::make_unique<Scene>();
    s->serial_ = ++serials;
    s->name_ = std::move(name);
    s->kind_ = kind;
    s->loaded_ = kind == Scene::Kind::Loaded;
    return s;
}
}  // namespace

// ---- build list ----

bool SceneManager::LoadBuildList(std::string* error) {
    S().buildList.clear();
    const std::string file = (Content::Root() / "build.json").string();
    if (!Content::Locate("build")) {
        Log::Info("no build list (content/build.json): no scenes to load");
        if (error) *error = "no build list " + file;
        return false;
    }
    std::string why;
    auto j = Content::ReadJson("build", why);
    if (!j || !j->is_object() || !j->contains("scenes") || !(*j)["scenes"].is_array()) {
        if (why.empty()) why = "expected {\"scenes\": [...]}";
        Errors::Report("content", "build.json: " + why);
        if (error) *error = "the build list " + file + " is unreadable: " + why;
        return false;
    }
    // An entry that is no string is reported and takes no index: ["A", 5, "B"] gives A index 0 and
    // B index 1.
    for (auto& p : (*j)["scenes"]) {
        if (p.is_string())
            S().buildList.push_back(p.get<std::string>());
        else
            Errors::Report("content", "build.json: field 'scenes': expected scene paths");
    }
    return true;
}
void SceneManager::SetBuildList(std::vector<std::string> scenes) {
    S().buildList = std::move(scenes);
}
int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(S().buildList.size());
}
// The reference points into the build list, so it holds only until the list changes. An index out
// of range gives an empty string.
const std::string& SceneManager::ScenePathByBuildIndex(int index) {
    static const std::string empty;
    return index >= 0 && index < sceneCountInBuildSettings() ? S().buildList[static_cast<size_t>(index)]
                                                             : empty;
}

// ---- loaded scenes ----

int SceneManager::sceneCount() {
    return static_cast<int>(S().loaded.size());
}
Scene* SceneManager::GetSceneAt(int index) {
    return index >= 0 && index < sceneCount() ? S().loaded[static_cast<size_t>(index)].get() : nullptr;
}
Scene* SceneManager::GetActiveScene() {
    return S().active;
}
bool SceneManager::SetActiveScene(Scene* scene) {
    // isLoaded() is false for the kept and template scenes and for one still being built, so none
    // of them can become active.
    if (!scene || !scene->isLoaded()) return false;
    S().active = scene;
    return true;
}
Scene* SceneManager::GetSceneByBuildIndex(int index) {
    for (auto& s : S().loaded)
        if (s->buildIndex() == index) return s.get();
    return nullptr;
}
Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (auto& s : S().loaded)
        if (s->name() == name) return s.get();
    return nullptr;
}
Scene* SceneManager::CreateScene(const std::string& name) {
    S().loaded.push_back(MakeScene(name, Scene::Kind::Loaded));
    Scene* s = S().loaded.back().get();
    if (!S().active) S().active = s;
    return s;
}

Scene* SceneManager::KeptScene() {
    if (!S().kept) S().kept = MakeScene("DontDestroyOnLoad", Scene::Kind::Kept);
    return S().kept.get();
}
Scene* SceneManager::TemplateScene() {
    if (!S().templates) S().templates = MakeScene("Templates", Scene::Kind::Templates);
    return S().templates.get();
}
// Picks the target set by the innermost TargetScope, then the active scene. With neither, it
// creates "Untitled", which CreateScene makes active because nothing else is.
Scene* SceneManager::SceneForNewObjects() {
    if (S().target) return S().target;
    if (!S().active) CreateScene("Untitled");
    return S().active;
}

SceneManager::TargetScope::TargetScope(Scene* scene) : previous(S().target) {
    S().target = scene;
}
SceneManager::TargetScope::~TargetScope() {
    S().target = previous;
}

// Walks the tree with an explicit stack and sets only the scene pointers; the caller keeps the
// scenes' root lists in step, as MoveGameObjectToScene does.
void SceneManager::SetSceneOfTree(GameObject* root, Scene* scene) {
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->scene_ = scene;
        for (int i = 0; i < g->transform()->childCount(); ++i)
            stack.push_back(g->transform()->GetChild(i)->gameObject());
    }
}

void SceneManager::MoveGameObjectToScene(GameObject* root, Scene* scene) {
    if (!root || !scene || root->transform()->parent() || root->scene() == scene) return;
    if (root->scene()) root->scene()->RemoveRoot(root);
    SetSceneOfTree(root, scene);
    scene->AddRoot(root);
}

int SceneManager::AddBuildHook(std::function<void(Scene&)> hook) {
    S().buildHooks.push_back(std::move(hook));
    return static_cast<int>(S().buildHooks.size());
}

// ---- loading ----

namespace {
void UnloadNow(Scene* scene) {
    auto& loaded = S().loaded;
    auto it = std::find_if(loaded.begin(), loaded.end(), [scene](auto& p) { return p.get() == scene; });
    if (it == loaded.end()) return;
    // A copy, because destroying a root can change the scene's own list during the loop.
    auto roots = scene->GetRootGameObjects();
    for (GameObject* g : roots)
        Object::DestroyImmediate(g);
    // Taken out of the list but kept alive to the end of the function: the sceneUnloaded listeners
    // still get a valid pointer, which they must not keep.
    std::unique_ptr<Scene> owned = std::move(*it);
    loaded.erase(it);
    owned->loaded_ = false;
    if (S().active == scene) S().active = loaded.empty() ? nullptr : loaded.front().get();
    SceneManager::sceneUnloaded.Invoke(scene);
}

// Builds a parsed scene file into a new loaded scene and wakes it.
Scene* BuildScene(const Json& json, const std::string& path, int buildIndex, LoadSceneMode mode) {
    // The callers have already parsed the file, so a failed read does not get here and the old
    // scenes stay loaded.
    if (mode == LoadSceneMode::Single) {
        std::vector<Scene*> old;
        for (auto& s : S().loaded)
            old.push_back(s.get());
        for (Scene* s : old)
            UnloadNow(s);
    }
    std::string name = std::filesystem::path(path).filename().string();
    if (json.contains("name") && json["name"].is_string()) name = json["name"].get<std::string>();
    auto owned = MakeScene(name, Scene::Kind::Loaded);
    Scene* scene = owned.get();
    scene->path_ = path;
    scene->buildIndex_ = buildIndex;
    scene->loaded_ = false;  // not listed until it is whole
    std::vector<GameObject*> roots;
    {
        // The target scope sends the loader's new objects to this scene. It ends with this block,
        // so objects that a build hook makes go to the usual scene for new objects.
        SceneManager::TargetScope target(scene);
        World::SuspendScope suspend;
        ContentLoader loader(path);
        static const Json empty = Json::array();
        roots = loader.Build(json.contains("objects") ? json["objects"] : empty, nullptr);
        loader.ReportErrors();
        loader.ReportNotBuiltYet();
    }
    for (auto& hook : S().buildHooks)
        Errors::Guard("scene build hook", [&] { hook(*scene); });
    // Listed, and made active where due, before Resume, so code that runs as the objects wake can
    // already find this scene; sceneLoaded comes after the waking.
    scene->loaded_ = true;
    S().loaded.push_back(std::move(owned));
    if (!S().active || mode == LoadSceneMode::Single) S().active = scene;
    World::Get().Resume(roots);
    SceneManager::sceneLoaded.Invoke(scene, mode);
    return scene;
}

std::optional<Json> ReadScene(const std::string& path, std::string& error) {
    auto j = Content::ReadJson(path, error);
    if (j && !j->is_object()) {
        error = path + ": a scene file is a JSON object";
        return std::nullopt;
    }
    return j;
}
}  // namespace

Scene* SceneManager::LoadSceneNow(const std::string& path, LoadSceneMode mode, int buildIndex) {
    std::string error;
    auto j = ReadScene(path, error);
    if (!j) {
        Errors::Report("LoadScene", error);
        return nullptr;
    }
    return BuildScene(*j, path, buildIndex, mode);
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    PendingOp p;
    p.buildIndex = buildIndex;
    p.mode = mode;
    // The caller gets no handle, but Pump calls Finish on each operation it completes, so this
    // must not be null.
    p.op = std::make_shared<AsyncOperation>();
    S().pending.push_back(std::move(p));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    PendingOp p;
    p.buildIndex = buildIndex;
    p.mode = mode;
    p.async = true;
    p.op = std::make_shared<AsyncOperation>();
    auto op = p.op;
    S().pending.push_back(std::move(p));
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    PendingOp p;
    p.unload = true;
    // A null scene becomes 0, which matches nothing, so Pump logs a warning and still finishes the
    // operation.
    p.scene = scene ? scene->serial_ : 0;
    p.op = std::make_shared<AsyncOperation>();
    auto op = p.op;
    S().pending.push_back(std::move(p));
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
    // The index is resolved now and not in Pump, so a load still in the queue is not found.
    return UnloadSceneAsync(GetSceneByBuildIndex(buildIndex));
}

void SceneManager::Pump() {
    // Every pending operation advances once per frame; those that finish leave the queue.
    size_t n = S().pending.size();
    // n is fixed up front: operations queued by callbacks during this pass wait for the next one,
    // and an unfinished one put back at the end is not advanced twice.
    for (size_t i = 0; i < n && !S().pending.empty(); ++i) {
        PendingOp p = std::move(S().pending.front());
        S().pending.pop_front();
        bool done = true;
        if (p.unload) {
            Scene* target = nullptr;
            for (auto& s : S().loaded)
                if (p.scene != 0 && s->serial_ == p.scene) target = s.get();
            if (target)
                UnloadNow(target);
            else
                Log::Warning("UnloadSceneAsync: no such loaded scene");
        } else {
            const std::string& path = ScenePathByBuildIndex(p.buildIndex);
            if (path.empty()) {
                Errors::Report("LoadScene",
                               "build index " + std::to_string(p.buildIndex) + " is not in the build list");
            } else if (p.async && p.stage == 0) {
                // An async load takes three calls of Pump: read at 0.3, wait at 0.6, build at 1. A
                // read error is kept in p.error and reported in the last one.
                p.json = ReadScene(path, p.error);
                p.op->progress_ = 0.3f;
                p.stage = 1;
                done = false;
            } else if (p.async && p.stage == 1) {
                p.op->progress_ = 0.6f;
                p.stage = 2;
                done = false;
            } else {
                // Synchronous loads read here. An async load whose read failed has p.error set, so
                // the file is not read again.
                if (!p.json && p.error.empty()) p.json = ReadScene(path, p.error);
                if (!p.json)
                    Errors::Report("LoadScene", p.error);
                else
                    p.op->scene_ = BuildScene(*p.json, path, p.buildIndex, p.mode);
            }
        }
        // Failed operations finish too: isDone() turns true, and scene() stays null for a load
        // that did not build.
        if (done)
            p.op->Finish();
        else
            S().pending.push_back(std::move(p));
    }
}

void SceneManager::TearDown() {
    S().pending.clear();
    std::vector<Scene*> old;
    for (auto& s : S().loaded)
        old.push_back(s.get());
    for (auto it = old.rbegin(); it != old.rend(); ++it)
        UnloadNow(*it);
    // These two are not in the loaded list, so UnloadNow would skip them. Their Scene records stay
    // until ResetState.
    for (Scene* s : {S().kept.get(), S().templates.get()}) {
        if (!s) continue;
        auto roots = s->GetRootGameObjects();
        // Directly: templates refuse Destroy from game code.
        for (GameObject* g : roots)
            World::Get().DestroyNow(g);
    }
    Assets::Clear();
}

// Frees the scene records without destroying their objects or invoking sceneUnloaded, so TearDown
// has to come first. The build list and the build hooks are kept.
void SceneManager::ResetState() {
    SceneState& s = S();
    s.loaded.clear();
    s.active = nullptr;
    s.kept.reset();
    s.templates.reset();
    s.target = nullptr;
    s.pending.clear();
    sceneLoaded.RemoveAllListeners();
    sceneUnloaded.RemoveAllListeners();
}

}  // namespace engine
