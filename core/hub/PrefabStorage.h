#pragma once
// The master scene's registry of shared templates and effects. Its transform is the parent
// of every pooled object. The last one created is the instance.
#include <set>
#include <string>
#include <vector>

#include "core/hub/MapEnvironment.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"

class PrefabStorage : public engine::Component {
  public:
    static PrefabStorage* Instance() { return instance_.get(); }

    // Hat templates by index.
    std::vector<engine::Ref<engine::GameObject>> Hats;
    // The death pose used when a role has none of its own.
    engine::Ref<engine::GameObject> DefaultDiePoser;
    // Sky settings, chosen by displayed level.
    std::vector<MapEnvironment> MapEnvironments;
    // Pet templates by index.
    std::vector<engine::Ref<engine::GameObject>> Pets;
    // Kind and amount of the key pick-up (its definition asset).
    engine::Ref<engine::DataAsset> Key;
    engine::Ref<engine::GameObject> WeaponPicker;
    // The blood splash template.
    engine::Ref<engine::GameObject> BloodController;
    // Slash effect of monster and capture strikes.
    engine::Ref<engine::GameObject> KillerSlash;
    // Effects for a broken object; FXObjectBreak picks one.
    std::vector<engine::Ref<engine::GameObject>> fxObjectsBreak;
    engine::Ref<engine::GameObject> fxExplodeAll;
    engine::Ref<engine::GameObject> fxCoinSplash;
    engine::Ref<engine::GameObject> StealthBox;
    engine::Ref<engine::GameObject> bigBossZombiePrefab;
    // Walkable bridge placed in an opened doorway.
    engine::Ref<engine::GameObject> navMeshBridge;

    void Awake() override;
    void Reflect(engine::Reflector& r) override;

    // A uniformly drawn element of fxObjectsBreak; null when the list is empty (logged once).
    engine::GameObject* FXObjectBreak() const;

    // The effect template held in `field` of the instance, e.g.
    // Template(&PrefabStorage::KillerSlash, "KillerSlash"). Null when there is no storage or
    // the field is empty: the effect does not show, and a warning names the kind once per
    // storage (once per run without one).
    static engine::GameObject* Template(engine::Ref<engine::GameObject> PrefabStorage::*field,
                                        const char* kind);

  private:
    // Warns once per kind of template this storage lacks.
    void WarnMissing(const char* kind) const;

    mutable std::set<std::string> missingLogged_;
    static inline engine::Ref<PrefabStorage> instance_;
};
