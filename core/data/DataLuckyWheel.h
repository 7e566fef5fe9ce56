#pragma once
// The lucky wheel: the daily video allowance, the slots in wheel order and the milestone
// rewards of the spin bar (each RewardEndGame's NumberWin is the spin count it needs).
#include <vector>

#include "core/data/DataRewardLuckyWheel.h"
#include "core/data/RewardEndGame.h"
#include "engine/scene/Content.h"

class DataLuckyWheel : public engine::DataAsset {
  public:
    int NumberSpinDaily = 0;
    std::vector<DataRewardLuckyWheel> ListDataRewrds;
    std::vector<RewardEndGame> ListDataReceiveFrees;

    void Reflect(engine::Reflector& r) override;

    // A uniformly drawn slot index (0 when the wheel has no slots).
    int GetIdLuckyWheel() const;
};
