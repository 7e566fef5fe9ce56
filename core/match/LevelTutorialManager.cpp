/*
 * Fixes the player's role from the tutorial's own setting once the base start has run, and turns
 * the player once the base level start has placed it.
 */
#include "core/match/LevelTutorialManager.h"

#include "characters/Character.h"
#include "engine/scene/Transform.h"

void LevelTutorialManager::Start() {
    StartBase();
    isForcePlayerRole = true;
    playerRole = tutorialPlayerRole;
    // Other roles keep whatever index StartBase left.
    if (playerRole == Role::NextBot) playerWeaponIndex = 0;
}

void LevelTutorialManager::StartLevel() {
    LevelManager::StartLevel();
    if (auto* p = Player()) p->transform()->setRotation(engine::Quat(1, 0, 0, 0));
}

void LevelTutorialManager::SpawnCharacters(Role role) {
    LevelManager::SpawnCharacters(role);
}

void LevelTutorialManager::Reflect(engine::Reflector& r) {
    LevelManager::Reflect(r);
    r.Field("tutorialPlayerRole", tutorialPlayerRole);
}
