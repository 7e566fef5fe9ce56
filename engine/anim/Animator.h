#pragma once
// Animator: runs an AnimatorController's state machine on scaled time, in the frame's
// animation phase. It keeps the parameters (addressed by StringToHash or by name), the current
// state and its normalized time, fires the clip's animation events as playback crosses them,
// and calls the state behaviours. A stopped (speed 0) or disabled animator does not advance
// and fires nothing.
//
// Animation events: when playback crosses an event's time, every component on the animator's
// object whose type registered a method of the event's name (TypeRegistry RegisterMethods:
// `t.Add("OnAttackFrame", &Weapon::OnAttackFrame)`) has it called, with the event's argument
// when the method takes one. Events at time t fire on the frame whose playback interval
// [previous, current) holds t; looping clips fire them again on every loop.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/scene/Component.h"

namespace engine {

struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0;  // the same as shortNameHash: there are no sub-state machines
    int tagHash = 0;
    float normalizedTime = 0;  // whole loops plus the fraction of the current one
    float length = 0;          // seconds per loop at the current speed
    float speed = 1;
    bool loop = false;
    bool IsName(std::string_view name) const;
    bool IsTag(std::string_view tag) const;
};

class Animator final : public Component {
  public:
    Animator();
    ~Animator() override;

    static int StringToHash(std::string_view name);

    AnimatorController* runtimeAnimatorController() const { return controller_.get(); }
    // Swapping the controller starts its default state with its own parameter defaults.
    void setRuntimeAnimatorController(AnimatorController* controller);

    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    // Off (the default): disabling the animator forgets its state and parameters, and enabling
    // it again starts the default state with the parameter defaults. On: it resumes.
    bool keepAnimatorStateOnDisable = false;
    // Starts over: the default state, the parameter defaults, new state behaviours.
    void Rebind();

    // ---- parameters (unknown names are ignored and read as zero) ----
    void SetFloat(int hash, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(int hash) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    void SetInteger(int hash, int value);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    int GetInteger(int hash) const;
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    void SetBool(int hash, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(int hash) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    void SetTrigger(int hash);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int hash);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }

    // Switches to a state now. A state that is already playing keeps running unless a
    // normalized time is given.
    void Play(int stateHash, int layer = -1, float normalizedTime = -1);
    void Play(std::string_view state, int layer = -1, float normalizedTime = -1) {
        Play(StringToHash(state), layer, normalizedTime);
    }
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    bool HasState(int layer, int stateHash) const;

    // Advances by `seconds` of playback (the animation phase calls it with the frame time).
    void Advance(float seconds);

    template <class T>
    T* GetBehaviour() const {
        for (auto& b : behaviours_)
            if (T* t = dynamic_cast<T*>(b.behaviour.get())) return t;
        return nullptr;
    }

    void Reflect(Reflector& r) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Bind();
    void Enter(int state, float normalizedTime);
    void Exit();
    bool TryTransitions();
    bool Holds(const AnimatorConditionDef& c) const;
    void FireEvents(float from, float to);
    void SendEvent(const AnimationEventDef& e);
    int Param(int hash) const;

    Ref<AnimatorController> controller_;
    float speed_ = 1;
    std::vector<float> values_;  // one per controller parameter (bools and triggers as 0/1)
    int state_ = -1;
    float time_ = 0;  // normalized time of the current state
    struct Behaviour {
        int state;
        std::unique_ptr<StateMachineBehaviour> behaviour;
    };
    std::vector<Behaviour> behaviours_;
    bool bound_ = false;
};

}  // namespace engine
