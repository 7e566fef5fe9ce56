/*
 * Draws weapon-model indexes without repeats until each has been handed out, then starts a new
 * round. The remaining indexes live in the asset itself, so everything that draws from one role
 * shares the same round.
 */
#include "characters/RoleData.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "weapons/WeaponUser.h"

int RoleData::GetIdWeaponRandom() {
    // A bag larger than the model list was filled for a longer list and could hold indexes past
    // the end.
    if (listIdWeaponRandom.size() > weaponUsers.size()) listIdWeaponRandom.clear();
    if (listIdWeaponRandom.empty()) {
        for (int i = 0; i < static_cast<int>(weaponUsers.size()); ++i)
            listIdWeaponRandom.push_back(i);
    }
    if (listIdWeaponRandom.empty()) {
        engine::Log::Error("RoleData ", path(), " has no weapon models to draw from");
        return -1;
    }
    int at = engine::Random::Range(0, static_cast<int>(listIdWeaponRandom.size()));
    int id = listIdWeaponRandom[static_cast<size_t>(at)];
    // The refill is in index order and the chance lies in the position drawn. With three models
    // the bag starts as 0, 1, 2; drawing position 1 returns 1 and leaves 0, 2.
    listIdWeaponRandom.erase(listIdWeaponRandom.begin() + at);
    return id;
}

void RoleData::Reflect(engine::Reflector& r) {
    DataAsset::Reflect(r);
    r.Field("skill", skill);
    r.Field("weaponUsers", weaponUsers);
    r.Field("diePoser", diePoser);
    r.Field("color", color);
    r.Field("speed", speed);
    r.Field("turningSpeed", turningSpeed);
    r.Field("maxHP", maxHP);
    r.Field("ultiSpeed", ultiSpeed);
    r.Field("hearingRadius", hearingRadius);
    r.Field("coolDownInterval", coolDownInterval);
}
