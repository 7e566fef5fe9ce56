/*
 * Offers a random weapon role to a player who is not a NextBot, and on use changes the role and
 * the weapon model together.
 */
#include "interface/match/WeaponBonusUI.h"

#include "characters/Character.h"
#include "characters/SkinChanger.h"
#include "core/helpers/ListUlti.h"
#include "core/hub/ILevel.h"

void WeaponBonusUI::OnStart() {
    ILevel* level = ILevel::Instance();
    Character* player = level ? level->Player() : nullptr;
    if (player && player->GetRole() == Role::NextBot)
        Hide();
    else
        Show();
}

void WeaponBonusUI::Apply() {
    // Hiding comes first so that the button leaves even when there is no player.
    Hide();
    Character* player = PlayerOrLog();
    if (!player) return;
    // A list that already has entries is kept.
    if (randomRoles.empty()) randomRoles = {Role::Bat, Role::Sword, Role::M16};
    const Role role = ListUlti::GetRandom(randomRoles);
    player->SetRole(role);
    if (SkinChanger* skin = player->skinChanger()) skin->ChangeWeapon(role);
}
