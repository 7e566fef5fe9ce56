#include "interface/match/HudReadings.h"

#include "characters/Character.h"
#include "characters/Health.h"
#include "core/helpers/EnumUti.h"
#include "core/hub/IGame.h"
#include "weapons/CharacterWeaponManager.h"
#include "weapons/RaycastWeapon.h"
#include "weapons/WeaponData.h"

namespace hudreadings {

namespace {
constexpr float kDefaultMaxHealth = 100;

const RoleData* DataOf(const Character* player) {
    IGame* gm = IGame::Instance();
    if (!gm || !player) return nullptr;
    size_t index = static_cast<size_t>(player->GetRole());
    return index < gm->RoleDatas().size() ? gm->RoleDatas()[index].get() : nullptr;
}
}  // namespace

HudHealth PlayerHealth(const Character* player) {
    // The player's own health; a character without one reads as unhurt at its role's maximum.
    if (player) {
        if (::Health* health = const_cast<Character*>(player)->Health())
            return {health->CurrentHealth(), health->MaxHealth};
    }
    const RoleData* data = DataOf(player);
    float max = data && data->MaxHP() > 0 ? data->MaxHP() : kDefaultMaxHealth;
    return {max, max};
}

std::optional<HudMagazine> PlayerMagazine(const Character* player) {
    if (!player || !EnumUti::IsGunner(player->GetRole())) return std::nullopt;
    // The gun the player holds; before one is installed, a full magazine of the role's data.
    if (::CharacterWeaponManager* weapons = player->CharacterWeaponManager()) {
        if (const auto* held = dynamic_cast<const RaycastWeapon*>(weapons->Weapon()))
            return HudMagazine{held->CurrentBulletCount, held->MaxBulletCount};
    }
    const auto* gun = dynamic_cast<const GunData*>(DataOf(player));
    int capacity = gun ? gun->Magazine() : GunData().Magazine();
    return HudMagazine{capacity, capacity};
}

}  // namespace hudreadings
