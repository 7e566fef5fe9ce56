#pragma once
// The chest popup opened with keys.
// For now an empty screen: what it shows and does comes with its own feature.
#include "core/RewardEndGame.h"
#include "core/UICanvas.h"

class PopupChestKey : public UICanvas {
  public:
    // Sets the popup up for the chests' prize.
    void Init(const RewardEndGame& reward);
};
