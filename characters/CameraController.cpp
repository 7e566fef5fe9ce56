#include "characters/CameraController.h"

#include "engine/scene/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(CameraController)

void CameraController::SetupCameraInLobby(LevelManager* /*levelManager*/, std::function<void()> done) {
    SetFollow(false);
    if (done) done();
}

void CameraController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("isTweening", isTweening);
}
