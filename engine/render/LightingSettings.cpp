/*
 * A LightingSettings asset holds one level's ambient light, fog and sky, and Apply copies them all
 * into the RenderSettings statics. SceneLighting does this once, in Awake, so later edits to the
 * asset show only after another Apply.
 */
#include "engine/render/LightingSettings.h"

#include "engine/base/Log.h"
#include "engine/render/Light.h"

namespace engine {

void LightingSettings::Apply() const {
    RenderSettings::ambientLight = ambient;
    RenderSettings::fog = fog;
    RenderSettings::fogColor = fogColor;
    // Content holds a plain number, so it is clamped before the cast: 0 becomes 1 (Linear) and 7
    // becomes 3.
    RenderSettings::fogMode = static_cast<FogMode>(math::Clamp(fogMode, 1, 3));
    RenderSettings::fogDensity = fogDensity;
    RenderSettings::fogStartDistance = fogStart;
    RenderSettings::fogEndDistance = fogEnd;
    // An asset without a skybox passes null here, which removes the sky left by an earlier level.
    RenderSettings::setSkybox(skybox.get());
}

void LightingSettings::Reflect(Reflector& r) {
    r.Field("ambient", ambient);
    r.Field("fog", fog);
    r.Field("fogColor", fogColor);
    r.Field("fogMode", fogMode);
    r.Field("fogDensity", fogDensity);
    r.Field("fogStart", fogStart);
    r.Field("fogEnd", fogEnd);
    r.Field("skybox", skybox);
}

void SceneLighting::Awake() {
    if (LightingSettings* s = settings.get())
        s->Apply();
    else
        Log::Warning("lighting: ", Describe(), " has no settings");
}

void SceneLighting::Reflect(Reflector& r) {
    Component::Reflect(r);
    r.Field("settings", settings);
}

}  // namespace engine
