#pragma once
// The hit steps every weapon shares, and the damage each kind of weapon deals.
//
// A damaging hit on one victim runs, in order: the damage (one of the *Damage functions
// below, drawn anew for every victim), the player's vibration, the player's immunity window,
// the damage itself with the kill it may cause, the hub's combat event, the blood and, at 0
// health, the ragdoll. Weapons whose blood or ragdoll wait for something (an arrow's flight)
// call the steps one by one; the others call Hit.
//
// L(k) = min(0.25 + (n - 1) × k, 1) scales hits by the displayed level n. A hit on the player
// never does less than 0 damage after armour: armour upgrades have no cap and would otherwise
// turn hits into healing.
#include "engine/base/Math.h"

class BloodController;
class Character;
namespace engine {
class GameObject;
}

namespace HitSteps {

// min(0.25 + (displayed level - 1) × k, 1).
float LevelFactor(float k);
// The player's upgrades: damage added to the player's hits, armour taken from hits on it.
float StatsDamage();
float StatsArmor();

// ---- the damage of one hit on one victim ----
// Gun: U(0.75, 1.25) × base; × accuracy × 0.5 on a human victim; + Stats Damage for the
// player's shots; on the player (d - armour, at least 0) × L(0.0125), × 0.18 more from a
// human shooter.
float GunDamage(Character* shooter, Character* victim, float gunDamage, float accuracy);
// Bat and sword: U(0.8, 1.2) × the data's damage × the attacker's DamageMultiple; + Stats
// Damage for the player's swings; on the player d × L(0.0125) × 0.3 - armour, at least 0.
float MeleeDamage(Character* attacker, Character* victim, float dataDamage);
// A bot's monster weapon: 10 × the victim's DamageMultiple × L(0.0125).
float MonsterBotDamage(Character* victim);
// A projectile's damage, fixed at launch: U(0.8, 1.2) × (data damage × DamageMultiple, +
// Stats Damage when the player launched it).
float ProjectileLaunchDamage(Character* launcher, float dataDamage);
// What a projectile's damage becomes once it reaches the player: d × L(0.01) × 0.33.
float ProjectileDamageOnPlayer(float damage);
// The melee immunity window of a player victim: 1 s for a human role, else 0.5 s.
float MeleeWindow(Character* victim);

// ---- the steps ----
// Step 2: a player victim with vibration on vibrates Lerp(50, 120, d / max health) ms.
void Vibrate(Character* victim, float damage);
// Step 3: a player victim hit less than `window` seconds after its last damage takes nothing.
bool IsImmune(Character* victim, float window);
// Steps 2 to 5: vibration, immunity, the damage (which may kill), the combat event. False
// when the window absorbed the hit.
bool Damage(Character* attacker, Character* victim, float damage, float window);
// Step 6: a blood effect from the pool, placed and turned, then splashed. `size` is set on
// the effect first. Null when the storage holds no blood template (logged once).
BloodController* Blood(const engine::Vec3& position, const engine::Quat& rotation, float size = 1);
// Step 7: the victim's ragdoll on when its health is at most 0. True when it was switched on.
bool RagdollWhenDead(Character* victim);
// Steps 2 to 7 with the blood where it is given. False when the window absorbed the hit.
bool Hit(Character* attacker, Character* victim, float damage, float window,
         const engine::Vec3& bloodPosition, const engine::Quat& bloodRotation);

// The position of a victim's first ragdoll body, or its own position without one.
engine::Vec3 FirstRagdollBodyPosition(Character* victim);

// ---- props ----
// Breaks a prop tagged "Breakable": the hub's destroy-breakable event and the break effect at
// its position; a breakable prop then falls into its pieces with its own sound, away from
// `impactFrom`, and any other is destroyed (at the end of the frame) with the object-broken
// sound. Every weapon that breaks props breaks them here.
void BreakProp(engine::GameObject* prop, const engine::Vec3& impactFrom);

}  // namespace HitSteps
