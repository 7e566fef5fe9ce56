#pragma once
// The player's one behaviour state: each frame, while the player may move, the mover turns,
// walks, jumps and falls; the weapon and the resource store tick in every case. The mover's
// moving and standing-still reports are passed on as this state's own, so the character's
// state machine reports them for the player as it does for bots.
#include <memory>

#include "characters/BaseBehaviour.h"
#include "characters/ManualMover.h"

class ManualBehaviour : public BaseBehaviour {
  public:
    explicit ManualBehaviour(Character* character);

    void Update() override;
    ManualMover& Mover() { return *mover; }

  private:
    std::unique_ptr<ManualMover> mover;
};
