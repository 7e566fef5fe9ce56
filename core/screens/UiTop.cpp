/*
 * Registers the top bar component with the engine and nothing more.
 */
#include "core/screens/UiTop.h"

#include "engine/scene/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(UiTop)
