/*
 * A data asset with one integer list, filled through its Reflect.
 */
#pragma once
// Gold by leaderboard rank.
#include <vector>

#include "engine/scene/Content.h"

class DataRewardLeaderBoard : public engine::DataAsset {
  public:
    std::vector<int> ListRewardGolds;

    void Reflect(engine::Reflector& r) override;
};
