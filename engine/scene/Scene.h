#pragma once
// A loaded scene: a named set of root objects. Scenes are owned by the SceneManager.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
  public:
    enum class Kind { Loaded, Kept, Templates };

    const std::string& name() const { return name_; }
    // Content path of its file ("Scenes/Master"); empty for a scene made by code.
    const std::string& path() const { return path_; }
    // Index in the build list, -1 for scenes not in it.
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    Kind kind() const { return kind_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }
    const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }

    int RootIndexOf(const GameObject* g) const;
    void SetRootIndex(GameObject* g, int index);

    // ---- kept by the engine (SceneManager, World, loaders); game code only reads ----
    void AddRoot(GameObject* g);
    void RemoveRoot(GameObject* g);

    std::string name_;
    std::string path_;
    int buildIndex_ = -1;
    bool loaded_ = false;
    Kind kind_ = Kind::Loaded;
    std::vector<GameObject*> roots_;
    // Unique for the run: a scene freed and another built at the same address differ here.
    uint64_t serial_ = 0;
};

}  // namespace engine
