#include "interface/match/ReloadGun.h"

#include "engine/scene/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(ReloadGun)

void ReloadGun::Init() {}
