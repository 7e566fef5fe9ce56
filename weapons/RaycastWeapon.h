#pragma once
// The gun of the gunner roles and of Bow: one ray along the aim decides each shot; a
// magazine empties by one per shot.
// For now the role data, the magazine, the base damage and the set of characters it killed;
// its ray finds nothing, so it never fires. The gun feature fills in the shot.
#include <map>
#include <set>
#include <vector>

#include "weapons/Weapon.h"

class GunData;
namespace engine {
class GameObject;
}

class RaycastWeapon : public Weapon {
  public:
    // Reads the role data at once: role data that is not a GunData throws.
    explicit RaycastWeapon(Character* wielder);

    bool CanAttack() override;
    bool IsInRange(const engine::Vec3& position, float size) override;
    bool HasTargetInRange() override;
    void Renew() override;
    void CleanUp() override;
    AttackType ShouldAIAttack() override;
    // The sensor pass: empties the latest results (nothing is found yet).
    virtual void Draw();
    virtual void DestroyBreakableObjects();

    // CleanUp, then the role data (a GunData or an InvalidDataException naming the role), a
    // full magazine and the base damage × the wielder's DamageMultiple.
    void Init();
    // The base damage back to the role data's, without multiplier or level reduction.
    void SetOriginalDamageBareme();

    ::GunData* GunData = nullptr;
    static constexpr int RayCount = 8;
    int CurrentBulletCount = 0;
    int MaxBulletCount = 0;
    engine::Vec3 hitPoint{0};
    float gunDamage = 0;

    const std::vector<Character*>& Characters() const { return characters; }
    // Characters this gun has killed; its ray ignores them until the set is cleared.
    std::set<Character*>& TargetedCharacters() { return targetedCharacters; }
    const std::map<engine::GameObject*, engine::Vec3>& BreakableObjects() const { return breakableObjects; }
    const std::map<engine::GameObject*, engine::Vec3>& Jumpscares() const { return jumpscares; }

  private:
    std::vector<Character*> characters;
    std::set<Character*> targetedCharacters;
    std::map<engine::GameObject*, engine::Vec3> jumpscares;
    std::map<engine::GameObject*, engine::Vec3> breakableObjects;
    std::set<engine::GameObject*> checkedGameObjects;
};
