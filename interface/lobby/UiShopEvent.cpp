#include "interface/lobby/UiShopEvent.h"

void UiShopEvent::Init() {}
