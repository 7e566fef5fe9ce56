#pragma once
// A bot that stays where it is: it reports standing still each frame and takes what it
// touches. The state every machine starts in until a role has behaviours of its own.
#include "characters/BaseBehaviour.h"

class IdleBehaviour : public BaseBehaviour {
  public:
    using BaseBehaviour::BaseBehaviour;
    void Update() override;
};
