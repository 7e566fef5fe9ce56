#pragma once
// Rocks its object back and forth about its local x axis: ±10° with a period of about 4.19 s
// of game time, from the rotation it had at start.
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

class ChairOscillation : public engine::Component {
  public:
    static constexpr float kAmplitude = 10.f;  // degrees
    static constexpr float kFrequency = 1.5f;  // radians per second

    void Start() override;
    void Update() override;

  private:
    engine::Quat defaultRotation_{1, 0, 0, 0};
    // Game time at start; the rocking runs from there.
    float startTime_ = 0;
};
