#pragma once
// World: the one place that owns every game object and drives a frame.
//
// One frame, in order:
//   1. Begin: asynchronous scene steps, the main-thread queue          (FramePhase::Begin)
//   2. Input, then UI pointer events                                    (Input, UIEvents)
//   3. Zero or more fixed steps: FixedUpdate, then physics and contacts (FixedStep)
//   4. Start of new components, then Update
//   5. Routines
//   6. Tweens and delayed calls                                         (Tweens)
//   7. Navigation crowd                                                 (Navigation)
//   8. Animators and their events                                       (Animation)
//   9. LateUpdate                                                       (LateUpdate, after)
//  10. Render                                                           (Render)
//  11. End-of-frame routines, then deferred destroys                    (EndOfFrame)
// Order between objects is creation order (file order for a scene).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class Component;
class GameObject;
class Scene;
class Object;

enum class FramePhase {
    Begin,
    Input,
    UIEvents,
    FixedStep,
    AfterUpdate,
    Tweens,
    Navigation,
    Animation,
    LateUpdate,
    Render,
    EndOfFrame
};

class World {
  public:
    static World& Get();

    // ---- the frame ----
    void Step();
    void StepFrames(int frames);
    int frame() const { return frame_; }

    // Engine modules hook into the frame here. Lower order runs first within a phase.
    int AddSystem(FramePhase phase, std::string name, std::function<void()> fn, int order = 0);
    void RemoveSystem(int id);
    // Called by Reset (tests, end of program) so modules can drop their state.
    int AddResetHook(std::function<void()> fn);

    // ---- application events ----
    void SetApplicationPaused(bool paused);
    void SetApplicationFocused(bool focused);
    bool applicationPaused() const { return paused_; }
    // OnApplicationQuit to every component, then every scene is torn down.
    void Quit();
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Destroys everything and clears every module (tests).
    void Reset();

    // ---- bookkeeping used by GameObject, Component and the loaders ----
    GameObject* Adopt(std::unique_ptr<GameObject> g);
    void Register(Component* c);
    void ScheduleDestroy(Object* o);
    void DestroyNow(GameObject* g);
    void DestroyNow(Component* c);
    void OnParentChanged(GameObject* g);
    // Activation changed somewhere at or below g: run Awake/OnEnable/OnDisable as needed.
    void RefreshActive(GameObject* g);
    // End a loader's suspension of new trees and wake them: every tree is in place and active
    // before the first Awake, then components wake in order (roots in order, each depth-first).
    void Resume(GameObject* g);
    void Resume(const std::vector<GameObject*>& roots);
    void ComponentEnabledChanged(Component* c);
    // Visits live objects in creation order (active only unless includeInactive); skips templates.
    void ForEachObject(bool includeInactive, const std::function<void(GameObject*)>& fn) const;
    int objectCount() const;

    // While a scope lives, new objects are built without lifecycle calls (loaders); Resume wakes them.
    struct SuspendScope {
        SuspendScope() { ++Get().suspendDepth_; }
        ~SuspendScope() { --Get().suspendDepth_; }
    };
    bool suspending() const { return suspendDepth_ > 0; }

    template <class T>
    static void RememberType() {
        RememberTypeImpl(typeid(T), [] { return std::unique_ptr<Component>(new T()); });
    }
    static std::unique_ptr<Component> CreateByType(std::type_index type);

  private:
    World();
    static void RememberTypeImpl(std::type_index type, std::unique_ptr<Component> (*make)());
    void FixedStep();
    void RunPhase(FramePhase phase);
    void StartPending();
    void Compact();
    void DestroyPending();
    void Awaken(Component* c);
    void Deactivate(Component* c, bool objectDeactivated);
    void Propagate(GameObject* g, bool active);
    void Free(GameObject* g);

    // The components one step calls (Update, LateUpdate or FixedUpdate): started, enabled,
    // active, and of a type that overrides the step; in creation order. Components join when
    // they start or are enabled again and leave when they are disabled or destroyed. A walk
    // keeps its place across joins and leaves, so what joins after the place is called in the
    // same walk and what leaves is not called any more, as with one flag per component.
    struct StepList {
        uint8_t bit = 0;
        std::vector<Component*> items;
        bool walking = false;
        std::ptrdiff_t cursor = 0;  // the entry being called while walking
        void Add(Component* c);
        void Remove(Component* c);
        void Clear();
    };
    template <class F>
    void Walk(StepList& list, const char* what, F&& call);
    void List(Component* c);
    void Unlist(Component* c);
    StepList updateList_, lateUpdateList_, fixedUpdateList_;

    struct System {
        int id;
        FramePhase phase;
        std::string name;
        std::function<void()> fn;
        int order;
    };
    std::vector<System> systems_;
    std::vector<std::function<void()>> resetHooks_;
    int nextSystemId_ = 1;

    std::unordered_map<GameObject*, std::unique_ptr<GameObject>> owned_;
    std::vector<GameObject*> objects_;        // creation order; null where destroyed
    std::vector<Component*> components_;      // creation order; null where destroyed
    std::vector<Ref<Component>> startQueue_;  // by identity: one may die before its Start
    // Held by identity: an entry may die (with its parent, or at once) before the frame ends.
    std::vector<Ref<Object>> destroyQueue_;
    int frame_ = 0;
    bool paused_ = false;
    bool quitRequested_ = false;
    bool needsCompact_ = false;
    int suspendDepth_ = 0;
};

}  // namespace engine
