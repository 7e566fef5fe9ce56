/*
 * Start reads the property's present value, and Update moves it and turns round at the bounds,
 * keeping the direction in the sign of speed.
 */
#include "core/scene/MaterialValueModifier.h"

#include "core/scene/MaterialSlot.h"

void MaterialValueModifier::Start() {
    engine::Material* m = OwnMaterialAt(*this, targetMaterialSlot);
    material_ = m;
    if (m) value = m->GetFloat(propertyName);
}

void MaterialValueModifier::Update() {
    value += speed;
    // Clamping before the flip keeps the value in bounds: with a maximum of 1, a step from 0.95 to
    // 1.05 is written as 1 and the next goes down to 0.9.
    if (value < valueMin) {
        value = valueMin;
        speed = -speed;
    } else if (value > valueMax) {
        value = valueMax;
        speed = -speed;
    }
    if (engine::Material* m = material_.get()) m->SetFloat(propertyName, value);
}

void MaterialValueModifier::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("targetMaterialSlot", targetMaterialSlot);
    r.Field("propertyName", propertyName);
    r.Field("valueMin", valueMin);
    r.Field("valueMax", valueMax);
    r.Field("speed", speed);
}
