#pragma once
// One instance per component type T, found in the loaded scenes or created from the resource
// template that T's SingletonAttribute names, on first use of Instance().
//
// Lifetime: the instance is held as an engine::Ref, so Instance() never hands out a destroyed
// object. When any component of type T is destroyed the type is looked up again on the next
// access. An instance made from its template is kept across scene changes (so one first made
// while the start-up scene is active is still the instance once the master scene replaces
// it); a found one is kept when the attribute says IsDontDestroy.
//
// Subclasses that override Awake or OnDestroy call the base's first.
#include <string>
#include <vector>

#include "core/hub/SingletonAttribute.h"
#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"

template <class T>
class Singleton : public engine::Component {
  public:
    // The instance, looked up (and created from its template when needed) on first use.
    // Null when there is none and it cannot be made.
    static T* Instance() {
        if (_instantiated) {
            if (T* t = _instance.get()) return t;
        }
        return LookUp();
    }
    // Sets the instance; Instantiated() then says whether one is present.
    static void SetInstance(T* value) {
        _instance = value;
        _instantiated = value != nullptr;
    }
    static bool Instantiated() { return _instantiated; }

    // True when this object found itself to be a duplicate and removed itself.
    bool IsDestroy() const { return isDestroy; }

    // The creation handler: a copy made while another live instance is already registered
    // destroys its own object.
    void Awake() override {
        isDestroy = false;
        T* registered = _instance.get();
        if (registered && registered != static_cast<T*>(this)) {
            isDestroy = true;
            engine::Object::Destroy(gameObject());
        }
        OnAwake();
    }
    virtual void OnAwake() {}
    // A set-up step that users of some singletons call.
    virtual void Init() {}

    void OnDestroy() override { _instantiated = false; }

  protected:
    bool isDestroy = false;

  private:
    static const SingletonAttribute* Attribute() {
        if constexpr (requires { T::singletonAttribute; }) {
            static constexpr SingletonAttribute attribute = T::singletonAttribute;
            return &attribute;
        } else {
            return nullptr;
        }
    }

    static T* LookUp() {
        const SingletonAttribute* attribute = Attribute();
        std::vector<T*> found;
        for (T* t : engine::FindObjectsOfType<T>())
            if (!t->isDestroy) found.push_back(t);
        T* instance = nullptr;
        if (!found.empty()) {
            instance = found.front();
            // Duplicates go at the end of the frame (one of them may be running a callback now);
            // marking them keeps them out of every later look-up meanwhile.
            for (size_t i = 1; i < found.size(); ++i) {
                found[i]->isDestroy = true;
                engine::Object::Destroy(found[i]->gameObject());
            }
            if (attribute && attribute->IsDontDestroy)
                engine::Object::DontDestroyOnLoad(instance->gameObject());
        } else {
            if (!attribute || attribute->Name.empty()) return nullptr;
            // A registered instance that is inactive is no instance; forget it so the copy made
            // now does not take itself for a duplicate.
            _instance = nullptr;
            std::string path(attribute->Name);
            auto* source = engine::Resources::Load<engine::GameObject>(path);
            if (!source) {
                engine::Log::Warning("Singleton: no template at resource path '", path, "'");
                return nullptr;
            }
            engine::GameObject* copy = engine::Instantiate(source);
            instance = copy ? copy->GetComponent<T>() : nullptr;
            if (!instance) {
                engine::Log::Error("Singleton: the template '", path, "' holds no component of its type");
                if (copy) engine::Object::Destroy(copy);
                return nullptr;
            }
            copy->setName(instance->TypeName());
            engine::Object::DontDestroyOnLoad(copy);
        }
        _instance = instance;
        _instantiated = true;
        return instance;
    }

    static inline engine::Ref<T> _instance;
    static inline bool _instantiated = false;
};
