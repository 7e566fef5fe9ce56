/*
 * Looks the player-data manager up afresh on each call and passes the work to it, so a Profile
 * object holds no balance of its own. With no manager, reads give 0 and writes are dropped, after
 * a warning that names the call.
 */
#include "core/data/Profile.h"

#include "core/data/PlayerDataManager.h"
#include "core/helpers/Helper.h"
#include "engine/base/Log.h"

namespace {
PlayerDataManager* Manager(const char* operation) {
    PlayerDataManager* manager = PlayerDataManager::Instance();
    if (!manager) engine::Log::Warning("Profile::", operation, ": no player-data manager");
    return manager;
}
}  // namespace

Profile::Profile() {
    PlayerDataManager* manager = Manager("Profile");
    if (!manager) return;
    if (!manager->GetUnlockSkin(TypeEquipment::SKILL, 0)) manager->SetUnlockSkin(TypeEquipment::SKILL, 0);
    // An id of -1 means nothing is equipped. Any other id is left alone, so making another Profile
    // does not undo the player's choice.
    if (manager->GetIdEquipSkin(TypeEquipment::SKILL) == -1) manager->SetIdEquipSkin(TypeEquipment::SKILL, 0);
}

int Profile::GetGold() const {
    PlayerDataManager* manager = Manager("GetGold");
    return manager ? manager->GetGold() : 0;
}

int Profile::GetKey() const {
    PlayerDataManager* manager = Manager("GetKey");
    return manager ? manager->GetKey() : 0;
}

void Profile::AddGold(int goldBonus, std::string_view) {
    PlayerDataManager* manager = Manager("AddGold");
    if (!manager) return;
    manager->SetGold(Helper::SaturatingAdd(manager->GetGold(), goldBonus));
    // Runs after the new balance is stored, so a callback that reads the gold back sees the
    // changed amount. It is tested first because it may be unset.
    if (manager->actionUITop) manager->actionUITop(TypeItem::Coin);
}

void Profile::AddKey(int amount, std::string_view) {
    PlayerDataManager* manager = Manager("AddKey");
    if (!manager) return;
    manager->SetKey(Helper::SaturatingAdd(manager->GetKey(), amount));
    if (amount == 1 && manager->actionUITop) manager->actionUITop(TypeItem::Key);
}

int Profile::GetNumberPlay() const {
    PlayerDataManager* manager = Manager("GetNumberPlay");
    return manager ? manager->GetNumberPlay() : 0;
}

void Profile::SetNumberPlay(int number) {
    if (PlayerDataManager* manager = Manager("SetNumberPlay")) manager->SetNumberPlay(number);
}
