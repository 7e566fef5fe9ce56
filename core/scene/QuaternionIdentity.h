#pragma once
// Holds its object at one world rotation whatever its parent does.
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

class QuaternionIdentity : public engine::Component {
  public:
    engine::Quat quaternion{1, 0, 0, 0};

    void Update() override;
    void Reflect(engine::Reflector& r) override;
};
