/*
 * Registers the popup component with the engine; Init ignores its reward.
 */
#include "core/screens/PopupChestKey.h"

#include "engine/scene/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(PopupChestKey)

void PopupChestKey::Init(const RewardEndGame& /*reward*/) {}
