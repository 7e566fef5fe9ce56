/*
 * Plays a timed reload and then reloads the player's gun. Init starts a coroutine that raises
 * `value` frame by frame, and Update waits for it to reach 1 before it reloads, plays the sound
 * and closes. That field is the only link between the two, so Init must run for each reload.
 */
#include "interface/match/ReloadGun.h"

#include "characters/Character.h"
#include "core/hub/ILevel.h"
#include "core/sound/SoundManager.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "weapons/CharacterWeaponManager.h"
#include "weapons/RaycastWeapon.h"

namespace {

RaycastWeapon* GunOf(Character* character) {
    ::CharacterWeaponManager* weapons = character ? character->CharacterWeaponManager() : nullptr;
    return weapons ? dynamic_cast<RaycastWeapon*>(weapons->Weapon()) : nullptr;
}

}  // namespace

void ReloadGun::Reflect(engine::Reflector& r) {
    UICanvas::Reflect(r);
    r.Field("bonusSection", bonusSection);
    r.Field("cursor", cursor);
    r.Field("progressImage", progressImage);
    r.Field("leftSpot", leftSpot);
    r.Field("rightSpot", rightSpot);
    r.Field("value", value);
    r.Field("range", range);
}

void ReloadGun::Init() {
    value = 0;
    PlaceCursor(0);
    // Stops an earlier run, so that two coroutines never write `value` and the cursor together.
    StopAllCoroutines();
    StartCoroutine(CursorTweening(CursorTime));
}

void ReloadGun::PlaceCursor(float fraction) {
    if (!cursor || !leftSpot || !rightSpot) return;
    const engine::Vec3 from = leftSpot->position();
    const engine::Vec3 to = rightSpot->position();
    cursor->transform()->setPosition(from + (to - from) * fraction);
}

engine::Routine ReloadGun::CursorTweening(float duration) {
    float t = 0;
    while (t < duration) {
        co_await engine::WaitForNextFrame{};
        t += engine::Time::deltaTime();
        // Not clamped: with a duration of 1, a step from 0.99 by 0.03 gives 1.02. The cursor gets
        // a clamped copy, and the bar is set back to exactly 1 after the loop.
        value = duration > 0 ? t / duration : 1.f;
        PlaceCursor(engine::math::Clamp01(value));
        if (progressImage) progressImage->transform()->setLocalScale(engine::Vec3(value, 1, 1));
    }
    if (progressImage) progressImage->transform()->setLocalScale(engine::Vec3(1));
    PlaceCursor(1);
}

void ReloadGun::Update() {
    if (value < 1) return;
    ILevel* level = ILevel::Instance();
    Character* player = level ? level->Player() : nullptr;
    // IsGunner is true only when GunOf finds a gun, so the result needs no further null check.
    if (IsGunner(player)) GunOf(player)->ReloadMagazine(0);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayGunReloadSound();
    OnBackPressed();
}

void ReloadGun::OnDisable() {
    // A run cut off midway leaves `value` below 1, so no reload follows from it.
    StopAllCoroutines();
}

bool ReloadGun::IsGunner(Character* character) {
    return GunOf(character) != nullptr;
}
