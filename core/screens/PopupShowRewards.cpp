/*
 * Registers the popup component with the engine and adds no behaviour.
 */
#include "core/screens/PopupShowRewards.h"

#include "engine/scene/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(PopupShowRewards)
