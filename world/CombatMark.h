#pragma once
// The mark a death leaves on the radar: it goes back to the shared pool a few seconds after
// it is spawned (destroyed when no pool made it).
#include "engine/scene/Component.h"

class CombatMark : public engine::Component {
  public:
    float lifetime = 1.8f;  // seconds of game time on the radar
    float age = 0;

    void OnEnable() override { age = 0; }
    void Update() override;
    void Reflect(engine::Reflector& r) override;
};
