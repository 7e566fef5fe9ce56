/*
 * Turns an attack frame into at most one thrown projectile. The probe's lists supply a position,
 * Launch supplies the projectile, and a coroutine then moves it there along a sine-shaped arc. The
 * position is copied at the throw, so a target that walks on is not followed.
 */
#include "weapons/ThrowWeapon.h"

#include <cmath>

#include "characters/Character.h"
#include "core/helpers/EnumUti.h"
#include "core/hub/Yielders.h"
#include "engine/base/Random.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "weapons/BulletCollisionHandler.h"

void ThrowWeapon::OnAttackFrame() {
    Weapon::OnAttackFrame();
    KillDetectedCharactersAndBreakble();
}

void ThrowWeapon::KillDetectedCharactersAndBreakble() {
    // A target may have gone since the probe: keep them by reference.
    for (Character* c : characters) {
        engine::Ref<Character> target(c);
        // Tested again at the throw, so a character whose role or CanDie has changed since the
        // probe is passed over for the next one.
        if (!target || !EnumUti::IsHuman(target->GetRole()) || !target->CanDie) continue;
        Execute(target->transform()->position());
        return;
    }
    if (breakableObjects.empty()) return;
    engine::Ref<engine::GameObject> prop(breakableObjects.begin()->first);
    if (prop) Execute(prop->transform()->position());
}

void ThrowWeapon::Execute(const engine::Vec3& victimPos) {
    BulletCollisionHandler* projectile = Launch(victimPos);
    if (!projectile) return;
    // Started on the projectile, not the wielder, so the flight does not hang on the wielder's
    // routines.
    projectile->StartCoroutine(ThrowedTweenCoroutine(projectile->gameObject(), victimPos, FlightTime));
}

engine::Vec3 ThrowWeapon::ArcPosition(const engine::Vec3& start, const engine::Vec3& target, float t,
                                      float duration) {
    const float f = engine::math::Clamp01(t / duration);
    // Halfway, at t = 0.375 of 0.75, f is 0.5 and the sine is 1: the point lies 2 units above the
    // middle of the line. `duration` is a divisor and must be above zero.
    const float rise = std::sin(t * engine::math::kPi / duration) * ArcHeight;
    return start + (target - start) * f + engine::math::kUp * rise;
}

engine::Routine ThrowWeapon::ThrowedTweenCoroutine(engine::Ref<engine::GameObject> bullet,
                                                   engine::Vec3 target, float duration) {
    if (!bullet) co_return;
    engine::Transform* t = bullet->transform();
    const engine::Vec3 start = t->position();
    const engine::Quat startRotation = t->rotation();
    const engine::Quat spin = engine::math::Euler(static_cast<float>(engine::Random::Range(-180, 180)),
                                                  static_cast<float>(engine::Random::Range(-180, 180)),
                                                  static_cast<float>(engine::Random::Range(-90, 90)));
    float elapsed = 0;
    while (elapsed < duration) {
        co_await engine::WaitForNextFrame{};
        // The projectile may be destroyed during the wait. `t` is its transform, so this test has
        // to come before `t` is used.
        if (!bullet) co_return;
        elapsed += engine::Time::deltaTime();
        t->setPosition(ArcPosition(start, target, elapsed, duration));
        t->setRotation(engine::math::SlerpUnclamped(startRotation, spin, elapsed / duration));
    }
    co_await Yielders::Get(0.2f);
}

bool ThrowWeapon::CheckBreakableObject(engine::GameObject* obstruct) const {
    return obstruct->CompareTag("Breakable");
}

bool ThrowWeapon::RefusesTarget(Character* other) const {
    return !EnumUti::IsHuman(other->GetRole());
}
