#include "characters/SkinChanger.h"

#include "engine/scene/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(SkinChanger)
