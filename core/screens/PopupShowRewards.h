#pragma once
// The reward-track progress popup.
// For now an empty screen: what it shows and does comes with its own feature.
#include "core/UICanvas.h"

class PopupShowRewards : public UICanvas {};
