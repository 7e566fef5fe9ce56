#include "core/hub/PrefabStorage.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"

void PrefabStorage::Awake() {
    instance_ = this;
}

void PrefabStorage::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("Hats", Hats);
    r.Field("DefaultDiePoser", DefaultDiePoser);
    r.Field("MapEnvironments", MapEnvironments);
    r.Field("Pets", Pets);
    r.Field("Key", Key);
    r.Field("WeaponPicker", WeaponPicker);
    r.Field("BloodController", BloodController);
    r.Field("KillerSlash", KillerSlash);
    r.Field("fxObjectsBreak", fxObjectsBreak);
    r.Field("fxExplodeAll", fxExplodeAll);
    r.Field("fxCoinSplash", fxCoinSplash);
    r.Field("StealthBox", StealthBox);
    r.Field("bigBossZombiePrefab", bigBossZombiePrefab);
    r.Field("navMeshBridge", navMeshBridge);
}

engine::GameObject* PrefabStorage::FXObjectBreak() const {
    if (fxObjectsBreak.empty()) {
        engine::Log::Warning("PrefabStorage: no break effects set");
        return nullptr;
    }
    return fxObjectsBreak[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(fxObjectsBreak.size())))];
}
