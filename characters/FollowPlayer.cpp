#include "characters/FollowPlayer.h"

#include "characters/Character.h"
#include "core/match/GameManager.h"
#include "core/match/LevelManager.h"
#include "engine/scene/Transform.h"

void FollowPlayer::LateUpdate() {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->GameStateController || gm->GameStateController->CurrentGameState != GameState::IN_GAME)
        return;
    LevelManager* level = gm->CurrentLevelManager();
    Character* player = level ? level->Player() : nullptr;
    if (!player) return;
    transform()->setPosition(player->transform()->position() + engine::Vec3(0, Height, 0));
}
