/*
 * Registers the event shop screen; its Init is empty, so calling it changes nothing.
 */
#include "core/screens/UiShopEvent.h"

#include "engine/scene/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(UiShopEvent)

void UiShopEvent::Init() {}
