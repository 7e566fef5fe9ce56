/*
 * Owns the game objects and drives their components through each frame. A component is registered,
 * woken and enabled, queued for Start, and then entered in the step lists that Walk runs through;
 * disabling or destroying takes it out again. Scheduled destruction waits for the end of the
 * frame. Objects and components sit in arrays where order_ is their index: a removed entry leaves
 * a null hole, so loops by index survive callbacks, until Compact closes the holes between frames.
 * Game callbacks go through Call, and they may change nearly everything, so state is checked again
 * after them.
 */
#include "engine/scene/World.h"

#include <algorithm>

#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "engine/time/Timers.h"

namespace engine {

namespace {
// A function-local static is built on first use, so types can be remembered during static
// initialization regardless of the order of source files.
std::unordered_map<std::type_index, std::unique_ptr<Component> (*)()>& Factories() {
    static std::unordered_map<std::type_index, std::unique_ptr<Component> (*)()> f;
    return f;
}

// The label is passed as a lambda, so its string is not put together here on every callback.
template <class F>
inline void Call(Component* c, const char* what, F&& fn) {
    Errors::GuardLazy([&] { return c->Describe() + " " + what; }, std::forward<F>(fn));
}
}  // namespace

World& World::Get() {
    // The object table must outlive the world, whose objects leave it when they are freed at
    // exit: touching it first makes it the later one to be torn down.
    static const bool tableFirst [[maybe_unused]] = (Object::IsAlive(0, 0), true);
    static World w;
    return w;
}

World::World() {
    // One bit serves each list in two masks: skipsSteps_ says the type has nothing to do in that
    // step, listedIn_ says the component is currently in the list.
    updateList_.bit = Component::kSkipsUpdate;
    lateUpdateList_.bit = Component::kSkipsLateUpdate;
    fixedUpdateList_.bit = Component::kSkipsFixedUpdate;
}

void World::RememberTypeImpl(std::type_index type, std::unique_ptr<Component> (*make)()) {
    // emplace keeps the first factory if a type is remembered twice.
    Factories().emplace(type, make);
}
std::unique_ptr<Component> World::CreateByType(std::type_index type) {
    auto it = Factories().find(type);
    return it == Factories().end() ? nullptr : it->second();
}

// ---------------------------------------------------------------- systems

int World::AddSystem(FramePhase phase, std::string name, std::function<void()> fn, int order) {
    int id = nextSystemId_++;
    System s{id, phase, std::move(name), std::move(fn), order};
    // Keeps systems_ sorted by phase, then order. upper_bound puts equal ones in the order they
    // were added: with orders 0 and 10 present, another 0 goes between them.
    auto at = std::upper_bound(systems_.begin(), systems_.end(), s, [](const System& a, const System& b) {
        return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
    });
    systems_.insert(at, std::move(s));
    return id;
}
void World::RemoveSystem(int id) {
    systems_.erase(
        std::remove_if(systems_.begin(), systems_.end(), [id](const System& s) { return s.id == id; }),
        systems_.end());
}
// Hooks, like systems, stay registered across Reset.
int World::AddResetHook(std::function<void()> fn) {
    resetHooks_.push_back(std::move(fn));
    return static_cast<int>(resetHooks_.size());
}

void World::RunPhase(FramePhase phase) {
    for (size_t i = 0; i < systems_.size(); ++i) {
        if (systems_[i].phase != phase) continue;
        System& s = systems_[i];
        Errors::GuardLazy([&] { return "system " + s.name; }, [&] { s.fn(); });
    }
}

// ---------------------------------------------------------------- the frame

void World::Step() {
    int fixedSteps = Time::BeginFrame();
    ++frame_;

    SceneManager::Pump();
    MainThread::Drain();
    RunPhase(FramePhase::Begin);
    RunPhase(FramePhase::Input);
    RunPhase(FramePhase::UIEvents);

    // A component still waiting for its Start is in no step list, so it misses these fixed steps.
    // StartPending then runs just before Update, which lets it join that walk in the same frame.
    for (int i = 0; i < fixedSteps; ++i)
        FixedStep();

    StartPending();
    Walk(updateList_, "Update", [](Component* c) { c->Update(); });
    RunPhase(FramePhase::AfterUpdate);
    RoutineScheduler::Instance().Tick(RoutineScheduler::Phase::Update);

    Timers::Instance().Tick();
    RunPhase(FramePhase::Tweens);
    RunPhase(FramePhase::Navigation);
    RunPhase(FramePhase::Animation);

    Walk(lateUpdateList_, "LateUpdate", [](Component* c) { c->LateUpdate(); });
    RunPhase(FramePhase::LateUpdate);
    RunPhase(FramePhase::Render);

    RoutineScheduler::Instance().Tick(RoutineScheduler::Phase::EndOfFrame);
    RunPhase(FramePhase::EndOfFrame);
    // Something scheduled for destruction during Update still gets its LateUpdate and is rendered
    // before it goes here.
    DestroyPending();
    // Compact renumbers order_ and shifts the arrays, so it waits until no walk or loop over them
    // is running.
    if (needsCompact_) Compact();
}

void World::StepFrames(int frames) {
    // A quit requested during one step is noticed before the next one starts.
    for (int i = 0; i < frames && !quitRequested_; ++i)
        Step();
}

void World::FixedStep() {
    Time::BeginFixedStep();
    Walk(fixedUpdateList_, "FixedUpdate", [](Component* c) { c->FixedUpdate(); });
    RunPhase(FramePhase::FixedStep);
    RoutineScheduler::Instance().Tick(RoutineScheduler::Phase::FixedUpdate);
    Time::EndFixedStep();
}

// ---------------------------------------------------------------- step lists

void World::StepList::Add(Component* c) {
    auto ByOrder = [](const Component* a, const Component* b) { return a->order_ < b->order_; };
    if (c->listedIn_ & bit) return;
    c->listedIn_ |= bit;
    // A component with the highest order_ so far, as a newly registered one has, is simply
    // appended. If the list is being walked, it is still reached in that walk.
    if (items.empty() || items.back()->order_ < c->order_) {
        items.push_back(c);
        return;
    }
    auto at = std::lower_bound(items.begin(), items.end(), c, ByOrder);
    // Inserting at or before the cursor shifts the current item one place up, so the cursor
    // follows; otherwise the current component would be called twice. With the cursor at 3, an
    // insert at 1 moves it to 4, and the new component waits for the next walk.
    if (walking && at - items.begin() <= cursor) ++cursor;
    items.insert(at, c);
}

void World::StepList::Remove(Component* c) {
    auto ByOrder = [](const Component* a, const Component* b) { return a->order_ < b->order_; };
    if (!(c->listedIn_ & bit)) return;
    c->listedIn_ &= static_cast<uint8_t>(~bit);
    // The binary search needs the list sorted by order_. Compact keeps that true because it
    // renumbers without changing the relative order.
    auto at = std::lower_bound(items.begin(), items.end(), c, ByOrder);
    if (at == items.end() || *at != c) return;
    // Removing the current item at index 2 sets the cursor to 1, and the loop's increment then
    // lands on 2, where the next item now is. Removing index 0 during its own call makes the
    // cursor -1, which is why it is signed.
    if (walking && at - items.begin() <= cursor) --cursor;
    items.erase(at);
}

void World::StepList::Clear() {
    for (Component* c : items)
        c->listedIn_ &= static_cast<uint8_t>(~bit);
    items.clear();
}

template <class F>
void World::Walk(StepList& list, const char* what, F&& call) {
    list.walking = true;
    for (list.cursor = 0; list.cursor < static_cast<std::ptrdiff_t>(list.items.size()); ++list.cursor) {
        Component* c = list.items[static_cast<size_t>(list.cursor)];
        // Both flags are needed: Start has run and OnEnable is in effect.
        if (!c->started_ || !c->enabledCalled_) continue;
        Call(c, what, [&] { call(c); });
        // The call reached the base version: the type has nothing to do in this step. (A
        // component that left the list in its call, or died in it, is not read again.)
        if (list.cursor >= 0 && list.items[static_cast<size_t>(list.cursor)] == c &&
            (c->skipsSteps_ & list.bit))
            list.Remove(c);
    }
    list.walking = false;
}

// Enters a component in the lists its type has not opted out of. It may be called at any time,
// since it checks the state itself and Add ignores a component already listed.
void World::List(Component* c) {
    if (c->destroyed_ || !c->started_ || !c->enabledCalled_) return;
    for (StepList* list : {&updateList_, &lateUpdateList_, &fixedUpdateList_})
        if (!(c->skipsSteps_ & list->bit)) list->Add(c);
}

void World::Unlist(Component* c) {
    if (c->listedIn_ == 0) return;
    for (StepList* list : {&updateList_, &lateUpdateList_, &fixedUpdateList_})
        list->Remove(c);
}

void World::StartPending() {
    // Components that a Start adds get their own Start in this same pass.
    for (int guard = 0; guard < 64 && !startQueue_.empty(); ++guard) {
        std::vector<Ref<Component>> batch;
        // Swapping leaves the queue empty for entries that the Starts below add, so batch does not
        // change while it is iterated.
        batch.swap(startQueue_);
        for (const Ref<Component>& entry : batch) {
            Component* c = entry.get();  // null once destroyed, even at once, before its Start
            // A component enabled, disabled and enabled again before its Start is queued twice,
            // and started_ filters out the second entry. One that is disabled now is dropped, and
            // Awaken queues it again when it is enabled.
            if (!c || c->destroyed_ || c->started_ || !c->enabledCalled_) continue;
            // Set before the call, so a Start that switches the component off and on again does
            // not queue a second Start.
            c->started_ = true;
            Call(c, "Start", [c] { c->Start(); });
            // List checks the flags again, because Start may have disabled the component.
            List(c);
        }
    }
}

// ---------------------------------------------------------------- objects

GameObject* World::Adopt(std::unique_ptr<GameObject> g) {
    GameObject* raw = g.get();
    raw->order_ = static_cast<int>(objects_.size());
    // Objects made while suspension is in force stay asleep until Resume wakes them.
    raw->suspended_ = suspendDepth_ > 0;
    objects_.push_back(raw);
    owned_[raw] = std::move(g);
    return raw;
}

void World::Register(Component* c) {
    c->order_ = static_cast<int>(components_.size());
    components_.push_back(c);
    GameObject* g = c->gameObject_;
    // Otherwise the component is woken later, by Propagate when its object becomes active or by
    // Resume.
    if (g->activeInHierarchy_ && !g->suspended_) Awaken(c);
}

void World::Awaken(Component* c) {
    if (c->destroyed_) return;
    if (!c->awoken_) {
        // Set before the call, so Awake runs once even if it causes this method to be entered
        // again.
        c->awoken_ = true;
        Call(c, "Awake", [c] { c->Awake(); });
        // Awake may have destroyed the component or deactivated its object, and then OnEnable must
        // not follow.
        if (c->destroyed_ || !c->gameObject_->activeInHierarchy_) return;
    }
    if (c->enabled_ && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        Call(c, "OnEnable", [c] { c->OnEnable(); });
        // The first enabling goes through the start queue; after that the component returns
        // straight to the step lists.
        if (!c->started_)
            startQueue_.emplace_back(c);
        else
            List(c);
    }
}

void World::Deactivate(Component* c, bool objectDeactivated) {
    if (c->enabledCalled_) {
        // Cleared before OnDisable, so a callback that disables the component again does not
        // trigger a second one.
        c->enabledCalled_ = false;
        Unlist(c);
        Call(c, "OnDisable", [c] { c->OnDisable(); });
    }
    // Disabling only the component leaves its routines running; they stop when its object is
    // deactivated or it is destroyed.
    if (objectDeactivated && c->ownsRoutines_) RoutineScheduler::Instance().StopAll(c);
}

void World::ComponentEnabledChanged(Component* c) {
    GameObject* g = c->gameObject_;
    // A tree being torn down wakes nothing again (an OnDestroy that re-enables a part of it).
    if (!g || g->suspended_ || g->destroyed_ || !g->activeInHierarchy_) return;
    if (c->enabled_)
        Awaken(c);
    else
        Deactivate(c, false);
}

void World::Propagate(GameObject* g, bool active) {
    if (g->suspended_ || g->destroyed_) return;
    bool was = g->activeInHierarchy_;
    g->activeInHierarchy_ = active;
    // Callbacks come only on a change. A child that is switched off itself gets false both before
    // and after its parent is activated, so it notices nothing.
    if (was != active) {
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c == g->transform_) continue;
            if (active) {
                if (!g->activeInHierarchy_) break;  // a callback deactivated it again
                Awaken(c);
            } else {
                Deactivate(c, true);
            }
        }
    }
    Transform* t = g->transform_;
    for (int i = 0; i < t->childCount(); ++i) {
        GameObject* child = t->GetChild(i)->gameObject();
        // Reads the flag again instead of using the parameter, since a callback above may have
        // changed it.
        Propagate(child, g->activeInHierarchy_ && child->activeSelf_);
    }
}

void World::RefreshActive(GameObject* g) {
    Transform* p = g->transform_->parent();
    // An object without a parent is treated as if it had an active one.
    bool parentActive = p ? p->gameObject()->activeInHierarchy_ : true;
    Propagate(g, parentActive && g->activeSelf_ && !g->isTemplate_);
}

void World::Resume(GameObject* g) {
    Resume(std::vector<GameObject*>{g});
}

void World::Resume(const std::vector<GameObject*>& roots) {
    // First every tree comes out of suspension and learns whether it is active, so that an
    // Awake can find any active object of the batch (its children, a later object of the same
    // file); then the components wake in file order.
    std::vector<Ref<GameObject>> order;
    for (GameObject* root : roots) {
        if (!root) continue;
        Transform* p = root->transform_->parent();
        bool parentActive = p ? p->gameObject()->activeInHierarchy_ : true;
        std::vector<std::pair<GameObject*, bool>> stack{{root, parentActive}};
        while (!stack.empty()) {
            auto [x, above] = stack.back();
            stack.pop_back();
            x->suspended_ = false;
            if (!x->isTemplate_) {  // templates never live
                x->activeInHierarchy_ = above && x->activeSelf_;
                order.emplace_back(x);
            }
            // Children are pushed last to first so that the stack returns them first to last,
            // which gives parents before children in sibling order.
            for (int i = x->transform_->childCount() - 1; i >= 0; --i)
                stack.emplace_back(x->transform_->GetChild(i)->gameObject(), x->activeInHierarchy_);
        }
    }
    for (const Ref<GameObject>& ref : order) {
        GameObject* x = ref.get();  // a callback may have destroyed it meanwhile
        // An earlier callback may also have put the object back into suspension.
        if (!x || x->destroyed_ || x->suspended_) continue;
        for (size_t i = 0; i < x->components_.size(); ++i) {
            if (!x->activeInHierarchy_) break;  // a callback deactivated it
            Component* c = x->components_[i].get();
            if (c != x->transform_) Awaken(c);
        }
    }
}

// Under a parent, an object belongs to the parent's scene and is no root. Without one, it stays in
// its scene and becomes a root there.
void World::OnParentChanged(GameObject* g) {
    Transform* p = g->transform_->parent();
    Scene* target = p ? p->gameObject()->scene_ : g->scene_;
    if (p) {
        if (g->scene_) g->scene_->RemoveRoot(g);
    } else if (g->scene_) {
        g->scene_->AddRoot(g);
    }
    if (target != g->scene_) SceneManager::SetSceneOfTree(g, target);
    // A suspended object is left alone, as Resume works out its active state.
    if (!g->suspended_) RefreshActive(g);
}

// Objects that fn creates are appended and visited in the same pass, provided they pass the
// filters.
void World::ForEachObject(bool includeInactive, const std::function<void(GameObject*)>& fn) const {
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* g = objects_[i];
        if (!g || g->destroyed_ || g->suspended_ || g->isTemplate_) continue;
        if (!includeInactive && !g->activeInHierarchy_) continue;
        fn(g);
    }
}

// Unlike ForEachObject, this also counts suspended and inactive objects.
int World::objectCount() const {
    int n = 0;
    for (GameObject* g : objects_)
        if (g && !g->destroyed_ && !g->isTemplate_) ++n;
    return n;
}

// ---------------------------------------------------------------- destruction

void World::ScheduleDestroy(Object* o) {
    if (auto* g = dynamic_cast<GameObject*>(o)) {
        // The pending flag makes scheduling the same object twice harmless.
        if (g->pendingDestroy_ || g->destroyed_) return;
        g->pendingDestroy_ = true;
    } else if (auto* c = dynamic_cast<Component*>(o)) {
        if (c->pendingDestroy_ || c->destroyed_) return;
        c->pendingDestroy_ = true;
    }
    destroyQueue_.emplace_back(o);
}

void World::DestroyPending() {
    // OnDestroy may schedule more, which is handled in up to 16 rounds; anything beyond that stays
    // queued for the next frame.
    for (int guard = 0; guard < 16 && !destroyQueue_.empty(); ++guard) {
        std::vector<Ref<Object>> batch;
        batch.swap(destroyQueue_);
        // An entry that already died (with its parent, or destroyed at once) reads as null.
        for (const Ref<Object>& entry : batch) {
            Object* o = entry.get();
            if (!o) continue;
            if (auto* g = dynamic_cast<GameObject*>(o))
                DestroyNow(g);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyNow(c);
        }
    }
}

// Runs OnDisable, then OnDestroy, then removes every reference the world holds, and frees the
// component last.
void World::DestroyNow(Component* c) {
    // A component of an object being torn down goes with it.
    if (c->destroyed_ || c->gameObject_->destroyed_) return;
    GameObject* g = c->gameObject_;
    if (c == g->transform_) {
        Log::Warning("the transform of '", g->name(), "' cannot be destroyed alone");
        return;
    }
    Deactivate(c, true);
    c->destroyed_ = true;
    // A component that never got its Awake gets no OnDestroy either.
    if (c->awoken_) Call(c, "OnDestroy", [c] { c->OnDestroy(); });
    // Repeated after Deactivate because OnDestroy may have started new routines.
    RoutineScheduler::Instance().StopAll(c);
    Timers::Instance().CancelOwner(c);
    Unlist(c);
    if (c->order_ >= 0 && c->order_ < static_cast<int>(components_.size())) components_[c->order_] = nullptr;
    needsCompact_ = true;
    auto& list = g->components_;
    // Searched only now, since the callbacks may have changed the object's component list.
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

void World::DestroyNow(GameObject* g) {
    if (g->destroyed_) return;
    // The whole tree is marked first, so a callback that destroys any part of it again does
    // nothing. Then OnDisable top-down, then OnDestroy top-down, then the tree is freed. The
    // active flags and the components stay as they were until every OnDestroy has run: a
    // handler can still find its object's other components, children and parents.
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{g};
    while (!stack.empty()) {
        GameObject* x = stack.back();
        stack.pop_back();
        tree.push_back(x);
        x->destroyed_ = true;
        for (int i = x->transform_->childCount() - 1; i >= 0; --i)
            stack.push_back(x->transform_->GetChild(i)->gameObject());
    }
    // Freeing g frees its children too, so the last loop needs references that turn null instead
    // of raw pointers.
    std::vector<Ref<GameObject>> members(tree.begin(), tree.end());
    for (GameObject* x : tree)
        for (size_t i = 0; i < x->components_.size(); ++i)
            if (!x->components_[i]->destroyed_) Deactivate(x->components_[i].get(), true);
    for (GameObject* x : tree) {
        for (size_t i = 0; i < x->components_.size(); ++i) {
            Component* c = x->components_[i].get();
            if (c->destroyed_) continue;
            if (c->awoken_ && c != x->transform_) Call(c, "OnDestroy", [c] { c->OnDestroy(); });
            if (c->ownsRoutines_) RoutineScheduler::Instance().StopAll(c);
            Timers::Instance().CancelOwner(c);
            Unlist(c);
            if (c->order_ >= 0 && c->order_ < static_cast<int>(components_.size()))
                components_[c->order_] = nullptr;
        }
    }
    // Only after every OnDestroy has returned, so that handlers do not see their siblings marked
    // as destroyed.
    for (GameObject* x : tree)
        for (auto& c : x->components_)
            c->destroyed_ = true;
    needsCompact_ = true;
    // An OnDestroy may have moved part of the tree elsewhere (back to a pool): it has had its
    // callbacks and is flagged destroyed, so it goes too instead of living on as a husk.
    // g comes first, so what is still alive after its turn was moved out of it.
    for (const Ref<GameObject>& member : members) {
        GameObject* x = member.get();
        if (!x) continue;
        // Detached on both sides before it is freed, as the new parent may be an object that lives
        // on.
        if (Transform* p = x->transform_->parent()) p->RemoveChild(x->transform_);
        x->transform_->parent_ = nullptr;
        if (x->scene_) x->scene_->RemoveRoot(x);
        Free(x);
    }
}

void World::Free(GameObject* g) {
    Transform* t = g->transform_;
    // Ends because freeing a child runs its Transform destructor, which takes it out of this list.
    while (t->childCount() > 0) {
        GameObject* child = t->GetChild(t->childCount() - 1)->gameObject();
        Free(child);
    }
    // Components that joined the tree after its teardown began (an OnDestroy adding a child)
    // leave the world's lists here, so no frame meets them freed.
    for (auto& owned : g->components_) {
        Component* c = owned.get();
        Unlist(c);
        if (!c->destroyed_) {
            c->destroyed_ = true;
            if (c->ownsRoutines_) RoutineScheduler::Instance().StopAll(c);
            Timers::Instance().CancelOwner(c);
        }
        // Clears the slot only if it still holds this component; teardown has usually nulled it
        // already.
        if (c->order_ >= 0 && c->order_ < static_cast<int>(components_.size()) && components_[c->order_] == c)
            components_[c->order_] = nullptr;
    }
    needsCompact_ = true;
    if (g->order_ >= 0 && g->order_ < static_cast<int>(objects_.size())) objects_[g->order_] = nullptr;
    owned_.erase(g);  // the child's Transform removes itself from its parent here
}

// Closes the holes without reordering: [A, null, B] becomes [A, B], and B's order_ drops from 2 to
// 1. The step lists refer to the components themselves and stay sorted.
void World::Compact() {
    needsCompact_ = false;
    size_t w = 0;
    for (size_t i = 0; i < components_.size(); ++i) {
        if (!components_[i]) continue;
        components_[i]->order_ = static_cast<int>(w);
        components_[w++] = components_[i];
    }
    components_.resize(w);
    w = 0;
    for (size_t i = 0; i < objects_.size(); ++i) {
        if (!objects_[i]) continue;
        objects_[i]->order_ = static_cast<int>(w);
        objects_[w++] = objects_[i];
    }
    objects_.resize(w);
    startQueue_.erase(
        std::remove_if(startQueue_.begin(), startQueue_.end(),
                       [](const Ref<Component>& c) { return c.get() == nullptr || c->destroyed_; }),
        startQueue_.end());
}

// ---------------------------------------------------------------- application

void World::SetApplicationPaused(bool paused) {
    // Tells components only about a change; SetApplicationFocused has no such check and reports
    // each call.
    if (paused == paused_) return;
    paused_ = paused;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->enabledCalled_)
            Call(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
    }
}

void World::SetApplicationFocused(bool focused) {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->enabledCalled_)
            Call(c, "OnApplicationFocus", [c, focused] { c->OnApplicationFocus(focused); });
    }
}

void World::Quit() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        // Disabled components are told as well, as long as they were once awake, and this happens
        // before the scenes are torn down.
        if (c && c->awoken_ && !c->destroyed_) Call(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    }
    quitRequested_ = true;
    SceneManager::TearDown();
}

void World::Reset() {
    SceneManager::TearDown();
    // Whatever is left (templates, objects outside any scene).
    std::vector<GameObject*> roots;
    // Roots are collected first, because destroying them nulls entries in objects_; their children
    // go with them.
    for (GameObject* g : objects_)
        if (g && !g->destroyed_ && !g->transform_->parent()) roots.push_back(g);
    for (GameObject* g : roots)
        DestroyNow(g);
    // Hooks run when the objects are gone but before routines and timers are cleared, so anything
    // a hook starts there is dropped too.
    for (auto& hook : resetHooks_)
        hook();
    RoutineScheduler::Instance().Clear();
    Timers::Instance().Clear();
    // The step lists go before owned_, because Clear writes to the components it lists.
    updateList_.Clear();
    lateUpdateList_.Clear();
    fixedUpdateList_.Clear();
    owned_.clear();
    objects_.clear();
    components_.clear();
    startQueue_.clear();
    destroyQueue_.clear();
    frame_ = 0;
    paused_ = false;
    quitRequested_ = false;
    needsCompact_ = false;
    SceneManager::ResetState();
    Time::Reset();
}

}  // namespace engine
