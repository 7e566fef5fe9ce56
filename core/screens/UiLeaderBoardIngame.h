#pragma once
// The in-match leaderboard.
// For now an empty screen: what it shows and does comes with its own feature.
#include "core/UICanvas.h"

class UiLeaderBoardIngame : public UICanvas {};
