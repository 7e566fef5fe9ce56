#pragma once
// The shared reward popup.
// For now an empty screen: what it shows and does comes with its own feature.
#include "core/RewardEndGame.h"
#include "core/UICanvas.h"
#include "core/screens/TypeDialogReward.h"

class PopupRewardEndGame : public UICanvas {
  public:
    // Sets the popup up for one reward, opened from the wheel or the end of a match.
    void Init(const RewardEndGame& reward, TypeDialogReward type);
};
