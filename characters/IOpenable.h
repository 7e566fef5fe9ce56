#pragma once
// Something the player opens by looking at it: doors, elevators, closets and toy boxes. The
// player's look ray calls OpenDoor once per frame while it rests on the object.
#include "engine/physics/Physics.h"

class IOpenable {
  public:
    virtual ~IOpenable() = default;
    virtual void OpenDoor(const engine::RaycastHit& hit) = 0;
};
