/*
 * Loads the shared templates from content and hands them out, with null meaning that the effect is
 * simply not shown. Callers go through Template or FXObjectBreak, which report a gap by way of
 * WarnMissing, so a missing template costs one log line and not one per effect.
 */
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
        WarnMissing("fxObjectsBreak");
        return nullptr;
    }
    // The list may hold empty slots, so the result can be null even when the list is not.
    engine::GameObject* effect =
        fxObjectsBreak[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(fxObjectsBreak.size())))]
            .get();
    if (!effect) WarnMissing("fxObjectsBreak");
    return effect;
}

engine::GameObject* PrefabStorage::Template(engine::Ref<engine::GameObject> PrefabStorage::*field,
                                            const char* kind) {
    PrefabStorage* storage = Instance();
    if (!storage) {
        // With no storage there is no missingLogged_ to use, so this set, shared by all calls,
        // remembers the kinds already reported.
        static std::set<std::string> logged;
        if (logged.insert(kind).second)
            engine::Log::Warning("PrefabStorage: none in the scene; no ", kind, " effect shows");
        return nullptr;
    }
    engine::GameObject* effect = (storage->*field).get();
    if (!effect) storage->WarnMissing(kind);
    return effect;
}

void PrefabStorage::WarnMissing(const char* kind) const {
    // insert reports true just the first time a text is added. The set is mutable so that const
    // lookups can record what they logged.
    if (missingLogged_.insert(kind).second)
        engine::Log::Warning("PrefabStorage: no ", kind, " template set; that effect does not show");
}
