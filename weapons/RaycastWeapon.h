#pragma once
// The gun of the gunner roles and of Bow. Each frame in which its wielder may attack it casts
// one ray along the aim; whatever the ray hits first decides the shot: a character, a prop
// tagged "Breakable" or an object tagged "Jumpscare". The magazine empties by one per shot and
// refills one second after a reload starts. The player's camera and crosshair kick on every
// shot but the one that empties the magazine. Each shot shows as the model's arrow (or bullet)
// flown by a tween from the model to the hit point, or out to the full range on a miss; the
// hit's blood, kill and ragdoll wait for the arrow to arrive.
#include <array>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "weapons/Weapon.h"

class BowWeaponUser;
class GunData;

class RaycastWeapon : public Weapon {
  public:
    // Reads the role data at once: role data that is not a GunData throws.
    explicit RaycastWeapon(Character* wielder);
    ~RaycastWeapon() override;

    // The base effect, then the hits on what the latest ray found, or an empty shot.
    void OnAttackFrame() override;
    // The player's reload press, then (when the wielder may attack) the ray and a shot.
    void OnUpdate() override;
    bool CanAttack() override;
    // Within ScaleRatio / 2 of the sensor mesh's origin, or touching the strip ScaleRatio wide
    // and `range` long ahead of it on its ground plane.
    bool IsInRange(const engine::Vec3& position, float size) override;
    bool HasTargetInRange() override;
    void Renew() override;
    // Clears the sensor mesh; for the player also puts the shown model's pose back.
    void CleanUp() override;
    AttackType ShouldAIAttack() override;
    // The sensor pass: one ray of the data's range along the aim.
    virtual void Draw();
    // Flies an arrow to each breakable prop the ray found and breaks it on arrival.
    virtual void DestroyBreakableObjects();

    // CleanUp, then the role data (a GunData or an InvalidDataException naming the role), a
    // full magazine and the base damage × the wielder's DamageMultiple, weakened by the
    // displayed level while the level's player is not a gunner.
    void Init();
    // One shot from the magazine: the attack, one shot less; the last one starts the refill.
    // A fast gun fires again before the attack clip reaches its attack frame (the new attack
    // restarts the clip): the earlier shot lands first, so every shot hits.
    void Fire();
    // After 1 s (on the wielder, so it stops with the wielder's routines) the magazine is
    // MaxBulletCount + floor(bonus × min(MaxBulletCount, 10)). Overlapping reloads each finish.
    void ReloadMagazine(float bonus);
    // The base damage back to the role data's, without multiplier or level reduction.
    void SetOriginalDamageBareme();
    // The damage of one hit on `victim` (drawn anew per call).
    float GetDamage(Character* victim);
    // One hit on a character: the damage now, the arrow, and on its arrival the blood, the
    // hit sound and (at 0 health) the kill and the ragdoll.
    void Execute(Character* victim);
    void KillAllInRange();
    void ShootEmpty();
    void DestroyJumpscares();

    // ---- the sensor's classification steps ----
    void HandleObstructed(engine::GameObject* obstruct, const engine::Vec3& hitPosition);
    bool CheckCharacter(engine::GameObject* obstruct);
    void AddTarget(engine::GameObject* obstruct);
    bool CheckBreakableObject(engine::GameObject* obstruct);
    // The breakable prop a hit object belongs to: the object when it carries the "Breakable"
    // tag, else its nearest tagged ancestor while the object is still on that prop's layer
    // (an intact piece; broken pieces go to the debris layer); null when none.
    static engine::GameObject* BreakableOf(engine::GameObject* obstruct);
    void AddBreakableObject(engine::GameObject* obstruct, const engine::Vec3& hitPosition);
    bool CheckJumpscare(engine::GameObject* obstruct);
    void AddJumpscare(engine::GameObject* obstruct, const engine::Vec3& hitPosition);

    ::GunData* GunData = nullptr;
    static constexpr int RayCount = 8;  // nothing reads it
    // The sensor mesh's vertices: nothing fills them; vertex 4 is the mesh's origin.
    std::array<engine::Vec3, 16> vertices{};
    int CurrentBulletCount = 0;
    int MaxBulletCount = 0;
    // Where the latest ray hit; positive infinity when it hit nothing.
    engine::Vec3 hitPoint{engine::math::kInfinity};
    float gunDamage = 0;

    const std::vector<Character*>& Characters() const { return characters; }
    // Characters this gun has killed; its ray ignores them until the set is cleared.
    std::set<Character*>& TargetedCharacters() { return targetedCharacters; }
    // Props hit by the latest aim, each once, with where the shot met it.
    using HitObjects = std::vector<std::pair<engine::GameObject*, engine::Vec3>>;
    const HitObjects& BreakableObjects() const { return breakableObjects; }
    const HitObjects& Jumpscares() const { return jumpscares; }
    const std::vector<engine::GameObject*>& CheckedGameObjects() const { return checkedGameObjects; }

    // Arrow flight speeds (units per second) and the empty shot's flight time.
    static constexpr float HitArrowSpeed = 100;
    static constexpr float PropArrowSpeed = 200;
    static constexpr float EmptyShotTime = 0.3f;
    // How long an arrow stays stuck in a victim (unscaled seconds).
    static constexpr float StuckArrowTime = 3;
    static constexpr float ReloadTime = 1;

  private:
    // A shot fired whose attack frame has not come yet.
    bool shotPending_ = false;
    // The model the skin shows, as a gun model; null (logged once) when it is not one.
    BowWeaponUser* Model();
    // The ray's origin and direction: the main camera's for the player, else the weapon
    // model's position and the perspective camera's forward.
    bool Aim(engine::Vec3& origin, engine::Vec3& direction) const;
    // An arrow from the pool at the model's muzzle (raised by `raise`), its trail restarted;
    // null without a model or an arrow template.
    engine::GameObject* SpawnArrow(BowWeaponUser* model, float raise, bool withRotation);
    static void PlayMuzzle(BowWeaponUser* model);
    // Flies a fresh arrow to a prop or jump-scare at `point`; `arrive` gets the arrow on
    // arrival, or null at once when no arrow could be made.
    void FlyPropArrow(BowWeaponUser* model, const engine::Vec3& point,
                      std::function<void(engine::GameObject*)> arrive);

    std::vector<Character*> characters;
    std::set<Character*> targetedCharacters;
    // Filled by every aim and cleared before the next: flat lists that keep their storage.
    HitObjects jumpscares;
    HitObjects breakableObjects;
    std::vector<engine::GameObject*> checkedGameObjects;
    // Lives as long as this gun: a reload routine or an arrow's arrival that outlives the gun
    // finds it expired and leaves the gun alone.
    std::shared_ptr<RaycastWeapon*> self;
    bool loggedWrongModel = false;
};
