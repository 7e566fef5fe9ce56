/*
 * Keeps the radar camera's object in step with the panel, turns the arrow every frame and drops a
 * mark at each death. The death listener lasts from Start to OnDestroy, so disabling the panel
 * does not stop the marks.
 */
#include "world/RadarController.h"

#include "characters/CameraController.h"
#include "characters/Character.h"
#include "core/hub/IGame.h"
#include "core/hub/SimplePool.h"
#include "engine/scene/Transform.h"

void RadarController::OnEnable() {
    if (RadarCamera) RadarCamera->gameObject()->SetActive(true);
}

void RadarController::OnDisable() {
    if (RadarCamera) RadarCamera->gameObject()->SetActive(false);
}

void RadarController::Start() {
    Character::OnDie.AddListener(this, [this](Character* victim, Character*) {
        if (!victim || !combatMark) return;
        SimplePool::Spawn(combatMark.get(), victim->transform()->position(),
                          combatMark->transform()->rotation());
    });
}

void RadarController::OnDestroy() {
    // OnDie is static and its listener captures this component, so it must be removed before the
    // component goes.
    Character::OnDie.RemoveListeners(this);
}

void RadarController::Update() {
    IGame* game = IGame::Instance();
    CameraController* main = game ? game->MainCamera() : nullptr;
    if (!rectPlayerTransform || !main) return;
    const float yaw = engine::math::EulerAngles(main->transform()->rotation()).y;
    // World yaw becomes a roll of the flat arrow with the opposite sign: a camera yaw of 90 gives
    // a local z of -90.
    rectPlayerTransform->setLocalRotation(engine::math::Euler(0, 0, -yaw));
}

void RadarController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("rectPlayerTransform", rectPlayerTransform);
    r.Field("RadarCamera", RadarCamera);
    r.Field("combatMark", combatMark);
}
