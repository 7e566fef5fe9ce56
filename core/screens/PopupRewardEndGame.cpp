/*
 * Registers the popup component with the engine; Init ignores both arguments.
 */
#include "core/screens/PopupRewardEndGame.h"

#include "engine/scene/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(PopupRewardEndGame)

void PopupRewardEndGame::Init(const RewardEndGame& /*reward*/, TypeDialogReward /*type*/) {}
