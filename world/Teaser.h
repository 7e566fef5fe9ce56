#pragma once
// A harmless monster in a hole of the level under a two-leaf portal. Every few seconds it may
// pop out, taunt the player for a moment and drop back; it never attacks. Killed while it is
// out, it pays gold and throws its pick-ups around it onto the navigation mesh. Like the
// ambusher it drives a pooled character and runs a small machine ("Teaser") from an action on
// the match's IN_GAME state.
#include <memory>
#include <optional>
#include <vector>

#include "core/fsm/FSM.h"
#include "core/fsm/FSMAction.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"

class Character;
class CollectibleParameter;
class PortalOpener;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class Teaser : public engine::Component {
  public:
    class TeaserAction;

    float timeStayOnGround = 2;
    float chanceToShowUp = 0.5f;
    float timeHide = 2;  // nothing reads it
    float timeSleep = 2;
    int coinAmount = 0;
    engine::Ref<engine::GameObject> coinFX;
    engine::Ref<PortalOpener> portalOpener;
    engine::Ref<engine::Transform> hidingSpot;
    std::vector<engine::Ref<CollectibleParameter>> collectibleParameters;
    std::unique_ptr<TeaserAction> teaserAction;
    bool isApplicationExiting = false;

    static constexpr float JumpHeight = 1.5f;
    static constexpr float JumpUpTime = 0.35f;
    static constexpr float JumpDownTime = 0.2f;
    static constexpr float DropRise = 1.2f;
    static constexpr float DropUpTime = 0.3f;
    static constexpr float DropDownTime = 0.4f;
    // The thrown pick-ups land on the mesh near points this far from the teaser.
    static constexpr float ThrowDistance = 4;
    static constexpr float ThrowSnapDistance = 15;
    static constexpr float ThrowHeight = 10;
    static constexpr float ThrowTime = 1;

    ::Character* Character() const { return character.get(); }
    // The role whose weapon model its character shows (drawn at the set-up).
    std::optional<int> ShownRole() const { return shownRole; }
    // The inner machine's state (-1 before the first play).
    int CurrentState() const;

    void SpawnCollectibles(::Character* victim, ::Character* killer);
    void SpawnCollectible(CollectibleParameter* parameter, const engine::Vec3& position);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override { isApplicationExiting = true; }
    void Reflect(engine::Reflector& r) override;

  private:
    engine::Routine SetUpWhenLoaded();
    void SetUp();

    engine::Ref<::Character> character;
    std::optional<int> shownRole;
};

class Teaser::TeaserAction : public Common::FSM::FSMAction {
  public:
    enum class State { Sleeping = 0, Taunt = 1 };

    TeaserAction(Teaser* teaser, Common::FSM::FSMState* owner);
    ~TeaserAction() override;

    void OnEnter() override;
    void OnUpdate() override;

    Common::FSM::FSM& Machine() { return teaserFsm; }

    class SleepAction;
    class TauntAction;

  private:
    Common::FSM::FSM teaserFsm{"Teaser"};
    engine::Ref<Teaser> teaser;
    std::vector<std::unique_ptr<Common::FSM::FSMAction>> stateActions;
    bool built = false;
};
