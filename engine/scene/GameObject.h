#pragma once
// GameObject: a named node of a scene with a Transform and components.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class Scene;
class Transform;

class GameObject final : public Object {
  public:
    // Creates an active object in the active scene (under `parent` when given).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // Same, with a transform of a derived kind (RectTransform).
    template <class TTransform>
    static GameObject* CreateWith(std::string name, Transform* parent = nullptr);

    ~GameObject() override;

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    // A template (loaded from content, never live) rather than an object in a scene.
    bool isTemplate() const { return isTemplate_; }

    template <class T>
    T* AddComponent();
    // By registered type name; null (logged) for an unknown name.
    Component* AddComponent(const std::string& typeName);
    void AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (T* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // This object first, then children depth-first. Inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    // This object first, then its parents.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // First active object with this name (or a path "A/B/C" from a root), in creation order.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  protected:
    void OnDestroyRequested(bool immediate) override;

  private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend class SceneManager;
    friend class ContentLoader;
    explicit GameObject(std::string name);
    // Hierarchy steps for the templates below, defined where Transform is complete (this header
    // can be reached from Transform.h before Transform is declared in full).
    int ChildObjectCount() const;
    GameObject* ChildObject(int index) const;
    GameObject* ParentObject() const;
    void InitTransform(std::unique_ptr<Transform> t, Transform* parent);
    static GameObject* CreateInternal(std::string name, std::unique_ptr<Transform> t, Transform* parent);
    Component* AttachComponent(std::unique_ptr<Component> component);

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool isTemplate_ = false;
    bool destroyed_ = false;       // torn down
    bool pendingDestroy_ = false;  // in the end-of-frame destroy queue
    bool suspended_ = false;       // being built by a loader: no lifecycle calls yet
    int order_ = -1;               // slot in the world's creation-ordered object list
};

// Finds live components of a type across loaded scenes and kept objects, in creation order.
template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

}  // namespace engine

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

template <class TTransform>
GameObject* GameObject::CreateWith(std::string name, Transform* parent) {
    return CreateInternal(std::move(name), std::make_unique<TTransform>(), parent);
}

template <class T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    World::RememberType<T>();
    return static_cast<T*>(AttachComponent(std::make_unique<T>()));
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (int i = 0; i < ChildObjectCount(); ++i)
        if (T* t = ChildObject(i)->template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (int i = 0; i < ChildObjectCount(); ++i)
        ChildObject(i)->GetComponentsInChildren(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* g = this; g; g = g->ParentObject()) {
        if (!includeInactive && !g->activeInHierarchy_) continue;
        if (T* t = g->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    World::Get().ForEachObject(includeInactive, [&](GameObject* g) {
        if (found) return;
        found = g->GetComponent<T>();
        if (found && !includeInactive && !dynamic_cast<Component*>(found)->enabled()) found = nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    World::Get().ForEachObject(includeInactive, [&](GameObject* g) {
        std::vector<T*> here;
        g->GetComponents(here);
        for (T* t : here)
            if (includeInactive || dynamic_cast<Component*>(t)->enabled()) out.push_back(t);
    });
    return out;
}

// Reference fields: a Ref<T> loads from an object id of the same file, a component id, or a
// content path (templates, data assets); a component type resolves to that type's first
// component on the referenced object.
template <class T>
T* CastReference(Object* o) {
    if (!o) return nullptr;
    if (T* t = dynamic_cast<T*>(o)) return t;
    if constexpr (!std::is_same_v<T, GameObject>) {
        if (auto* g = dynamic_cast<GameObject*>(o)) return g->GetComponent<T>();
        if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject()->GetComponent<T>();
    } else {
        if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject();
    }
    return nullptr;
}

template <class T>
struct FieldTraits<Ref<T>> {
    static bool Read(const Json& j, Ref<T>& v, Reflector& r, std::string& e) {
        if (j.is_null()) {
            v = nullptr;
            return true;
        }
        if (!r.resolver()) {
            e = "references cannot be read here";
            return false;
        }
        Object* o = r.resolver()->ResolveObject(j, e);
        if (!o) {
            v = nullptr;
            return e.empty();
        }
        T* t = CastReference<T>(o);
        if (!t) {
            e = "refers to '" + o->name() + "', which is not of the field's type";
            return false;
        }
        v = t;
        return true;
    }
    static Json Write(const Ref<T>& v, Reflector& r) {
        T* t = v.get();
        if (!t || !r.resolver()) return nullptr;
        const Object* o;
        if constexpr (std::is_base_of_v<Object, T>)
            o = t;
        else
            o = dynamic_cast<const Object*>(t);
        return r.resolver()->WriteObject(o);
    }
};

}  // namespace engine
