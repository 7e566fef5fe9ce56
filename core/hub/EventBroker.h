#pragma once
// The scene-wide event hub of the master scene: 23 named events through which parts of the
// game notify each other without holding references. The first hub created is the instance;
// a later one destroys its own object.
//
// At every level load the game manager raises OnLoadNewLevel and then calls
// RemoveAllListeners, which drops the run-time listeners of six events (OnCombat,
// OnOpenBigRadar, OnCloseBigRadar, OnKeyCollected, OnPutBabyToCrib, OnReviveLevel). The other
// 17 keep theirs; listeners of level objects that are destroyed with their scene are skipped
// and dropped by the events themselves.
#include "core/hub/BrokerEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class ICharacter;
namespace engine {
class GameObject;
class MethodTable;
}  // namespace engine

class EventBroker : public engine::Component {
  public:
    static EventBroker* Instance() { return instance_.get(); }

    BrokerEvent<ICharacter*, ICharacter*> OnCombat;  // attacker, victim
    BrokerEvent<> OnOpenBigRadar;
    BrokerEvent<> OnCloseBigRadar;
    BrokerEvent<int> OnOpenRoom;  // room index
    BrokerEvent<> OnPutBabyToCrib;
    BrokerEvent<> OnReviveLevel;
    BrokerEvent<> OnPlayerChangeWeapon;
    BrokerEvent<engine::GameObject*> OnLetterCollected;  // the letter pick-up
    BrokerEvent<engine::GameObject*> OnKeyCollected;     // the key pick-up
    BrokerEvent<> OnSideQuestCompleted;
    BrokerEvent<> OnShowEnemy;
    BrokerEvent<> OnHideEnemy;
    BrokerEvent<> OnLoadNewLevel;
    BrokerEvent<> OnLevelStart;
    BrokerEvent<> OnTurnOffFPSTuts;
    BrokerEvent<> OnShowTutJump;
    BrokerEvent<> OnPlayerBeingTargeted;
    BrokerEvent<> OnReachEntryElevator;
    BrokerEvent<> OnReachExitElevator;
    // The prop that broke (null when a script raises it).
    BrokerEvent<engine::GameObject*> OnDestroyBreakable;
    BrokerEvent<> OnEnterIngameState;
    BrokerEvent<> OnExitIngameState;
    BrokerEvent<> OnExtendQuestTime;

    void Awake() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& t);

    // Drops the run-time listeners of the six level-scoped events.
    void RemoveAllListeners();

    void EmitCombatEvent(ICharacter* attacker, ICharacter* victim);
    void EmitOpenBigRadar();
    void EmitCloseBigRadar();
    void EmitOpenRoomEvent(int roomIndex);
    void EmitPutBabyToCrib();
    void EmitReviveLevel();
    void EmitPlayerChangeWeaponEvent();
    void EmitLetterCollectedEvent(engine::GameObject* letter);
    void EmitCollectKeyEvent(engine::GameObject* key);
    void EmitSideQuestCompleteEvent();
    void EmitShowEnemy();
    void EmitHideEnemy();
    void EmitLoadNewLevelEvent();
    void EmitStartLevelEvent();
    void EmitTurnOffFPSTuts();
    void EmitShowTutJump();
    void EmitPlayerBeingTargetEvent();
    void EmitOnReachEntryElevator();
    void EmitOnReachExitElevator();
    void EmitDestroyBreakableEvent();
    void EmitDestroyBreakableEvent(engine::GameObject* broken);
    void EmitEnterIngameState();
    void EmitExitIngameState();
    void EmitExtendQuestTime();

  private:
    static inline engine::Ref<EventBroker> instance_;
};
