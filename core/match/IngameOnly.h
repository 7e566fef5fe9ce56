#pragma once
// Shows its direct children only while the game is in play.
#include "engine/scene/Component.h"

class IngameOnly : public engine::Component {
  public:
    bool isEnable = true;

    void Update() override;
    void Reflect(engine::Reflector& r) override;
};
