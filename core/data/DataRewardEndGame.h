#pragma once
// The end-of-match reward track, in order.
#include <vector>

#include "core/data/RewardEndGame.h"
#include "engine/scene/Content.h"

class DataRewardEndGame : public engine::DataAsset {
  public:
    std::vector<RewardEndGame> Datas;

    void Reflect(engine::Reflector& r) override;
};
