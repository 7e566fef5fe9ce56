#include "interface/match/PopupChangeRole.h"

#include "engine/scene/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(PopupChangeRole)
