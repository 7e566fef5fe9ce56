/*
 * Works out how many pixels a canvas unit covers, and has the canvases refitted when the scaler is
 * switched on or off.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

float CanvasScaler::ComputeScaleFactor(const Vec2& screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.f;
    // Blends the logarithms: reference 1920x1080 on a 3840x1080 screen gives w 1 and h 0, so a
    // match of 0.5 yields 2^0.5, about 1.41. A screen side of zero ends up as 0 or NaN, which
    // Canvas replaces with 1.
    float w = std::log2(screen.x / referenceResolution.x);
    float h = std::log2(screen.y / referenceResolution.y);
    float m = math::Clamp01(matchWidthOrHeight);
    return std::exp2(w + (h - w) * m);
}

void CanvasScaler::OnEnable() {
    Canvas::UpdateScreenCanvases();
}
void CanvasScaler::OnDisable() {
    Canvas::UpdateScreenCanvases();
}

void CanvasScaler::Reflect(Reflector& r) {
    Component::Reflect(r);
    r.Field("uiScaleMode", uiScaleMode);
    r.Field("scaleFactor", scaleFactor);
    r.Field("referenceResolution", referenceResolution);
    r.Field("matchWidthOrHeight", matchWidthOrHeight);
    if (r.loading() && (referenceResolution.x <= 0 || referenceResolution.y <= 0)) {
        Log::Warning(r.context(), ": referenceResolution must be positive; using 1920x1080");
        referenceResolution = {1920, 1080};
    }
}

}  // namespace engine::ui
