/*
 * Works out how much a hit hurts and then plays out its consequences. The functions keep no state
 * of their own: they work from their arguments, the player's stats, the displayed level and the
 * hub's singletons. A weapon draws a number from one of the damage functions and passes it to
 * Damage or Hit. Damage runs Vibrate and IsImmune before it touches the victim's Health, and Hit
 * adds the blood and the ragdoll once Damage has returned true. BreakProp is a separate path for
 * objects.
 */
#include "weapons/HitSteps.h"

#include <algorithm>

#include "characters/BloodController.h"
#include "characters/Character.h"
#include "characters/Health.h"
#include "characters/IBreakable.h"
#include "characters/RagdollController.h"
#include "core/data/PlayerDataManager.h"
#include "core/helpers/DisplayedLevel.h"
#include "core/helpers/EnumUti.h"
#include "core/hub/EventBroker.h"
#include "core/hub/IGame.h"
#include "core/hub/PrefabStorage.h"
#include "core/hub/SimplePool.h"
#include "core/sound/SoundData.h"
#include "core/sound/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Random.h"
#include "engine/input/Vibration.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "weapons/CharacterWeaponManager.h"

namespace HitSteps {

namespace {

// A missing character or weapon manager counts as a multiplier of 1, so the formulas below need no
// null test of their own.
float DamageMultipleOf(Character* c) {
    ::CharacterWeaponManager* weapons = c ? c->CharacterWeaponManager() : nullptr;
    return weapons ? weapons->DamageMultiple : 1.f;
}

bool IsPlayer(Character* c) {
    return c && c->IsPlayer();
}

}  // namespace

// With k = 0.0125, level 1 gives 0.25, level 21 gives 0.25 + 20 × 0.0125 = 0.5, and level 61
// reaches the cap of 1.
float LevelFactor(float k) {
    const int n = DisplayedLevel::Get();
    return std::min(0.25f + static_cast<float>(n - 1) * k, 1.f);
}

float StatsDamage() {
    return IGame::Stats.GetValue(Stats::Type::Damage);
}

float StatsArmor() {
    return IGame::Stats.GetValue(Stats::Type::Armor);
}

float GunDamage(Character* shooter, Character* victim, float gunDamage, float accuracy) {
    float d = engine::Random::Range(0.75f, 1.25f) * gunDamage;
    if (victim && EnumUti::IsHuman(victim->GetRole())) d *= accuracy * 0.5f;
    if (IsPlayer(victim)) {
        // Armour comes off before the scaling. With d = 8, armour 3 and level 1 this is (8 - 3) ×
        // 0.25 = 1.25, and a human shooter brings it down to 0.225.
        d = std::max(d - StatsArmor(), 0.f) * LevelFactor(0.0125f);
        if (shooter && EnumUti::IsHuman(shooter->GetRole())) d *= 0.18f;
        return d;
    }
    // Hits on the player have returned above, so the bonus reaches other victims only.
    if (IsPlayer(shooter)) d += StatsDamage();
    return d;
}

float MeleeDamage(Character* attacker, Character* victim, float dataDamage) {
    const float r = engine::Random::Range(0.8f, 1.2f) * dataDamage * DamageMultipleOf(attacker);
    // Armour comes off after the scaling here, so a point of it weighs more than against a gun: r
    // = 40 at level 1 gives 40 × 0.25 × 0.3 = 3, and armour 2 leaves 1.
    if (IsPlayer(victim)) return std::max(r * LevelFactor(0.0125f) * 0.3f - StatsArmor(), 0.f);
    return IsPlayer(attacker) ? r + StatsDamage() : r;
}

float MonsterBotDamage(Character* victim) {
    return 10 * DamageMultipleOf(victim) * LevelFactor(0.0125f);
}

float ProjectileLaunchDamage(Character* launcher, float dataDamage) {
    float base = dataDamage * DamageMultipleOf(launcher);
    if (IsPlayer(launcher)) base += StatsDamage();
    // The random factor covers the player's bonus too, whereas guns and melee add the bonus after
    // their draw.
    return engine::Random::Range(0.8f, 1.2f) * base;
}

float ProjectileDamageOnPlayer(float damage) {
    return damage * LevelFactor(0.01f) * 0.33f;
}

float MeleeWindow(Character* victim) {
    return victim && EnumUti::IsHuman(victim->GetRole()) ? 1.f : 0.5f;
}

void Vibrate(Character* victim, float damage) {
    if (!IsPlayer(victim)) return;
    PlayerDataManager* data = PlayerDataManager::Instance();
    if (!data || !data->GetVibrateSetting()) return;
    ::Health* health = victim->Health();
    const float maxHealth = health ? health->MaxHealth : 0.f;
    // Without a maximum health the division is skipped and the longest vibration is used. A hit of
    // 25 on a maximum of 100 gives 50 + 70 × 0.25 = 67.5, cut to 67 ms.
    const float fraction = maxHealth > 0 ? std::clamp(damage / maxHealth, 0.f, 1.f) : 1.f;
    engine::Vibration::Vibrate(static_cast<int>(50.f + (120.f - 50.f) * fraction));
}

bool IsImmune(Character* victim, float window) {
    // A window of 0 or less switches immunity off; guns pass 0 so that each shot counts.
    if (!IsPlayer(victim) || window <= 0) return false;
    ::Health* health = victim->Health();
    return health && engine::Time::time() - health->TakeDamageTime() < window;
}

bool Damage(Character* attacker, Character* victim, float damage, float window) {
    if (!victim) return false;
    // Vibration comes before the immunity test, so the player feels even a hit that the window
    // absorbs.
    Vibrate(victim, damage);
    if (IsImmune(victim, window)) return false;
    // A victim without Health still counts as hit: the event goes out and the result is true.
    // Sending the event after TakeDamage lets listeners see the health that is left.
    if (::Health* health = victim->Health())
        health->TakeDamage(damage, attacker ? attacker->gameObject() : nullptr);
    if (EventBroker* broker = EventBroker::Instance()) broker->EmitCombatEvent(attacker, victim);
    return true;
}

BloodController* Blood(const engine::Vec3& position, const engine::Quat& rotation, float size) {
    engine::GameObject* prefab = PrefabStorage::Template(&PrefabStorage::BloodController, "BloodController");
    if (!prefab) return nullptr;
    engine::GameObject* copy = SimplePool::Spawn(prefab, position, rotation);
    BloodController* blood = copy ? copy->GetComponent<BloodController>() : nullptr;
    if (!blood) return nullptr;
    blood->SetSize(size);
    blood->SplashBlood();
    return blood;
}

bool RagdollWhenDead(Character* victim) {
    ::Health* health = victim ? victim->Health() : nullptr;
    if (!health || health->CurrentHealth() > 0) return false;
    ::RagdollController* ragdoll = victim->RagdollController();
    if (!ragdoll) return false;
    ragdoll->SetRagdollActive(true);
    return true;
}

bool Hit(Character* attacker, Character* victim, float damage, float window,
         const engine::Vec3& bloodPosition, const engine::Quat& bloodRotation) {
    // An absorbed hit stops here and leaves neither blood nor a ragdoll.
    if (!Damage(attacker, victim, damage, window)) return false;
    Blood(bloodPosition, bloodRotation);
    RagdollWhenDead(victim);
    return true;
}

engine::Vec3 FirstRagdollBodyPosition(Character* victim) {
    // A null victim yields the world origin, which a caller cannot tell from a real position.
    if (!victim) return engine::Vec3(0);
    ::RagdollController* ragdoll = victim->RagdollController();
    if (ragdoll && !ragdoll->ragdollRigidbodies.empty() && ragdoll->ragdollRigidbodies[0])
        return ragdoll->ragdollRigidbodies[0]->transform()->position();
    return victim->transform()->position();
}

void BreakProp(engine::GameObject* prop, const engine::Vec3& impactFrom) {
    if (!prop) return;
    IBreakable* breakable = prop->GetComponent<IBreakable>();
    // A prop that is already broken returns before the event, so a second shot neither announces
    // nor shows the break again.
    if (breakable && breakable->IsBroken()) return;
    // Taken once, before the event, so that the effect and the sound share one spot even if a
    // listener moves the prop.
    const engine::Vec3 at = prop->transform()->position();
    if (EventBroker* broker = EventBroker::Instance()) broker->EmitDestroyBreakableEvent(prop);
    PrefabStorage* storage = PrefabStorage::Instance();
    if (engine::GameObject* effect = storage ? storage->FXObjectBreak() : nullptr)
        SimplePool::Spawn(effect, at, engine::math::kIdentity);
    if (breakable) {
        breakable->Break(impactFrom);
        return;
    }
    // The clip plays at a point in the world and not on the prop, because a source on the prop
    // would be cut off when the prop is destroyed below.
    if (SoundManager* sound = SoundManager::Instance()) {
        SoundData* data = sound->soundData.get();
        engine::AudioSource* fx = sound->fxSound.get();
        if (data && data->ObjectBroken)
            engine::AudioSource::PlayClipAtPoint(data->ObjectBroken.get(), at, fx ? fx->volume : 1.f);
    }
    engine::Object::Destroy(prop);
}

}  // namespace HitSteps
