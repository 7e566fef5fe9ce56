/*
 * On each late update puts its object Height above the active level's player; outside IN_GAME, or
 * without a player, the object stays where it was.
 */
#include "characters/FollowPlayer.h"

#include "characters/Character.h"
#include "core/hub/IGame.h"
#include "core/hub/ILevel.h"
#include "engine/scene/Transform.h"

void FollowPlayer::LateUpdate() {
    IGame* gm = IGame::Instance();
    if (!gm || gm->GetGameState() != GameState::IN_GAME) return;
    ILevel* level = gm->ActiveLevel();
    Character* player = level ? level->Player() : nullptr;
    if (!player) return;
    transform()->setPosition(player->transform()->position() + engine::Vec3(0, Height, 0));
}
