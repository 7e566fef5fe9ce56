#pragma once
// The in-match leaderboard.
// For now an empty screen: what it shows and does comes with its own feature.
#include "core/ui/UICanvas.h"

class UiLeaderBoardIngame : public UICanvas {};
