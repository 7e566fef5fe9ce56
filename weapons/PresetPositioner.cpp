/*
 * Registers the component type with the engine's type registry.
 */
#include "weapons/PresetPositioner.h"

#include "engine/scene/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(PresetPositioner)
