/*
 * Registers the level display component with the engine, with no behaviour.
 */
#include "core/screens/UILevelInfo.h"

#include "engine/scene/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(UILevelInfo)
