/*
 * Turns by speed times frame time: 120 degrees per second gives 2 degrees in a 1/60 s frame.
 */
#include "core/scene/Spinner.h"

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

void Spinner::Update() {
    transform()->Rotate(rotationSpeed * engine::Time::deltaTime(), engine::Space::Self);
}

void Spinner::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("rotationSpeed", rotationSpeed);
}
