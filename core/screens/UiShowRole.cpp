/*
 * Registers the UiShowRole component with the engine and does nothing else.
 */
#include "core/screens/UiShowRole.h"

#include "engine/scene/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(UiShowRole)
