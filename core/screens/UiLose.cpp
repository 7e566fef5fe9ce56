/*
 * Registers the lose screen component with the engine and nothing more.
 */
#include "core/screens/UiLose.h"

#include "engine/scene/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(UiLose)
