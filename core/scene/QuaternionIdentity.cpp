/*
 * Writes the world rotation again every frame, which overrides turns inherited from the parent.
 */
#include "core/scene/QuaternionIdentity.h"

#include "engine/scene/Transform.h"

void QuaternionIdentity::Update() {
    transform()->setRotation(quaternion);
}

void QuaternionIdentity::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("quaternion", quaternion);
}
