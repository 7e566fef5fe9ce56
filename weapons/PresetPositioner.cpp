/*
 * Moves a weapon model between the hand and the camera by changing its parent first and then
 * closing the gap in local space. The two scope moves run as coroutines, and starting one stops
 * whatever was running, so two glides do not fight over the transform. ApplyHandPose has to run
 * before a move out or a Reset, because it records the parent they return to. The scope flags
 * switch at the end of a glide or in Reset, not when a move starts.
 */
#include "weapons/PresetPositioner.h"

#include "characters/CameraConfig.h"
#include "characters/CameraController.h"
#include "core/hub/IGame.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/Time.h"

namespace {

// Both cameras of the rig, the main one and the one that draws the hands.
void SetRigFieldOfView(float fov) {
    IGame* gm = IGame::Instance();
    CameraController* rig = gm ? gm->MainCamera() : nullptr;
    if (rig && rig->camera) rig->camera->fieldOfView = fov;
    if (rig && rig->WeaponCamera) rig->WeaponCamera->fieldOfView = fov;
}

void SetMainFieldOfView(float fov) {
    if (engine::Camera* main = engine::Camera::main()) main->fieldOfView = fov;
}

void SetLookScope(bool scope) {
    IGame* gm = IGame::Instance();
    if (CameraConfig* config = gm ? gm->GetCameraConfig() : nullptr) config->SetScope(scope);
}

}  // namespace

void PresetPositioner::Reflect(engine::Reflector& r) {
    r.Field("presetPosition", presetPosition);
    r.Field("presetRotation", presetRotation);
    r.Field("presetScale", presetScale);
    r.Field("scopePosition", scopePosition);
    r.Field("scopeRotation", scopeRotation);
    r.Field("canSet", canSet);
    r.Field("isLocally", isLocally);
}

void PresetPositioner::OnEnable() {
    ApplyHandPose();
}

void PresetPositioner::ApplyHandPose() {
    // With canSet off the model stays where it is and handParent keeps its earlier value.
    if (!canSet) return;
    engine::Transform* t = transform();
    if (isLocally) {
        t->setLocalPosition(presetPosition);
        t->setLocalRotation(presetRotation);
    } else {
        t->setPosition(presetPosition);
        t->setRotation(presetRotation);
    }
    t->setLocalScale(presetScale);
    handParent = t->parent();
}

// The pose is stored in the space that ApplyHandPose reads it from, so isLocally must not change
// between the two calls.
void PresetPositioner::SetPosition() {
    engine::Transform* t = transform();
    presetPosition = isLocally ? t->localPosition() : t->position();
    presetRotation = isLocally ? t->localRotation() : t->rotation();
    presetScale = t->localScale();
}

void PresetPositioner::MoveToScope() {
    StopAllCoroutines();
    StartCoroutine(ScopeIn());
}

void PresetPositioner::MoveOutScope() {
    StopAllCoroutines();
    StartCoroutine(ScopeOut());
}

// This is a plain function that returns Glide's routine, so the parent changes at once, before any
// frame of the glide. Keeping the world pose prevents a visible jump, and Glide then starts from
// that pose expressed in the camera's space.
engine::Routine PresetPositioner::ScopeIn() {
    engine::Camera* main = engine::Camera::main();
    transform()->SetParent(main ? main->transform() : nullptr, true);
    return Glide(scopePosition, scopeRotation, NormalFieldOfView, ScopeFieldOfView, true);
}

engine::Routine PresetPositioner::ScopeOut() {
    transform()->SetParent(handParent.get(), true);
    return Glide(presetPosition, presetRotation, ScopeFieldOfView, NormalFieldOfView, false);
}

engine::Routine PresetPositioner::Glide(engine::Vec3 position, engine::Quat rotation, float fromFieldOfView,
                                        float toFieldOfView, bool scoped) {
    engine::Transform* t = transform();
    const engine::Vec3 s = t->localPosition();
    const engine::Quat r = t->localRotation();
    float elapsed = 0;
    while (elapsed < ScopeTime) {
        co_await engine::WaitForNextFrame{};
        elapsed += engine::Time::deltaTime();
        // With frames of 0.1 s, f is 0.5 and then 1; the clamp keeps a long last frame from
        // overshooting. Halfway into the scope the field of view is 60 + (25 - 60) × 0.5 = 42.5.
        const float f = engine::math::Clamp01(elapsed / ScopeTime);
        t->setLocalPosition(s + (position - s) * f);
        t->setLocalRotation(engine::math::Slerp(r, rotation, f));
        SetRigFieldOfView(fromFieldOfView + (toFieldOfView - fromFieldOfView) * f);
    }
    // The exact end values are written once more so that no rounding remains. A glide stopped
    // early never gets here, so the scope flags keep their earlier state.
    t->setLocalPosition(position);
    t->setLocalRotation(rotation);
    SetMainFieldOfView(toFieldOfView);
    IsScope = scoped;
    SetLookScope(scoped);
}

void PresetPositioner::Reset() {
    // A scope move under way would undo the reset when it ends.
    StopAllCoroutines();
    engine::Transform* t = transform();
    // The parent changes before the local pose is written: reparenting keeps the world pose and
    // recomputes the local one, so the other order would lose the preset values.
    t->SetParent(handParent.get(), true);
    t->setLocalPosition(presetPosition);
    t->setLocalRotation(presetRotation);
    SetMainFieldOfView(NormalFieldOfView);
    IsScope = false;
    SetLookScope(false);
}
