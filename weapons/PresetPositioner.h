#pragma once
// A weapon model's pose in the hand and its scoped pose in front of the camera.
// For now only what the look and the guns ask of it: whether a pose may be set, and a reset
// that has nothing to put back. The reload-and-scope feature replaces it.
#include "engine/scene/Component.h"

class PresetPositioner : public engine::Component {
  public:
    bool canSet = true;
    int resetCount = 0;
    void Reset() { ++resetCount; }

    void Reflect(engine::Reflector& r) override { r.Field("canSet", canSet); }
};
