#pragma once
// Object: the base of everything that lives in scenes or is loaded from content (game
// objects, components, data assets). Each object holds a slot in one table; the slot's
// generation changes when the object dies, which is how Ref<T> knows its target is gone.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    virtual void setName(std::string name) { name_ = std::move(name); }
    // Unique among live objects; not reused while the object lives.
    int GetInstanceID() const { return static_cast<int>(slot_ * 4096u + (generation_ & 4095u)); }
    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }

    // Destroys at the end of the frame (after `delay` seconds of scaled time when given).
    static void Destroy(Object* object, float delay = 0.f);
    // Destroys now. Not for use on an object whose callback is running.
    static void DestroyImmediate(Object* object);
    // Keeps a root game object (or a component's object) alive across scene loads.
    static void DontDestroyOnLoad(Object* object);

    // Is the object behind this slot and generation still alive?
    static bool IsAlive(uint32_t slot, uint32_t generation);

  protected:
    // What Destroy and DestroyImmediate do for this kind of object.
    virtual void OnDestroyRequested(bool immediate);

    std::string name_;

  private:
    uint32_t slot_;
    uint32_t generation_;
};

// A non-owning handle that reads as null once its target has been destroyed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Assign(p); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) { Assign(o.get()); }

    T* get() const { return ptr_ && Object::IsAlive(slot_, gen_) ? ptr_ : nullptr; }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    void reset() { ptr_ = nullptr; }
    // True when it was set to an object that has since died.
    bool expired() const { return ptr_ && !Object::IsAlive(slot_, gen_); }

    template <class U>
    bool operator==(const Ref<U>& o) const {
        return get() == o.get();
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

  private:
    void Assign(T* p) {
        ptr_ = p;
        if (!p) return;
        const Object* o;
        if constexpr (std::is_base_of_v<Object, T>)
            o = p;
        else
            o = dynamic_cast<const Object*>(p);
        if (!o) {
            ptr_ = nullptr;
            return;
        }
        slot_ = o->slot();
        gen_ = o->generation();
    }
    T* ptr_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t gen_ = 0;
};

}  // namespace engine
