#include "interface/match/PopupChooseRole.h"

#include "engine/scene/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(PopupChooseRole)
