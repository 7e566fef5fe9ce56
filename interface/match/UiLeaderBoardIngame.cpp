#include "interface/match/UiLeaderBoardIngame.h"
