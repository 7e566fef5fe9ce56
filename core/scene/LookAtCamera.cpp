/*
 * Start finds the camera and hooks the object's visibility to the match events, while Update does
 * the turning. The listeners switch the whole object on and off, so they have to stay registered
 * while it is inactive; otherwise nothing here would show it again.
 */
#include "core/scene/LookAtCamera.h"

#include "core/hub/EventBroker.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

void LookAtCamera::Start() {
    if (engine::Camera* cam = engine::Camera::main()) cameraTransform = cam->transform();
    EventBroker* hub = EventBroker::Instance();
    if (!hub) {
        engine::Log::Warning("LookAtCamera: no event hub; ", gameObject()->name(),
                             " does not follow the match's play state");
        // Without a hub the object keeps its current active state and still turns to the camera.
        return;
    }
    // The callbacks go through a reference that is checked on each event, so an event after this
    // component is gone does nothing.
    engine::Ref<LookAtCamera> self(this);
    hub->OnEnterIngameState.AddListener(this, [self] {
        if (LookAtCamera* l = self.get()) l->gameObject()->SetActive(true);
    });
    hub->OnExitIngameState.AddListener(this, [self] {
        if (LookAtCamera* l = self.get()) l->gameObject()->SetActive(false);
    });
}

void LookAtCamera::Update() {
    if (!cameraTransform) {
        // The camera may have been made after this object started.
        engine::Camera* cam = engine::Camera::main();
        if (!cam) return;
        cameraTransform = cam->transform();
    }
    transform()->LookAt(cameraTransform->position());
}
