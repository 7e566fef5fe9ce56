#pragma once
// One of the level's two elevators. At match start the player's own elevator (ENTRY for a
// human role, EXIT for the others) becomes openable and opens by itself 3.5 s (real time)
// later; every elevator becomes openable once the side quest is completed. Opening raises the
// open-room event for its rooms and then its reach event, which wins the level for the far
// elevator. Looking at an opened elevator after a quest other than index 0 warns "Not this
// elevator!".
#include <vector>

#include "characters/IOpenable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "world/ElevatorType.h"

class DoorAnimationHandler;
enum class Role;

class ElevatorController : public engine::Component, public IOpenable {
  public:
    bool CanOpen = false;
    bool IsOpen = false;
    ElevatorType type = ElevatorType::ENTRY;
    std::vector<int> connectRoom;
    engine::Ref<DoorAnimationHandler> doorAnimHandler;
    bool checkValid = false;

    // The player's own elevator for a role: ENTRY exactly for the human roles.
    static ElevatorType OwnElevator(Role role);

    void SetRoleLockable();
    void SetOpenable();
    void OpenDoor(const engine::RaycastHit& hit) override;
    void CloseDoor();

    static constexpr float SelfOpenDelay = 3.5f;

    void Start() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;
};
