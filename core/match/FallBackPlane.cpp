/*
 * Compares the entering collider's game object with the current player's, so other bodies, or a
 * missing level or player, change nothing.
 */
#include "core/match/FallBackPlane.h"

#include "characters/Character.h"
#include "core/match/LevelManager.h"
#include "engine/physics/Collider.h"

void FallBackPlane::OnTriggerEnter(engine::Collider& other) {
    LevelManager* level = LevelManager::Instance();
    if (!level) return;
    Character* player = level->Player();
    if (player && other.gameObject() == player->gameObject()) level->EndGame(LevelResult::Lose);
}
