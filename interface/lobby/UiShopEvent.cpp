#include "interface/lobby/UiShopEvent.h"

#include "engine/scene/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(UiShopEvent)

void UiShopEvent::Init() {}
