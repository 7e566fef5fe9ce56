#pragma once
// A monster hidden in a hole of the level under a two-leaf portal. It drives a character taken
// from the character pool: the character peeks out behind its barrier and looks around, drops
// back into the hole when someone comes near, and jumps out to strike at whoever comes within
// reach. It can be killed only between the landing of a jump-out and its drop back. Its small
// machine ("ambusher") runs from an action on the match's IN_GAME state, so it acts only in play.
#include <memory>
#include <vector>

#include "core/fsm/FSM.h"
#include "core/fsm/FSMAction.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"

class Character;
class CollectibleParameter;
class PortalOpener;
namespace engine {
class Transform;
}

class Ambusher : public engine::Component {
  public:
    class AmbusherAction;

    float checkRadius = 10;
    float checkMinTime = 1;
    engine::Ref<engine::Transform> checkPosition;
    float ambushRadius = 5;
    float ambushMaxTime = 5;
    engine::Ref<engine::Transform> hidingSpot;
    float attackDelayTime = 0.3f;
    float attackTime = 2;
    float characterScaleRatio = 1;  // nothing reads it
    engine::Ref<PortalOpener> portalOpener;
    std::vector<engine::Ref<CollectibleParameter>> collectibleParameters;  // nothing reads it
    std::unique_ptr<AmbusherAction> ambusherAction;
    bool isApplicationExiting = false;

    // Turning speed while it looks around, degrees per second.
    static constexpr float TurnSpeed = 30;
    static constexpr float PeekRiseTime = 1;
    static constexpr float DropTime = 0.4f;
    static constexpr float PortalCloseAfterDrop = 0.4f;
    static constexpr float JumpHeight = 1.5f;
    static constexpr float JumpUpTime = 0.35f;
    static constexpr float JumpDownTime = 0.2f;

    ::Character* Character() const { return character.get(); }
    // The set-up has run and the action sits on IN_GAME.
    bool IsSetUp() const { return static_cast<bool>(ambusherAction); }
    // The inner machine's state (-1 before the set-up).
    int CurrentState() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override { isApplicationExiting = true; }
    void Reflect(engine::Reflector& r) override;

  private:
    engine::Routine SetUpWhenLoaded();
    void SetUp();
    void CreateLogic();

    engine::Ref<::Character> character;
};

class Ambusher::AmbusherAction : public Common::FSM::FSMAction {
  public:
    enum class State { Checking = 0, Ambushing = 1, Attacking = 2 };

    AmbusherAction(Ambusher* ambusher, Common::FSM::FSMState* owner);
    ~AmbusherAction() override;

    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

    Common::FSM::FSM& Machine() { return ambusherFsm; }

    class CheckAction;
    class AmbushAction;
    class AttackAction;

  private:
    Common::FSM::FSM ambusherFsm{"ambusher"};
    engine::Ref<Ambusher> ambusher;
    std::vector<std::unique_ptr<Common::FSM::FSMAction>> stateActions;
};
