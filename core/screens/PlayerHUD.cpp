/*
 * Registers the HUD component with the engine; Init does nothing yet.
 */
#include "core/screens/PlayerHUD.h"

#include "engine/scene/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(PlayerHUD)

void PlayerHUD::Init() {}
