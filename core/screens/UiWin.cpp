/*
 * Registers the win screen component with the engine; Init ignores the gold.
 */
#include "core/screens/UiWin.h"

#include "engine/scene/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(UiWin)

void UiWin::Init(int /*gold*/) {}
