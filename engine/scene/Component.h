#pragma once
// Component: behaviour attached to a GameObject. Override the lifecycle callbacks you need;
// declare content fields in Reflect. Every component has `enabled`; a disabled component
// gets no updates, and deactivating its object calls OnDisable and stops its routines.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Reflect.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"
#include "engine/time/Timers.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct ControllerColliderHit;

class Component : public Object {
  public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // ---- lifecycle ----
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A type that does not override a step is dropped from that step's list after its first
    // call (the base version marks it), so only components with work are called each frame.
    virtual void Update() { skipsSteps_ |= kSkipsUpdate; }
    virtual void LateUpdate() { skipsSteps_ |= kSkipsLateUpdate; }
    virtual void FixedUpdate() { skipsSteps_ |= kSkipsFixedUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // ---- physics callbacks (delivered after the physics step) ----
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit& /*hit*/) {}

    // Content fields. Derived types call their base's Reflect first.
    virtual void Reflect(Reflector& r);
    // The registered type name ("Button"); the C++ name for unregistered types.
    std::string TypeName() const;

    // ---- routines ----
    // Starts a routine owned by this component; it runs at once up to its first wait. An
    // inactive component cannot start one (logged, answers none).
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine routine);
    void StopAllCoroutines();

    // ---- delayed calls (scaled time unless realtime) ----
    TimerHandle Invoke(std::function<void()> fn, float delay, bool realtime = false);
    TimerHandle InvokeRepeating(std::function<void()> fn, float delay, float period, bool realtime = false);
    // Calls a method registered for content by name.
    TimerHandle Invoke(const std::string& method, float delay);
    TimerHandle InvokeRepeating(const std::string& method, float delay, float period);
    void CancelInvoke();
    void CancelInvoke(TimerHandle handle);
    bool IsInvoking() const;

    // "Type on 'Object'" for messages.
    std::string Describe() const;

  protected:
    void OnDestroyRequested(bool immediate) override;

  private:
    friend class GameObject;
    friend class World;
    friend class ContentLoader;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;   // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;       // torn down: OnDestroy ran
    bool pendingDestroy_ = false;  // in the end-of-frame destroy queue
    bool ownsRoutines_ = false;
    int order_ = -1;  // slot in the world's component list (creation order)
    static constexpr uint8_t kSkipsUpdate = 1, kSkipsLateUpdate = 2, kSkipsFixedUpdate = 4;
    uint8_t skipsSteps_ = 0;  // steps its type leaves to the base (found at the first call)
    uint8_t listedIn_ = 0;    // the world's step lists it is in (same bits)
};

}  // namespace engine

#include "engine/scene/GameObject.h"
