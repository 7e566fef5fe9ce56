/*
 * Start fetches the material and its present offset; Update then adds to that offset and writes it
 * back each frame. With no material the reference stays empty and Update does nothing.
 */
#include "core/scene/AutoScrollUV.h"

#include "core/scene/MaterialSlot.h"
#include "engine/time/Time.h"

void AutoScrollUV::Start() {
    engine::Material* m = OwnMaterialAt(*this, targetMaterialSlot);
    material_ = m;
    if (m) offset = m->GetTextureOffset(propertyName);
}

void AutoScrollUV::Update() {
    engine::Material* m = material_.get();
    if (!m) return;
    // Scaled by frame time, so the speed holds at any frame rate: 0.5 per second over a 0.02 s
    // frame adds 0.01.
    offset += scrollSpeed * engine::Time::deltaTime();
    m->SetTextureOffset(propertyName, offset);
}

void AutoScrollUV::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("targetMaterialSlot", targetMaterialSlot);
    r.Field("propertyName", propertyName);
    r.Field("scrollSpeed", scrollSpeed);
}
