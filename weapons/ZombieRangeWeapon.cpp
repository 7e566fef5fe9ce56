/*
 * Fires a bullet in a straight line on each attack frame and lets it explode at the end of its
 * flight. Shoot takes the aim from ProbeAim, launches the bullet through the base class and hands
 * its movement to a tween; the two overrides at the end decide what counts as a target.
 */
#include "weapons/ZombieRangeWeapon.h"

#include "characters/Character.h"
#include "characters/PerspectiveCamera.h"
#include "core/hub/ILevel.h"
#include "core/rules/RulesManager.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "weapons/BulletCollisionHandler.h"
#include "weapons/WeaponData.h"

void ZombieRangeWeapon::OnAttackFrame() {
    Weapon::OnAttackFrame();
    Shoot();
}

void ZombieRangeWeapon::Shoot() {
    engine::Vec3 origin, forward;
    if (!data || !ProbeAim(origin, forward)) return;
    if (!character->IsPlayer()) {
        // The shot leaves the eye itself; only the probe is held at a fixed height.
        engine::Transform* eye = character->perspectiveCamera->transform();
        origin = eye->position();
    }
    // The end point depends on range alone. With a range of 35 the flight takes 0.5 s at 70 units
    // per second, and the explosion follows 0.2 s later.
    const engine::Vec3 aim = origin + forward * data->range;
    BulletCollisionHandler* bullet = Launch(aim);
    if (!bullet) return;
    // The callbacks run later, when a contact may already have removed the bullet, so they hold a
    // reference they can test, not the raw pointer.
    engine::Ref<BulletCollisionHandler> ref(bullet);
    engine::tween::Move(bullet->transform(), aim, BulletSpeed)
        .SetSpeedBased(true)
        .SetEase(engine::tween::Ease::Linear)
        .OnComplete([ref] {
            engine::tween::DelayedCall(
                ExplodeDelay,
                [ref] {
                    // Gone or already exploded on a contact: nothing more to do.
                    if (ref) ref->Explode();
                },
                true);
        });
}

bool ZombieRangeWeapon::CheckBreakableObject(engine::GameObject* obstruct) const {
    if (!obstruct->CompareTag("Breakable")) return false;
    // Without a character the prop is judged by its layer alone.
    return (character && character->IsPlayer()) ||
           obstruct->layer() == engine::Layers::NameToLayer("Default");
}

bool ZombieRangeWeapon::RefusesTarget(Character* other) const {
    ILevel* level = ILevel::Instance();
    RulesManager* rules = level ? level->GetRulesManager() : nullptr;
    // Without a level or rules nobody is refused.
    return rules && rules->IsAlly(character, other);
}
