#pragma once
// Turns its object steadily about its own axes.
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

class Spinner : public engine::Component {
  public:
    // Degrees per second about local x, y and z.
    engine::Vec3 rotationSpeed{0, 120, 0};

    void Update() override;
    void Reflect(engine::Reflector& r) override;
};
