#pragma once
// The look settings the game manager holds: how far a unit of look input turns the view, the
// pitch limits, and whether the player's gun is in its scope pose (which slows the look down).
#include "engine/scene/Content.h"

class CameraConfig : public engine::DataAsset {
  public:
    // The look turns this much slower while the gun is scoped.
    static constexpr float ScopeFactor = 0.4f;

    float sensitivityX = 50;    // degrees of yaw per unit of look input
    float sensitivityY = 3.6f;  // degrees of pitch per unit of look input
    float minimumY = -90;       // pitch limits, degrees
    float maximumY = 22;
    // Written by the scope pose.
    bool isScope = false;

    float SensitivityX() const { return isScope ? sensitivityX * ScopeFactor : sensitivityX; }
    float SensitivityY() const { return isScope ? sensitivityY * ScopeFactor : sensitivityY; }
    float MinimumY() const { return minimumY; }
    float MaximumY() const { return maximumY; }
    void SetScope(bool scope) { isScope = scope; }

    void Reflect(engine::Reflector& r) override;
};
