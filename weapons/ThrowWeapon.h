#pragma once
// Vornbie's weapon: on the attack frame a projectile is thrown on an arc at the first human
// the probe found, or else at the breakable prop it found. The throw itself never explodes:
// only a contact does, so a projectile that lands on nothing lies where its arc ended.
#include "engine/time/Routine.h"
#include "weapons/ProjectileWeapon.h"

class ThrowWeapon : public ProjectileWeapon {
  public:
    using ProjectileWeapon::ProjectileWeapon;

    // The base effect, then the throw.
    void OnAttackFrame() override;
    // Throws at the first character of the probe that still exists, is human and can die;
    // without one at the position of the breakable prop the probe found.
    void KillDetectedCharactersAndBreakble();
    // A projectile from the eye on the arc to `victimPos`.
    void Execute(const engine::Vec3& victimPos);
    // A prop tagged "Breakable".
    bool CheckBreakableObject(engine::GameObject* obstruct) const override;
    float ProbeHeight() const override { return ThrowerProbeHeight; }

    // The arc's point `t` seconds into a flight of `duration` from `start` to `target`: the
    // straight line's point at clamp01(t / duration), raised by sin(t π / duration) × ArcHeight.
    static engine::Vec3 ArcPosition(const engine::Vec3& start, const engine::Vec3& target, float t,
                                    float duration);
    // The flight: each frame the arc's point and a spin towards a random turn; once it has
    // landed the routine waits 0.2 s and ends.
    static engine::Routine ThrowedTweenCoroutine(engine::Ref<engine::GameObject> bullet, engine::Vec3 target,
                                                 float duration);

    static constexpr float ThrowerProbeHeight = 3;
    static constexpr float FlightTime = 0.75f;
    static constexpr float ArcHeight = 2;

  protected:
    // Only human characters are targets; alliances do not count.
    bool RefusesTarget(Character* other) const override;
};
