/*
 * Drives one elevator's door from two broker events and from looks at it. Level start and side
 * quest completion only decide whether it may open, through CanOpen; OpenDoor does the opening and
 * ignores calls until then. The listeners are registered in Start with this object as their key,
 * and OnDestroy removes them by the same key.
 */
#include "world/ElevatorController.h"

#include "core/data/Role.h"
#include "core/helpers/EnumUti.h"
#include "core/hub/EventBroker.h"
#include "core/hub/IGame.h"
#include "core/hub/ILevel.h"
#include "core/hub/IScreens.h"
#include "core/sound/SoundManager.h"
#include "engine/base/Log.h"
#include "world/DoorAnimationHandler.h"
#include "world/SideQuestManager.h"

ElevatorType ElevatorController::OwnElevator(Role role) {
    return EnumUti::IsHuman(role) ? ElevatorType::ENTRY : ElevatorType::EXIT;
}

void ElevatorController::Start() {
    checkValid = false;
    if (!doorAnimHandler) doorAnimHandler = GetComponent<DoorAnimationHandler>();
    if (auto* broker = EventBroker::Instance()) {
        broker->OnLevelStart.AddListener(this, [this] { SetRoleLockable(); });
        broker->OnSideQuestCompleted.AddListener(this, [this] { SetOpenable(); });
    }
}

void ElevatorController::OnDestroy() {
    if (auto* broker = EventBroker::Instance()) {
        broker->OnLevelStart.RemoveListeners(this);
        broker->OnSideQuestCompleted.RemoveListeners(this);
    }
}

void ElevatorController::SetRoleLockable() {
    ILevel* level = ILevel::Instance();
    // With no level the role falls back to Human, so the ENTRY elevator is the one that opens
    // itself.
    Role role = level ? level->PlayerRole() : Role::Human;
    CanOpen = type == OwnElevator(role);
    // If a look opens the door before the timer fires, the late call finds IsOpen set and raises
    // no event twice.
    if (CanOpen) Invoke([this] { OpenDoor(engine::RaycastHit{}); }, SelfOpenDelay, true);
}

void ElevatorController::SetOpenable() {
    CanOpen = true;
    auto* quests = SideQuestManager::Instance();
    // With no quest manager, or at quest index 0, later looks at the open elevator stay silent.
    checkValid = quests && quests->currentQuest != 0;
}

void ElevatorController::OpenDoor(const engine::RaycastHit& hit) {
    if (!CanOpen) return;
    if (!IsOpen) {
        if (auto* sound = SoundManager::Instance()) sound->PlayOpenElevatorSound();
        if (doorAnimHandler) doorAnimHandler->OpenDoorAnimation(hit);
        IsOpen = true;
        auto* broker = EventBroker::Instance();
        // The door is already open and marked so; without a broker just the events are skipped.
        if (!broker) return;
        for (int room : connectRoom)
            broker->EmitOpenRoomEvent(room);
        if (type == ElevatorType::EXIT)
            broker->EmitOnReachExitElevator();
        else
            broker->EmitOnReachEntryElevator();
        // The opening call ends here, so the warning below takes a further call on an open
        // elevator.
        return;
    }
    if (checkValid) {
        engine::Log::Info("Not this elevator");
        IGame* gm = IGame::Instance();
        if (auto* ui = gm ? gm->Screens() : nullptr) ui->PlayNotValidElevAdlib();
    }
}

// CanOpen is left alone, so a closed elevator can open again and then raises its events again.
void ElevatorController::CloseDoor() {
    if (!IsOpen) return;
    if (auto* sound = SoundManager::Instance()) sound->PlayCloseElevatorSound();
    if (doorAnimHandler) doorAnimHandler->CloseDoorAnimation();
    IsOpen = false;
}

void ElevatorController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("elevatorType", type);
    r.Field("CanOpen", CanOpen);
    r.Field("IsOpen", IsOpen);
    r.Field("connectRoom", connectRoom);
}
