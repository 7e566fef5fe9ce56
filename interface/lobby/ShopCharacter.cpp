#include "interface/lobby/ShopCharacter.h"

#include "engine/scene/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(ShopCharacter)
