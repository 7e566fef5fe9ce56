/*
 * Registers Transform as a component type the registry can look up.
 */
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
ENGINE_REGISTER_COMPONENT(Transform)
}  // namespace engine
