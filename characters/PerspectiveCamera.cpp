/*
 * Switches renderers between the views in one pass. SetPerspective turns the third-person objects
 * on or off, sets the shadows of the first-person renderers, and has SetFPSLayer move the objects
 * of both lists on or off the "FPS" layer. The layers they came from are remembered between calls,
 * so that a later switch can restore them.
 */
#include "characters/PerspectiveCamera.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"

void PerspectiveCamera::SetPerspective(::Perspective perspective) {
    Perspective = perspective;
    // Obstruct matches neither test: the body is off as in first person, but the first-person
    // renderers cast shadows, the "FPS" layer is left and the view is not reset.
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
    const int fps = engine::Layers::NameToLayer("FPS");
    if (fps < 0) return;
    auto before = [this](engine::GameObject* g) {
        return std::find_if(layersBeforeFPS_.begin(), layersBeforeFPS_.end(),
                            [g](const LayerBefore& b) { return b.object.get() == g; });
    };
    // Entries whose object is gone are dropped before the lookups, so the list does not grow with
    // dead ones.
    std::erase_if(layersBeforeFPS_, [](const LayerBefore& b) { return !b.object; });
    for (const auto* list : {&firstPersonRenderers, &thirdPersonRenderers})
        for (const auto& r : *list) {
            if (!r) continue;
            engine::GameObject* g = r->gameObject();
            auto it = before(g);
            if (isFPS) {
                // An object already on "FPS" is skipped, or "FPS" itself would be stored as the
                // layer to return to. This also covers an object that comes up twice in the lists.
                if (g->layer() == fps) continue;
                if (it == layersBeforeFPS_.end())
                    layersBeforeFPS_.push_back({g, g->layer()});
                else
                    it->layer = g->layer();
                g->setLayer(fps);
            } else if (g->layer() == fps) {
                // Leaving first person must not drop the layer the look gave the body: what
                // sees enemies through walls draws them by it.
                g->setLayer(it != layersBeforeFPS_.end()
                                ? it->layer
                                : std::max(0, engine::Layers::NameToLayer("Player")));
            }
        }
}

void PerspectiveCamera::ResetView() {
    // The first component is w, so this is no rotation: the anchor lines up with its parent.
    transform()->setLocalRotation(engine::Quat(1, 0, 0, 0));
}

void PerspectiveCamera::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("firstPersonRenderers", firstPersonRenderers);
    r.Field("thirdPersonRenderers", thirdPersonRenderers);
    r.Field("cameraTransform", cameraTransform);
}
