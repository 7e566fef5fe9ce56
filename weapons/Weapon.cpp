/*
 * Holds what the weapons share: the factories that build them, the default per-frame and
 * attack-frame behaviour, and the target tests. By default OnUpdate starts an attack through the
 * wielder, and OnAttackFrame passes the attack frame on to the model its skin shows. The target
 * tests walk the level's characters and leave the geometry to the subclass's CanAttack and
 * IsInRange. Wielder, level, rules and camera may each be absent, and the helpers that use them
 * check first.
 */
#include "weapons/Weapon.h"

#include <array>

#include "characters/Character.h"
#include "characters/SkinChanger.h"
#include "core/data/RoleTable.h"
#include "core/hub/ILevel.h"
#include "core/rules/RulesManager.h"
#include "engine/base/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "weapons/CaptureWeapon.h"
#include "weapons/ConeFOVWeapon.h"
#include "weapons/RaycastWeapon.h"
#include "weapons/ThrowWeapon.h"
#include "weapons/WeaponUser.h"
#include "weapons/ZombieRangeWeapon.h"

void Weapon::OnAttackFrame() {
    // Cleared before the skin is looked up, so the flag drops even when there is no skin or model.
    if (character) character->swingLanding = false;
    SkinChanger* skin = character ? character->skinChanger() : nullptr;
    if (WeaponUser* model = skin ? skin->Weapon() : nullptr) model->OnAttackFrame();
}

void Weapon::OnUpdate() {
    // The order matters: the range test is skipped while the wielder cannot attack.
    if (character && !character->CanNotAttack() && HasTargetInRange()) character->Attack();
}

std::unique_ptr<Weapon> Weapon::GetWeapon(Character* character) {
    if (!character) return nullptr;
    // The role table decides, not the role itself. Constructing a weapon can throw, as
    // RaycastWeapon does on role data of the wrong kind.
    switch (RoleTable::Of(character->GetRole()).weapon) {
        case RoleWeapon::None:
            return nullptr;
        case RoleWeapon::Sword:
            return std::make_unique<SwordWeapon>(character);
        case RoleWeapon::Bat:
            return std::make_unique<BatWeapon>(character);
        case RoleWeapon::Raycast:
            return std::make_unique<RaycastWeapon>(character);
        case RoleWeapon::ZombieRange:
            return std::make_unique<ZombieRangeWeapon>(character);
        case RoleWeapon::Throw:
            return std::make_unique<ThrowWeapon>(character);
        case RoleWeapon::Capture:
            return std::make_unique<CaptureWeapon>(character);
        case RoleWeapon::Zombie:
            return std::make_unique<ZombieWeapon>(character);
    }
    return nullptr;
}

// Coarser than the choice by role: bat gives a SwordWeapon and zombieRange a ZombieWeapon, so the
// two overloads are not interchangeable.
std::unique_ptr<Weapon> Weapon::GetWeapon(WeaponType weaponType, Character* character) {
    switch (weaponType) {
        case WeaponType::zombie:
        case WeaponType::zombieRange:
            return std::make_unique<ZombieWeapon>(character);
        case WeaponType::bat:
        case WeaponType::claymore:
        case WeaponType::kiem_dai:
        case WeaponType::katana:
        case WeaponType::laze_sword:
        case WeaponType::kiem_ngulam:
        case WeaponType::kiemran:
            return std::make_unique<SwordWeapon>(character);
        case WeaponType::AK:
            return std::make_unique<RaycastWeapon>(character);
        case WeaponType::None:
            break;
    }
    return nullptr;
}

void Weapon::SpawnKey(const engine::Vec3& /*center*/) {
    engine::Log::Info("Request key");
    ILevel* level = ILevel::Instance();
    // The key pick-up itself comes from the pick-up pool, which has no key kind yet.
    if (level) level->RequestKeySpawn();
}

std::string Weapon::RoleName(Role role) {
    // Indexed by the enum's value, so the order here must follow Role. Value 2 gives "Human"; 25
    // is past the end and gives "25", and a negative value wraps to a huge index and also prints
    // as a number.
    static const std::array<const char*, 25> names = {
        "NextBot", "Blue",  "Human", "Sword",    "M16",    "Bat",   "Gatling", "ShotGun", "Sniper",
        "Pistol",  "Bow",   "Evil",  "Alphabet", "SMG",    "Green", "Bambam",  "Fiddle",  "Jumbo",
        "Opila",   "Fliin", "Vorn",  "Vornbie",  "Vector", "Baby",  "Daddy"};
    const auto index = static_cast<size_t>(role);
    return index < names.size() ? names[index] : std::to_string(static_cast<int>(role));
}

RoleData* Weapon::WielderData() const {
    return character ? character->DataRole() : nullptr;
}

void Weapon::ThrowWrongData(const char* kind) const {
    const std::string role = character ? RoleName(character->GetRole()) : std::string("(no wielder)");
    throw InvalidDataException(role + " should have a " + kind + ". Wrong data is applied?");
}

bool Weapon::IsEnemyTarget(Character* other) const {
    if (!other || other == character || !other->IsAlive() || !other->CanDie) return false;
    ILevel* level = ILevel::Instance();
    RulesManager* rules = level ? level->GetRulesManager() : nullptr;
    // Without a level or rules nobody counts as an ally, so every other living character that can
    // die is an enemy.
    return !(rules && rules->IsAlly(character, other));
}

// Answers with the first match in the level's order, not the nearest. The flags narrow the search
// to NextBots, leave out allies, and scale the target's radius by its size.
AttackType Weapon::ShouldAttackAnyone(bool onlyNextBot, bool testAlly, bool scaled) {
    if (!character || !CanAttack()) return AttackType::SHOULD_NOT_ATTACK;
    ILevel* level = ILevel::Instance();
    if (!level) return AttackType::SHOULD_NOT_ATTACK;
    for (const auto& ref : level->Characters()) {
        Character* other = ref.get();
        if (!other || other == character || !other->IsAlive() || !other->CanDie) continue;
        if (onlyNextBot && other->GetRole() != Role::NextBot) continue;
        if (testAlly && !IsEnemyTarget(other)) continue;
        engine::CharacterController* controller = other->CharacterController();
        // Without a controller the target is tested as a bare point. With one, a radius of 0.5 at
        // ScaleRatio 2 counts as 1 when `scaled` is set.
        float radius = controller ? controller->radius() : 0.f;
        if (scaled) radius *= other->ScaleRatio;
        if (IsInRange(other->transform()->position(), radius)) return AttackType::ATTACK_CHARACTER;
    }
    return AttackType::SHOULD_NOT_ATTACK;
}

// Without a main camera it returns false and leaves both outputs as they were, so the caller must
// check the result before using them.
bool Weapon::PlayerViewAim(engine::Vec3& origin, engine::Vec3& direction) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    origin = camera->transform()->position();
    direction = camera->transform()->forward();
    return true;
}
