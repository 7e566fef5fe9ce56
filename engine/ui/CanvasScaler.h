#pragma once
// CanvasScaler: how big a screen-space canvas's units are on screen. With ScaleWithScreenSize
// the canvas is laid out against a reference resolution (a landscape phone, 1920x1080) and
// scaled to the screen: matchWidthOrHeight 0 follows the width, 1 the height, values between
// blend the two (logarithmically, so halving one and doubling the other cancel out).
#include "engine/scene/Component.h"

namespace engine::ui {

class CanvasScaler : public Component {
  public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1;  // ConstantPixelSize
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0;

    // Canvas units to screen pixels for a screen of this size.
    float ComputeScaleFactor(const Vec2& screen) const;

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Reflector& r) override;
};

}  // namespace engine::ui
