#pragma once
// Tints its mesh renderer's material once, when made: a random pale colour, or a set one.
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

class MaterialModifier : public engine::Component {
  public:
    static constexpr float kSaturation = 0.25f;
    static constexpr float kValue = 0.87f;

    bool isRandom = true;
    // Used when not random.
    engine::Color mainColor = engine::math::HSVToRGB(0, kSaturation, kValue);

    void Awake() override;
    void Reflect(engine::Reflector& r) override;
};
