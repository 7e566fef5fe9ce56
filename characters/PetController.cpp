/*
 * Registers the pet component with the engine's type registry.
 */
#include "characters/PetController.h"

#include "engine/scene/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(PetController)
