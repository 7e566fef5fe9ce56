/*
 * Each override hands the inherited role data fields to the reflector first and then its own under
 * fixed names, so a member left out here is not reflected; EmptyData adds no fields and needs no
 * override.
 */
#include "weapons/WeaponData.h"

void GunData::Reflect(engine::Reflector& r) {
    RoleData::Reflect(r);
    r.Field("range", range);
    r.Field("magazine", magazine);
    r.Field("loadBulletSpeed", loadBulletSpeed);
    r.Field("damage", damage);
    r.Field("accuracy", accuracy);
    r.Field("fireWithScope", fireWithScope);
}

void ConeFOVData::Reflect(engine::Reflector& r) {
    RoleData::Reflect(r);
    r.Field("fov", fov);
    r.Field("viewDistance", viewDistance);
    r.Field("rayCount", rayCount);
    r.Field("attackRangeScale", attackRangeScale);
    r.Field("damage", damage);
}

void ZombieRangeData::Reflect(engine::Reflector& r) {
    RoleData::Reflect(r);
    r.Field("range", range);
    r.Field("loadBulletSpeed", loadBulletSpeed);
    r.Field("damage", damage);
}
