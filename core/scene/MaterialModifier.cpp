/*
 * Picks the colour once in Awake and leaves the material alone afterwards. With no mesh renderer
 * it logs a warning and changes nothing.
 */
#include "core/scene/MaterialModifier.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

void MaterialModifier::Awake() {
    engine::MeshRenderer* renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer) {
        engine::Log::Warning(Describe(), ": no mesh renderer to tint");
        return;
    }
    engine::Material* m = renderer->material();
    if (!m) return;
    // Only the hue is drawn; saturation and value stay fixed, which keeps every colour equally
    // pale. Hue 0, for example, gives about (0.87, 0.65, 0.65).
    m->setColor(isRandom ? engine::math::HSVToRGB(engine::Random::Value(), kSaturation, kValue) : mainColor);
}

void MaterialModifier::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("isRandom", isRandom);
    r.Field("mainColor", mainColor);
}
