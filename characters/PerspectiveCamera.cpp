#include "characters/PerspectiveCamera.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"

void PerspectiveCamera::SetPerspective(::Perspective perspective) {
    Perspective = perspective;
    bool thirdPerson = perspective == ::Perspective::ThirdPerson;
    for (const auto& r : thirdPersonRenderers)
        if (r) r->gameObject()->SetActive(thirdPerson);
    for (const auto& r : firstPersonRenderers)
        if (r)
            r->shadowCastingMode = perspective == ::Perspective::FirstPerson ? engine::ShadowCastingMode::Off
                                                                             : engine::ShadowCastingMode::On;
    SetFPSLayer(perspective == ::Perspective::FirstPerson);
    if (thirdPerson) ResetView();
}

void PerspectiveCamera::SetFPSLayer(bool isFPS) {
    int layer = engine::Layers::NameToLayer(isFPS ? "FPS" : "Player");
    if (layer < 0) return;
    for (const auto* list : {&firstPersonRenderers, &thirdPersonRenderers})
        for (const auto& r : *list)
            if (r) r->gameObject()->setLayer(layer);
}

void PerspectiveCamera::ResetView() {
    transform()->setLocalRotation(engine::Quat(1, 0, 0, 0));
}

void PerspectiveCamera::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("firstPersonRenderers", firstPersonRenderers);
    r.Field("thirdPersonRenderers", thirdPersonRenderers);
    r.Field("cameraTransform", cameraTransform);
}
