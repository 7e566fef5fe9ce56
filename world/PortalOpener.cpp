/*
 * Swings two door leaves by tweening their local z angle, at once or after a delay. Immediate and
 * delayed calls meet in OpenNow and Close, where the time of the last open request decides whether
 * the leaves turn.
 */
#include "world/PortalOpener.h"

#include "core/hub/Yielders.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

bool PortalOpener::IsOpenning() const {
    // Before the first open the last time is minus infinity, so the elapsed time is infinite and
    // this is false.
    return openTime >= engine::Time::time() - lastOpenTime;
}

void PortalOpener::Open() {
    OpenNow();
}

void PortalOpener::Open(float delay) {
    StartCoroutine(OpenRoutine(delay));
}

engine::Routine PortalOpener::OpenRoutine(float delay) {
    co_await Yielders::Get(delay);
    OpenNow();
}

void PortalOpener::OpenNow() {
    // Read before the new stamp, which would make the check true and keep the leaves from turning.
    const bool opening = IsOpenning();
    lastOpenTime = engine::Time::time();
    if (opening) return;
    TurnLeaves(-OpenAngle, OpenAngle);
}

void PortalOpener::Close() {
    if (IsOpenning()) return;
    TurnLeaves(0, 0);
}

void PortalOpener::Close(float delay) {
    // The opening window is tested when the delay ends, not when the close is requested.
    Invoke([this] { Close(); }, delay);
}

void PortalOpener::TurnLeaves(float leftZ, float rightZ) {
    auto turn = [this](engine::Transform* leaf, float z) {
        if (!leaf) return;
        engine::Vec3 euler = leaf->localEulerAngles();
        euler.z = z;
        // Ends a turn still running on this leaf, so that two tweens do not fight over its
        // rotation.
        engine::tween::Kill(leaf);
        engine::tween::LocalRotate(leaf, euler, openTime).SetEase(engine::tween::Ease::OutCubic);
    };
    turn(leftDoor.get(), leftZ);
    turn(rightDoor.get(), rightZ);
}

void PortalOpener::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("leftDoor", leftDoor);
    r.Field("rightDoor", rightDoor);
    r.Field("openTime", openTime);
    r.Field("audioSource", audioSource);
}
