#include "interface/lobby/UIUpgrade.h"

#include "engine/scene/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(UIUpgrade)
