/*
 * Enabled lights register with RenderWorld and leave it when disabled, so it lists just the lights
 * now on. The fog, ambient and sky values are statics shared by the whole program: they outlive
 * any scene until something overwrites them or calls Reset.
 */
#include "engine/render/Light.h"

#include "engine/render/Material.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void Light::OnEnable() {
    RenderWorld::Add(this);
}
void Light::OnDisable() {
    RenderWorld::Remove(this);
}

void Light::Reflect(Reflector& r) {
    Component::Reflect(r);
    r.Field("lightType", type);
    r.Field("color", color);
    r.Field("intensity", intensity);
    r.Field("range", range);
    r.Field("spotAngle", spotAngle);
    r.Field("shadows", shadows);
}

Color RenderSettings::ambientLight{0.35f, 0.37f, 0.42f, 1.f};
bool RenderSettings::fog = false;
Color RenderSettings::fogColor{0.5f, 0.5f, 0.5f, 1.f};
FogMode RenderSettings::fogMode = FogMode::ExponentialSquared;
float RenderSettings::fogDensity = 0.01f;
float RenderSettings::fogStartDistance = 0.f;
float RenderSettings::fogEndDistance = 300.f;

namespace {
// A function-local static is built on first use, so the sky reference is ready even when another
// static initialiser asks for it.
Ref<Material>& Sky() {
    static Ref<Material> sky;
    return sky;
}
}  // namespace

Material* RenderSettings::skybox() {
    return Sky().get();
}
void RenderSettings::setSkybox(Material* m) {
    Sky() = m;
}
// Repeats the initial values given above, so a changed default has to be edited in both places.
void RenderSettings::Reset() {
    ambientLight = {0.35f, 0.37f, 0.42f, 1.f};
    fog = false;
    fogColor = {0.5f, 0.5f, 0.5f, 1.f};
    fogMode = FogMode::ExponentialSquared;
    fogDensity = 0.01f;
    fogStartDistance = 0.f;
    fogEndDistance = 300.f;
    Sky() = nullptr;
}

}  // namespace engine
