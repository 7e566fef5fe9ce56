#pragma once
// Keeps its object 10 units straight above the player during play (a radar or map marker).
#include "engine/scene/Component.h"

class FollowPlayer : public engine::Component {
  public:
    static constexpr float Height = 10;
    void LateUpdate() override;
};
