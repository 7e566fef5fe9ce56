#include "interface/match/ReloadGun.h"

void ReloadGun::Init() {}
