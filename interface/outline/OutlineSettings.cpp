/*
 * Keeps an object's own width and intensity within bounds, whether they come from code or from
 * loaded content.
 */
#include "interface/outline/OutlineSettings.h"

#include <algorithm>

namespace Plugins::Outline {

void OutlineSettings::SetWidth(float width) {
    _width = std::clamp(width, MinWidth, MaxWidth);
}

void OutlineSettings::SetIntensity(float intensity) {
    _intensity = std::clamp(intensity, MinIntensity, MaxIntensity);
}

void OutlineSettings::Reflect(engine::Reflector& r) {
    r.Field("_settings", _settings);
    r.Field("_width", _width);
    r.Field("_intensity", _intensity);
    r.Field("_color", _color);
    r.Field("_pass", _pass);
    r.Field("_updateMode", _updateMode);
    // Loading fills the fields directly, past the setters, so the values are clamped afterwards.
    if (r.loading()) {
        SetWidth(_width);
        SetIntensity(_intensity);
    }
}

}  // namespace Plugins::Outline
