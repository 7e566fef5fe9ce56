#pragma once
// What the two projectile weapons share: the ranged monsters' bullet (ZombieRangeWeapon) and
// Vornbie's thrown projectile (ThrowWeapon) both read a ZombieRangeData and find targets with
// a probe of up to five parallel rays along the aim. A launch makes a new copy of the shown
// model's arrow template in the level's scene, carrying a BulletCollisionHandler that does the
// explosion. There is no magazine.
#include <array>
#include <map>
#include <set>
#include <vector>

#include "engine/scene/GameObject.h"
#include "weapons/Weapon.h"

class BowWeaponUser;
class BulletCollisionHandler;
class ZombieRangeData;

class ProjectileWeapon : public Weapon {
  public:
    // Reads the role data at once: role data that is not a ZombieRangeData throws.
    explicit ProjectileWeapon(Character* wielder);

    // When the wielder may attack: the probe, and the attack when it found something.
    void OnUpdate() override;
    bool CanAttack() override;
    // The gun's aim area: within ScaleRatio / 2 of the sensor mesh's origin, or touching the
    // strip ScaleRatio wide and `range` long ahead of it on its ground plane.
    bool IsInRange(const engine::Vec3& position, float size) override;
    bool HasTargetInRange() override;
    void Renew() override;
    // Clears the sensor mesh; for the player also puts the shown model back in the hand.
    void CleanUp() override;
    AttackType ShouldAIAttack() override;
    // The probe: up to five rays of the data's range, parallel to the aim (from the aim's
    // origin, half a unit to its right and left, half a unit below and above it); the first
    // that hits anything classifies that object.
    virtual void Draw();

    // CleanUp, then the role data: a ZombieRangeData, or an InvalidDataException naming the
    // role.
    void Init();
    // The attack, nothing more (nothing calls it).
    void Fire();

    // ---- the probe's classification steps ----
    void HandleObstructed(engine::GameObject* obstruct, const engine::Vec3& hitPosition);
    bool CheckCharacter(engine::GameObject* obstruct) const;
    void AddTarget(engine::GameObject* obstruct);
    virtual bool CheckBreakableObject(engine::GameObject* obstruct) const = 0;
    void AddBreakableObject(engine::GameObject* obstruct, const engine::Vec3& hitPosition);

    // Where a bot's probe starts above its own feet (its eye's height is not used).
    virtual float ProbeHeight() const = 0;
    // The probe's origin and direction: the main camera's for the player; for a bot its
    // perspective camera's, at ProbeHeight above its feet. False without either camera.
    bool ProbeAim(engine::Vec3& origin, engine::Vec3& direction) const;

    ZombieRangeData* data = nullptr;
    static constexpr int RayCount = 8;  // nothing reads it
    // The sensor mesh's vertices: nothing fills them; vertex 4 is the mesh's origin.
    std::array<engine::Vec3, 16> vertices{};
    // How far apart the probe's side, lower and upper rays lie from its middle one.
    static constexpr float RaySpacing = 0.5f;
    // How far ahead of the launcher's eye a projectile appears.
    static constexpr float LaunchDistance = 2;

    const std::vector<Character*>& Characters() const { return characters; }
    // Tested by the probe; these weapons never fill it.
    std::set<Character*>& TargetedCharacters() { return targetedCharacters; }
    const std::map<engine::GameObject*, engine::Vec3>& BreakableObjects() const { return breakableObjects; }
    const std::set<engine::GameObject*>& CheckedGameObjects() const { return checkedGameObjects; }

  protected:
    // A character the probe hit that this weapon refuses as a target, beyond the common tests.
    virtual bool RefusesTarget(Character* other) const = 0;
    // The shown model as a projectile model; null (logged once) when it is none.
    BowWeaponUser* Model();
    // A new projectile of the model's arrow template in the level's scene, at the launcher's
    // eye + LaunchDistance × its forward, turned to look at `aim`, with its damage and
    // emitter set and its particles and the model's muzzle playing. Null without a model, an
    // arrow template or an eye.
    BulletCollisionHandler* Launch(const engine::Vec3& aim);

    std::vector<Character*> characters;
    std::set<Character*> targetedCharacters;
    std::map<engine::GameObject*, engine::Vec3> breakableObjects;
    std::set<engine::GameObject*> checkedGameObjects;

  private:
    bool loggedWrongModel = false;
};
