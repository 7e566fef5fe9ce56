#pragma once
// The level manager of the tutorial levels: the player's role is the tutorial's, and the
// player faces the scene's forward axis.
#include "core/match/LevelManager.h"

class LevelTutorialManager : public LevelManager {
  public:
    Role tutorialPlayerRole = Role::Human;

    void Start() override;
    void StartLevel() override;
    void SpawnCharacters(Role playerRole) override;
    void Reflect(engine::Reflector& r) override;
};
