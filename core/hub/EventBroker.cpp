/*
 * Connects the hub's event fields to content and to the code that raises them. Reflect lets
 * content fill the bound list of an event, RegisterMethods makes Emit methods callable by name,
 * and each Emit method forwards to Invoke on one event field. Listeners run inside the Emit call,
 * so they have been called by the time it returns, and nothing waits for a later frame. Awake
 * settles which hub Instance() returns, so callers must allow for null before a hub has woken.
 */
#include "core/hub/EventBroker.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

void EventBroker::Awake() {
    // The reference reads null once the hub it points at is destroyed, so a hub that wakes after
    // that takes over. One that wakes beside a live hub removes its whole object and leaves
    // instance_ as it was.
    EventBroker* first = instance_.get();
    if (first && first != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance_ = this;
}

// Reading a field fills just the bound list of the event; listeners added at run time are neither
// read nor written. The strings are the names content uses, so renaming one cuts off listeners
// already saved under it.
void EventBroker::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("OnCombat", OnCombat);
    r.Field("OnOpenBigRadar", OnOpenBigRadar);
    r.Field("OnCloseBigRadar", OnCloseBigRadar);
    r.Field("OnOpenRoom", OnOpenRoom);
    r.Field("OnPutBabyToCrib", OnPutBabyToCrib);
    r.Field("OnReviveLevel", OnReviveLevel);
    r.Field("OnPlayerChangeWeapon", OnPlayerChangeWeapon);
    r.Field("OnLetterCollected", OnLetterCollected);
    r.Field("OnKeyCollected", OnKeyCollected);
    r.Field("OnSideQuestCompleted", OnSideQuestCompleted);
    r.Field("OnShowEnemy", OnShowEnemy);
    r.Field("OnHideEnemy", OnHideEnemy);
    r.Field("OnLoadNewLevel", OnLoadNewLevel);
    r.Field("OnLevelStart", OnLevelStart);
    r.Field("OnTurnOffFPSTuts", OnTurnOffFPSTuts);
    r.Field("OnShowTutJump", OnShowTutJump);
    r.Field("OnPlayerBeingTargeted", OnPlayerBeingTargeted);
    r.Field("OnReachEntryElevator", OnReachEntryElevator);
    r.Field("OnReachExitElevator", OnReachExitElevator);
    r.Field("OnDestroyBreakable", OnDestroyBreakable);
    r.Field("OnEnterIngameState", OnEnterIngameState);
    r.Field("OnExitIngameState", OnExitIngameState);
    r.Field("OnExtendQuestTime", OnExtendQuestTime);
}

// Controls in a scene may raise the events that carry no object (the big radar's buttons do).
void EventBroker::RegisterMethods(engine::MethodTable& t) {
    // The combat, letter and key events are absent from this table, as their Emit methods need
    // object pointers. EmitOpenRoomEvent is here with its int argument.
    t.Add("EmitOpenBigRadar", &EventBroker::EmitOpenBigRadar);
    t.Add("EmitCloseBigRadar", &EventBroker::EmitCloseBigRadar);
    t.Add("EmitOpenRoomEvent", &EventBroker::EmitOpenRoomEvent);
    t.Add("EmitPutBabyToCrib", &EventBroker::EmitPutBabyToCrib);
    t.Add("EmitReviveLevel", &EventBroker::EmitReviveLevel);
    t.Add("EmitPlayerChangeWeaponEvent", &EventBroker::EmitPlayerChangeWeaponEvent);
    t.Add("EmitSideQuestCompleteEvent", &EventBroker::EmitSideQuestCompleteEvent);
    t.Add("EmitShowEnemy", &EventBroker::EmitShowEnemy);
    t.Add("EmitHideEnemy", &EventBroker::EmitHideEnemy);
    t.Add("EmitLoadNewLevelEvent", &EventBroker::EmitLoadNewLevelEvent);
    t.Add("EmitStartLevelEvent", &EventBroker::EmitStartLevelEvent);
    t.Add("EmitTurnOffFPSTuts", &EventBroker::EmitTurnOffFPSTuts);
    t.Add("EmitShowTutJump", &EventBroker::EmitShowTutJump);
    t.Add("EmitPlayerBeingTargetEvent", &EventBroker::EmitPlayerBeingTargetEvent);
    t.Add("EmitOnReachEntryElevator", &EventBroker::EmitOnReachEntryElevator);
    t.Add("EmitOnReachExitElevator", &EventBroker::EmitOnReachExitElevator);
    // The name has two overloads, so the cast picks the one without arguments; the bare address
    // would be ambiguous.
    t.Add("EmitDestroyBreakableEvent",
          static_cast<void (EventBroker::*)()>(&EventBroker::EmitDestroyBreakableEvent));
    t.Add("EmitEnterIngameState", &EventBroker::EmitEnterIngameState);
    t.Add("EmitExitIngameState", &EventBroker::EmitExitIngameState);
    t.Add("EmitExtendQuestTime", &EventBroker::EmitExtendQuestTime);
}

// Bound listeners survive this. When a listener of one of these events calls it, the raise in
// progress still finishes from its own snapshot, and the clearing counts from the next raise.
void EventBroker::RemoveAllListeners() {
    OnCombat.RemoveAllListeners();
    OnOpenBigRadar.RemoveAllListeners();
    OnCloseBigRadar.RemoveAllListeners();
    OnKeyCollected.RemoveAllListeners();
    OnPutBabyToCrib.RemoveAllListeners();
    OnReviveLevel.RemoveAllListeners();
}

// Run-time listeners get both characters, but Invoke hands a bound call its first argument alone,
// so listeners set in content are given the attacker and not the victim.
void EventBroker::EmitCombatEvent(ICharacter* attacker, ICharacter* victim) {
    OnCombat.Invoke(attacker, victim);
}
void EventBroker::EmitOpenBigRadar() {
    OnOpenBigRadar.Invoke();
}
void EventBroker::EmitCloseBigRadar() {
    OnCloseBigRadar.Invoke();
}
// For bound calls the index travels in a std::any: EmitOpenRoomEvent(3) hands them an any holding
// the int 3, while run-time listeners get 3 directly.
void EventBroker::EmitOpenRoomEvent(int roomIndex) {
    OnOpenRoom.Invoke(roomIndex);
}
void EventBroker::EmitPutBabyToCrib() {
    OnPutBabyToCrib.Invoke();
}
void EventBroker::EmitReviveLevel() {
    OnReviveLevel.Invoke();
}
void EventBroker::EmitPlayerChangeWeaponEvent() {
    OnPlayerChangeWeapon.Invoke();
}
void EventBroker::EmitLetterCollectedEvent(engine::GameObject* letter) {
    OnLetterCollected.Invoke(letter);
}
void EventBroker::EmitCollectKeyEvent(engine::GameObject* key) {
    OnKeyCollected.Invoke(key);
}
void EventBroker::EmitSideQuestCompleteEvent() {
    OnSideQuestCompleted.Invoke();
}
void EventBroker::EmitShowEnemy() {
    OnShowEnemy.Invoke();
}
void EventBroker::EmitHideEnemy() {
    OnHideEnemy.Invoke();
}
void EventBroker::EmitLoadNewLevelEvent() {
    OnLoadNewLevel.Invoke();
}
// A listener may raise another event from here. Parameterless events share snapshot buffers by
// nesting depth, so an outermost raise uses buffer 0 and one nested in it uses buffer 1, without
// disturbing each other.
void EventBroker::EmitStartLevelEvent() {
    OnLevelStart.Invoke();
}
void EventBroker::EmitTurnOffFPSTuts() {
    OnTurnOffFPSTuts.Invoke();
}
void EventBroker::EmitShowTutJump() {
    OnShowTutJump.Invoke();
}
void EventBroker::EmitPlayerBeingTargetEvent() {
    OnPlayerBeingTargeted.Invoke();
}
void EventBroker::EmitOnReachEntryElevator() {
    OnReachEntryElevator.Invoke();
}
void EventBroker::EmitOnReachExitElevator() {
    OnReachExitElevator.Invoke();
}
// Bound calls still receive an argument here, an any that holds a null object pointer, so a
// listener must test the pointer before using it.
void EventBroker::EmitDestroyBreakableEvent() {
    OnDestroyBreakable.Invoke(nullptr);
}
void EventBroker::EmitDestroyBreakableEvent(engine::GameObject* broken) {
    OnDestroyBreakable.Invoke(broken);
}
void EventBroker::EmitEnterIngameState() {
    OnEnterIngameState.Invoke();
}
void EventBroker::EmitExitIngameState() {
    OnExitIngameState.Invoke();
}
void EventBroker::EmitExtendQuestTime() {
    OnExtendQuestTime.Invoke();
}
