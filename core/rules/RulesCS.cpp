#include "core/rules/RulesCS.h"

#include "engine/scene/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(RulesCS)
