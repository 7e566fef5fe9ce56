/*
 * Registers the reload screen, whose Init has an empty body and changes nothing.
 */
#include "core/screens/ReloadGun.h"

#include "engine/scene/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(ReloadGun)

void ReloadGun::Init() {}
