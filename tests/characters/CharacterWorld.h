#pragma once
// A small world for the character tests, built in code on a stepped clock: a game manager
// (not started, so it loads no level) with role data for every role, a level manager (not
// started) with its alliance rule, the hub, and characters made of the parts every template
// has. Floors baked into a navigation mesh where a test needs one. The shared pools are
// emptied before the world goes.
#include <memory>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "characters/Health.h"
#include "characters/RoleData.h"
#include "characters/SkinChanger.h"
#include "core/helpers/CrashSink.h"
#include "core/hub/EventBroker.h"
#include "core/hub/SimplePool.h"
#include "core/match/GameManager.h"
#include "core/match/LevelManager.h"
#include "core/rules/LevelDifficulty.h"
#include "core/rules/RulesManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "tests/support/WorldTest.h"
#include "weapons/CharacterWeaponManager.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponData.h"

namespace chartest {

// A weapon that records its clean-ups and answers whether it may attack as weapons do.
class RecordingWeapon : public Weapon {
  public:
    RecordingWeapon(Character* wielder, std::vector<std::string>* log) : Weapon(wielder), log(log) {}
    bool CanAttack() override { return !character->IsAttacking(); }
    bool HasTargetInRange() override { return false; }
    void Renew() override {}
    void CleanUp() override {
        if (log) log->push_back("CleanUp");
    }
    std::vector<std::string>* log;
};

// Role data of the kind the role's weapon reads: the weapons refuse data of another kind.
inline std::unique_ptr<RoleData> MakeRoleData(Role role) {
    switch (role) {
        case Role::Human:
        case Role::Baby:
            return std::make_unique<EmptyData>();
        case Role::M16:
        case Role::Gatling:
        case Role::ShotGun:
        case Role::Sniper:
        case Role::Pistol:
        case Role::Bow:
        case Role::SMG:
        case Role::Vector:
            return std::make_unique<GunData>();
        case Role::Evil:
        case Role::Fiddle:
        case Role::Fliin:
        case Role::Vornbie:
            return std::make_unique<ZombieRangeData>();
        default:
            return std::make_unique<ConeFOVData>();
    }
}

class CharacterWorld : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        GameManager::Stats = {};
        CrashSink::Set([this](std::string_view m) { crashLines.emplace_back(m); }, nullptr);
        AtTearDown([] {
            CrashSink::Reset();
            GameManager::Stats = {};
        });
        scene = engine::SceneManager::CreateScene("Level");
        engine::SceneManager::SetActiveScene(scene);
        engine::GameObject::Create("EventBroker")->AddComponent<EventBroker>();

        auto* gmObject = engine::GameObject::Create("GameManager");
        gmObject->SetActive(false);
        gm = gmObject->AddComponent<GameManager>();
        gm->setEnabled(false);
        for (int i = 0; i <= static_cast<int>(Role::Daddy); ++i) {
            roleData.push_back(MakeRoleData(static_cast<Role>(i)));
            roleData.back()->maxHP = 100;
            roleData.back()->speed = 4;
            roleData.back()->coolDownInterval = 0.5f;
            gm->roleDatas.push_back(roleData.back().get());
        }
        gmObject->SetActive(true);

        auto* levelObject = engine::GameObject::Create("Level");
        levelObject->SetActive(false);
        level = levelObject->AddComponent<LevelManager>();
        level->setEnabled(false);
        level->rulesController = levelObject->AddComponent<RulesManager>();
        levelObject->SetActive(true);
        gm->currentLevelManager = level;
    }
    void TearDown() override {
        SimplePool::ClearPool();
        WorldTest::TearDown();
    }
    RoleData* Data(Role role) { return roleData[static_cast<size_t>(role)].get(); }

    // A character as the templates make them, given its role and renewed.
    Character* Make(Role role, bool isPlayer, const engine::Vec3& at = engine::Vec3(0.f)) {
        auto* object = engine::GameObject::Create(isPlayer ? "Player" : "Bot");
        object->transform()->setPosition(at);
        object->AddComponent<SkinChanger>();
        object->AddComponent<CharacterWeaponManager>();
        object->AddComponent<Health>();
        auto* character = object->AddComponent<Character>();
        character->audioSource = object->AddComponent<engine::AudioSource>();
        character->audioSource->playOnAwake = false;
        character->isPlayer = isPlayer;
        character->SetRole(role);
        character->Renew(true);
        if (isPlayer) {
            level->player = character;
            level->characters.insert(level->characters.begin(), character);
        } else {
            level->characters.push_back(character);
        }
        return character;
    }

    // A walkable floor slab whose top is at `top`, baked with everything else in the scene.
    void Floor(const engine::Vec3& center, float size, float top = 0) {
        auto* g = engine::GameObject::Create("Floor");
        g->transform()->setPosition(engine::Vec3(center.x, top - 0.1f, center.z));
        auto* source = g->AddComponent<engine::NavMeshSource>();
        source->size = engine::Vec3(size, 0.2f, size);
    }
    void Bake() { ASSERT_TRUE(engine::NavMesh::Bake(*scene)); }

    engine::AudioClip* Clip(const std::string& name) {
        clips.push_back(engine::AudioClip::Silent(name, 0.5f));
        return clips.back().get();
    }

    engine::Scene* scene = nullptr;
    GameManager* gm = nullptr;
    LevelManager* level = nullptr;
    std::vector<std::unique_ptr<RoleData>> roleData;
    std::vector<std::unique_ptr<engine::AudioClip>> clips;
    std::vector<std::string> crashLines;
};

}  // namespace chartest
