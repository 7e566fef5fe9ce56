#pragma once
// Content: scenes, templates and data assets as JSON files under the content folder.
//
// A content path names a file relative to the content folder, without ".json" for JSON
// files ("Scenes/Master", "Templates/Bot", "Data/Roles/Sword"). Other kinds (pictures,
// sounds) are loaded by loaders that their modules register, by file extension.
//
// Object node:
//   { "id": 3, "name": "Door", "active": true, "tag": "Untagged", "layer": "Door" (or 11),
//     "position": [x,y,z], "rotation": [x,y,z] (Euler degrees), "scale": [x,y,z],
//     "transform": {"type": "RectTransform", ...fields}   (instead of a plain transform),
//     "components": [ {"type": "Door", "id": 7, "enabled": true, ...fields} ],
//     "children": [ ...nodes ] }
// A template instance: { "template": "Templates/Bot", ...the same keys as overrides;
//     its "components" entries change the instance's first component of that type (or add one),
//     and its "children" are added to the instance. }
// Reference fields hold an id of the same file (object or component), or a content path.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Reflect.h"
#include "engine/scene/Object.h"

namespace engine {

class Component;
class GameObject;
class Transform;
class Scene;

// A data asset: an editor-filled record loaded once per run and shared by every reference.
// Changes made at run time last until the program ends and are never written back.
class DataAsset : public Object {
  public:
    virtual void Reflect(Reflector& r);
    // Called once after its fields were loaded.
    virtual void OnLoaded() {}
    const std::string& path() const { return path_; }

  private:
    friend class Assets;
    std::string path_;
};

class Content {
  public:
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();
    // Root from BOTCHASE_CONTENT, else the given default.
    static void SetRootFromEnvironmentOr(const std::filesystem::path& fallback);
    // The file behind a content path, if one exists ("Scenes/Master" -> <root>/Scenes/Master.json).
    static std::optional<std::filesystem::path> Locate(const std::string& path,
                                                       const std::string& extension = ".json");
    // The largest content file read (pictures, sounds, fonts) and the largest JSON content file:
    // a file past them is refused before it is read.
    static constexpr size_t kMaxFileBytes = 64u << 20;
    static constexpr size_t kMaxJsonBytes = 16u << 20;
    // Reads a whole file through SDL's file abstraction (on a phone, content lies in the
    // package's assets, which are not files); on failure answers false and says why.
    static bool ReadBytes(const std::filesystem::path& file, std::vector<uint8_t>& out, std::string& error,
                          size_t maxBytes = kMaxFileBytes);
    // Reads and parses a JSON content file of at most kMaxJsonBytes; on failure answers nullopt
    // and says why.
    static std::optional<Json> ReadJson(const std::string& path, std::string& error);
};

// Builds object trees from JSON nodes. Objects are built suspended (no lifecycle calls until
// every field is set) and woken at the end; a caller that holds its own World::SuspendScope
// (scene loads, copies) wakes them itself with World::Resume once they are in place.
// Components and fields that content names before their code is built (NotBuiltYet) are left
// out: not errors, but noted once each for ReportNotBuiltYet.
class ContentLoader final : public ReferenceResolver {
  public:
    explicit ContentLoader(std::string context);

    // Builds every node of `nodes` (a JSON list) under parent, or as roots of the scene that
    // takes new objects. Returns the roots in order. Errors are collected, not thrown.
    std::vector<GameObject*> Build(const Json& nodes, Transform* parent);
    GameObject* BuildOne(const Json& node, Transform* parent);

    // Objects outside the tree that references may point at ({"ext": n}), for copies.
    void SetExternal(std::vector<Object*> external, std::vector<std::type_index> types);

    const std::vector<std::string>& errors() const { return errors_; }
    bool ok() const { return errors_.empty(); }
    // Logs each error (and reports it, so strict runs fail).
    void ReportErrors() const;
    // Logs one line for each type and field this load left out as not built yet.
    void ReportNotBuiltYet() const;

    Object* ResolveObject(const Json& value, std::string& error) override;
    Json WriteObject(const Object* object) override;

  private:
    struct PendingFields {
        Object* target;  // a component, or a transform
        Json fields;
        std::string where;
    };
    GameObject* CreateNode(const Json& node, Transform* parent, const std::string& where);
    // A pose that is not finite or lies beyond the world's limit is an error, and the
    // transform is put back to the identity: such values break the physics.
    void RefuseFarPose(Transform& t, const std::string& where);

  public:
    // How deep objects may nest (children and templates together).
    static constexpr int kMaxNesting = 256;
    // How far from the origin a position (and how large a scale) content may give, in metres.
    static constexpr float kWorldLimit = 1e6f;

  private:
    void ApplyObjectKeys(GameObject* g, const Json& node, const std::string& where, bool isOverride);
    void AddComponents(GameObject* g, const Json& list, const std::string& where, bool isOverride);
    void ApplyFields(const PendingFields& p);
    void Error(const std::string& where, const std::string& message);
    void AddId(int64_t id, Object* object, const std::string& where);
    // Notes a left-out type or field ("component type 'Crib'") once.
    void LeaveOut(const std::string& what);

    std::string context_;
    std::unordered_map<int64_t, Object*> ids_;
    std::vector<PendingFields> pending_;
    std::vector<Object*> external_;
    std::vector<std::type_index> externalTypes_;
    std::vector<std::string> errors_;
    std::vector<std::string> leftOut_;        // what LeaveOut noted, in order
    std::unordered_set<int64_t> leftOutIds_;  // ids of left-out components: references read as null
};

// Writes a live object tree as an object node (for copies).
class ContentWriter final : public ReferenceResolver {
  public:
    Json Write(GameObject* root);
    Object* ResolveObject(const Json&, std::string& error) override {
        error = "cannot resolve while writing";
        return nullptr;
    }
    Json WriteObject(const Object* object) override;
    std::vector<Object*> external;
    std::vector<std::type_index> types;

  private:
    Json WriteNode(GameObject* g);
    void Number(GameObject* g);
    std::unordered_map<const Object*, int64_t> ids_;
    int64_t next_ = 1;
};

// Loaded content by path: templates (object trees that are never live) and data assets,
// plus whatever kinds modules register (pictures, sounds).
class Assets {
  public:
    using Loader =
        std::function<std::unique_ptr<Object>(const std::filesystem::path& file, const std::string& path)>;

    // Loads once and caches; null (logged at debug level) when nothing is at that path.
    static Object* Load(const std::string& path);
    template <class T>
    static T* Load(const std::string& path) {
        return dynamic_cast<T*>(Load(path));
    }
    static const std::string* PathOf(const Object* asset);
    // Takes an object made at run time (a picture the player picked) as the asset at `path`,
    // so it loads by name like content. A path that already holds an asset or names content
    // is refused: null, with a log line, and the object is dropped.
    static Object* Adopt(const std::string& path, std::unique_ptr<Object> asset);
    // True when the data asset at path has a type that is not built yet (NotBuiltYet): it
    // does not load, and references to it read as null without an error.
    static bool LeftOut(const std::string& path);
    // The JSON a template was built from.
    static const Json* TemplateSource(const GameObject* root);
    static void RegisterLoader(const std::string& extension, Loader loader);
    static void Clear();
};

// Templates and assets under "Resources/".
class Resources {
  public:
    static Object* Load(const std::string& path);
    template <class T>
    static T* Load(const std::string& path) {
        return dynamic_cast<T*>(Load(path));
    }
};

// Copies an object (a template or a live object) with its children. The copy is woken
// (Awake, OnEnable) before this returns; Start runs before its first Update.
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(GameObject* original, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);
// Copies the component's object and returns the matching component of the copy.
template <class T>
T* Instantiate(T* original, const Vec3& position, const Quat& rotation, Transform* parent = nullptr);
template <class T>
T* Instantiate(T* original, Transform* parent = nullptr);

namespace detail {
Component* MatchingComponent(GameObject* originalRoot, Component* original, GameObject* copy);
}

}  // namespace engine

#include "engine/scene/GameObject.h"

namespace engine {
template <class T>
T* Instantiate(T* original, const Vec3& position, const Quat& rotation, Transform* parent) {
    if (!original) return nullptr;
    GameObject* copy = Instantiate(original->gameObject(), position, rotation, parent);
    return copy ? static_cast<T*>(detail::MatchingComponent(original->gameObject(), original, copy))
                : nullptr;
}
template <class T>
T* Instantiate(T* original, Transform* parent) {
    if (!original) return nullptr;
    GameObject* copy = Instantiate(original->gameObject(), parent);
    return copy ? static_cast<T*>(detail::MatchingComponent(original->gameObject(), original, copy))
                : nullptr;
}
}  // namespace engine
