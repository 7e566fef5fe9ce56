#pragma once
// What the game core reads of a character: its role and whether it is the player. The
// character actor implements it; the alliance rules and the hub's combat event take
// characters through it.
#include "core/data/Role.h"

class ICharacter {
  public:
    virtual ~ICharacter() = default;
    virtual Role GetRole() const = 0;
    virtual bool IsPlayer() const = 0;
};
