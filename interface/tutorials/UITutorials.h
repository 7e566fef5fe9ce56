#pragma once
// The shooting tutorial of the first displayed level, for now only what the side quests need:
// when play starts on displayed level 1 it reports the tutorial closed (OnTurnOffFPSTuts), once
// per level, so the level's quest starts and its elevators can open. The tutorial feature
// replaces it with the real overlay.
#include "core/hub/ILevel.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class UITutorials : public engine::Component {
  public:
    void Start() override;
    void OnDestroy() override;

  private:
    void OnEnterIngame();
    // The level whose tutorial was closed already.
    LevelRef closedFor;
};
