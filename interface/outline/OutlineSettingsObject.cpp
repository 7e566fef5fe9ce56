/*
 * Bounds the shared asset's width and intensity and exposes its fields for loading and saving.
 */
#include "interface/outline/OutlineSettingsObject.h"

#include <algorithm>

namespace Plugins::Outline {

// With bounds of 0 and 32, a width of 40 is stored as 32 and -1 as 0.
void OutlineSettingsObject::SetWidth(float width) {
    _width = std::clamp(width, MinWidth, MaxWidth);
}

void OutlineSettingsObject::SetIntensity(float intensity) {
    _intensity = std::clamp(intensity, MinIntensity, MaxIntensity);
}

void OutlineSettingsObject::Reflect(engine::Reflector& r) {
    DataAsset::Reflect(r);
    r.Field("_width", _width);
    r.Field("_intensity", _intensity);
    r.Field("_color", _color);
    r.Field("_pass", _pass);
    if (r.loading()) {
        // Content goes through the same bounds as code.
        SetWidth(_width);
        SetIntensity(_intensity);
    }
}

}  // namespace Plugins::Outline
