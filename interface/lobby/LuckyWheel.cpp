#include "interface/lobby/LuckyWheel.h"

#include "engine/scene/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(LuckyWheel)
