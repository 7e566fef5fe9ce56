/*
 * Registers the empty canvas class with the engine and adds no behaviour.
 */
#include "core/screens/PopupChooseRole.h"

#include "engine/scene/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(PopupChooseRole)
