#include "interface/match/UiLeaderBoardIngame.h"

#include "engine/scene/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(UiLeaderBoardIngame)
