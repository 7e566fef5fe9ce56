/*
 * Registers the pause screen component with the engine and nothing more.
 */
#include "core/screens/UIPauseGame.h"

#include "engine/scene/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(UIPauseGame)
