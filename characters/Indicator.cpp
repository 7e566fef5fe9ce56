/*
 * Shows a marker that faces the camera and hides itself in one of two ways. Plain activation
 * stamps timeStart, and Update hides the object once duration has passed. ShowFor switches that
 * timer off and leaves the hiding to the Replay coroutine.
 */
#include "characters/Indicator.h"

#include <algorithm>

#include "characters/CameraController.h"
#include "core/hub/IGame.h"
#include "engine/anim/MarkerAnimation.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

void Indicator::Start() {
    if (IGame* game = IGame::Instance()) mainCamera = game->MainCamera();
}

void Indicator::OnEnable() {
    StopAllCoroutines();
    Play();
    timeStart = engine::Time::time();
}

void Indicator::Play() {
    if (!animation) animation = GetComponent<engine::MarkerAnimation>();
    engine::MarkerAnimation* player = animation.get();
    if (!player) return;
    if (!player->initialized()) player->Initialize();
    player->timeScale = 1;
    player->SetAnimation(0, "appear", false);
}

void Indicator::Update() {
    // The rig may not exist yet at Start, so the lookup is repeated until it succeeds.
    if (!mainCamera) {
        if (IGame* game = IGame::Instance()) mainCamera = game->MainCamera();
    }
    if (CameraController* rig = mainCamera.get()) {
        engine::Transform* eye = rig->camera ? rig->camera->transform() : rig->transform();
        if (eye->position() != transform()->position()) transform()->LookAt(eye->position());
    }
    if (timeStart != NoLimit && engine::Time::time() - timeStart >= duration) gameObject()->SetActive(false);
}

void Indicator::ShowFor(float seconds) {
    // Activation must come first: OnEnable stamps timeStart, which would undo the NoLimit set
    // below. On an already active marker, stopping the coroutines ends an earlier Replay.
    gameObject()->SetActive(true);
    StopAllCoroutines();
    timeStart = NoLimit;
    StartCoroutine(Replay(seconds));
}

engine::Routine Indicator::Replay(float seconds) {
    for (float shown = 0; shown < seconds; shown += ReplayInterval) {
        Play();
        // For 3 s it plays at 0, 1.167 and 2.334 s, and the last wait is cut to 0.666 s so that
        // hiding falls on time.
        co_await engine::WaitForSeconds{std::min(ReplayInterval, seconds - shown)};
    }
    gameObject()->SetActive(false);
}

void Indicator::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("duration", duration);
    r.Field("animation", animation);
    r.Field("mainCamera", mainCamera);
    r.Field("timeStart", timeStart);
}
