/*
 * Registers the lobby screen component with the engine and nothing more.
 */
#include "core/screens/UiMainLobby.h"

#include "engine/scene/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(UiMainLobby)
