/*
 * Builds game objects, attaches their components, finds them by name or tag and passes destroy
 * requests on. The World owns each object: CreateInternal hands it over first, then InitTransform
 * links it to a parent or a scene, and RefreshActive runs last. The suspended and template flags
 * steer what the World is told: a suspended object gets no activity refresh, and a template's
 * components are not registered. Destroy requests end in OnDestroyRequested, which picks immediate
 * or scheduled removal.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "engine/time/Timers.h"

namespace engine {

GameObject::GameObject(std::string name) {
    name_ = std::move(name);
}

// The loop is explicit because std::vector does not promise the order in which it destroys its
// elements.
GameObject::~GameObject() {
    // Components go last to first, so the transform (first) outlives the others.
    while (!components_.empty())
        components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return CreateInternal(std::move(name), std::make_unique<Transform>(), parent);
}

GameObject* GameObject::CreateInternal(std::string name, std::unique_ptr<Transform> t, Transform* parent) {
    World& w = World::Get();
    GameObject* g = w.Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
    g->InitTransform(std::move(t), parent);
    // A suspended object is skipped, since its fields may not be set yet; whoever suspended it
    // wakes it later.
    if (!g->suspended_) w.RefreshActive(g);
    return g;
}

// Must run before other components are attached: the transform has to be the first entry, as the
// destructor relies on that. A child takes its scene and template flag from its parent, while a
// root takes them from the scene that receives new objects.
void GameObject::InitTransform(std::unique_ptr<Transform> t, Transform* parent) {
    transform_ = t.get();
    t->gameObject_ = this;
    components_.push_back(std::move(t));
    if (parent) {
        transform_->parent_ = parent;
        parent->children_.push_back(transform_);
        scene_ = parent->gameObject()->scene_;
        isTemplate_ = parent->gameObject()->isTemplate_;
    } else {
        scene_ = SceneManager::SceneForNewObjects();
        scene_->AddRoot(this);
        isTemplate_ = scene_->kind() == Scene::Kind::Templates;
    }
}

int GameObject::ChildObjectCount() const {
    return transform_->childCount();
}
GameObject* GameObject::ChildObject(int index) const {
    // The index must name an existing child, since the result is used directly.
    return transform_->GetChild(index)->gameObject();
}
GameObject* GameObject::ParentObject() const {
    Transform* p = transform_->parent();
    return p ? p->gameObject() : nullptr;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // While suspended, only the flag changes; it takes effect when the object is woken.
    if (!suspended_ && !destroyed_) World::Get().RefreshActive(this);
}

void GameObject::setLayer(int layer) {
    // Out-of-range layers are clamped, so 40 becomes 31 and -1 becomes 0.
    layer_ = std::clamp(layer, 0, 31);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // The owner is set before Register, so the World never receives a component without its game
    // object.
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    if (!isTemplate_) World::Get().Register(c);
    return c;
}

Component* GameObject::AddComponent(const std::string& typeName) {
    const TypeInfo* info = TypeRegistry::Find(typeName);
    if (!info || !info->isComponent) {
        Log::Error("AddComponent: no component type named '", typeName, "'");
        return nullptr;
    }
    std::unique_ptr<Object> o = info->create();
    // The isComponent check above is what makes this static_cast valid; release passes ownership
    // on to the new pointer.
    return AttachComponent(std::unique_ptr<Component>(static_cast<Component*>(o.release())));
}

void GameObject::AddComponent(std::unique_ptr<Component> component) {
    AttachComponent(std::move(component));
}

// A plain name may match at any depth. With a slash, "Door/Handle" looks for a root named "Door"
// and then for "Handle" below it; a leading slash leaves an empty root name, so "/Door" does not
// find a root called "Door". The first match is kept, and the remaining visits return at once.
GameObject* GameObject::Find(std::string_view nameOrPath) {
    GameObject* found = nullptr;
    size_t slash = nameOrPath.find('/');
    World::Get().ForEachObject(false, [&](GameObject* g) {
        if (found) return;
        if (slash == std::string_view::npos) {
            if (g->name() == nameOrPath) found = g;
        } else if (!g->transform()->parent() && g->name() == nameOrPath.substr(0, slash)) {
            Transform* t = g->transform()->Find(nameOrPath.substr(slash + 1));
            // The walk vets the root, not the child found below it, hence this check. If the child
            // is inactive, the search goes on to other roots of the same name.
            if (t && t->gameObject()->activeInHierarchy()) found = t->gameObject();
        }
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    World::Get().ForEachObject(false, [&](GameObject* g) {
        if (!found && g->tag_ == tag) found = g;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    World::Get().ForEachObject(false, [&](GameObject* g) {
        if (g->tag_ == tag) out.push_back(g);
    });
    return out;
}

void GameObject::OnDestroyRequested(bool immediate) {
    // A template is shared content: every later Instantiate and Resources::Load reads it.
    if (isTemplate_) {
        Log::Warning("Destroy: '", name_, "' is a template, which lives as long as the content");
        return;
    }
    if (immediate)
        World::Get().DestroyNow(this);
    else
        World::Get().ScheduleDestroy(this);
}

// ---- Object statics that need the world ----

void Object::Destroy(Object* object, float delay) {
    if (!object) return;
    // A zero or negative delay skips the timer but still uses scheduled, not immediate,
    // destruction.
    if (delay <= 0.f) {
        object->OnDestroyRequested(false);
        return;
    }
    // The timer holds a Ref instead of a raw pointer, so if the object goes away before the delay
    // ends, the callback does nothing.
    Ref<Object> target(object);
    Timers::Instance().After(delay, [target] {
        if (Object* o = target.get()) o->OnDestroyRequested(false);
    });
}

void Object::DontDestroyOnLoad(Object* object) {
    GameObject* g = dynamic_cast<GameObject*>(object);
    if (!g)
        if (auto* c = dynamic_cast<Component*>(object)) g = c->gameObject();
    if (!g) return;
    // Only roots can move, because a child belongs to its parent's scene.
    if (g->transform()->parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects: '", g->name(), "'");
        return;
    }
    SceneManager::MoveGameObjectToScene(g, SceneManager::KeptScene());
}

}  // namespace engine
