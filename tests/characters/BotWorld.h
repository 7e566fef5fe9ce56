#pragma once
// Small scenes built in code for the bots' perception, transitions and behaviours, the view
// cone with the cone melee weapons and the capture weapon: characters with a controller, a cone
// filter and role data, in a level manager's list, with walls and doors as boxes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/BotPerception.h"
#include "characters/BotTransitions.h"
#include "characters/Character.h"
#include "characters/CharacterFSM.h"
#include "characters/ChaseBehaviour.h"
#include "characters/GunAttackBehaviour.h"
#include "characters/Health.h"
#include "characters/PatrolBehaviour.h"
#include "core/hub/EventBroker.h"
#include "core/match/GameManager.h"
#include "core/match/LevelManager.h"
#include "core/rules/RulesManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "tests/support/WorldTest.h"
#include "weapons/CaptureWeapon.h"
#include "weapons/CharacterWeaponManager.h"
#include "weapons/ConeFOVWeapon.h"
#include "weapons/RaycastWeapon.h"
#include "weapons/WeaponData.h"

namespace bottest {

// Everybody is everybody's ally except a character and itself.
class AllAllies : public RulesManager {
  public:
    bool IsAlly(const ICharacter* a, const ICharacter* b) const override { return a && b && a != b; }
};

// Takes the first result and keeps it, without the game manager's end of match.
class TestLevel : public LevelManager {
  public:
    void EndGame(LevelResult levelResult) override {
        if (Result == LevelResult::NotDecided) Result = levelResult;
    }
};

class BotWorld : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::Content::SetRoot(BOTCHASE_CONTENT_DIR);
        engine::Layers::Load();
        broker = engine::GameObject::Create("EventBroker")->AddComponent<EventBroker>();
        gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        gm->setEnabled(false);  // no level is loaded: only its tables are read
        for (int i = 0; i < 25; ++i) {
            std::unique_ptr<RoleData> data;
            Role role = static_cast<Role>(i);
            if (role == Role::M16 || role == Role::Pistol)
                data = std::make_unique<GunData>();
            else if (role == Role::Evil || role == Role::Fiddle || role == Role::Fliin)
                data = std::make_unique<ZombieRangeData>();
            else
                data = std::make_unique<ConeFOVData>();
            data->hearingRadius = 10;
            data->speed = 3;
            data->turningSpeed = 180;
            roleData.push_back(std::move(data));
            gm->roleDatas.push_back(roleData.back().get());
        }
        auto* levelObject = engine::GameObject::Create("Level");
        levelObject->SetActive(false);
        level = levelObject->AddComponent<TestLevel>();
        rules = levelObject->AddComponent<RulesManager>();
        level->rulesController = rules;
        levelObject->SetActive(true);
    }

    // A character on the Player layer, tagged "Player", facing +z, with a controller of
    // radius 0.5 and a cone filter 1 m up.
    Character* Make(const std::string& name, Role role, const engine::Vec3& at, bool player = false) {
        auto* g = engine::GameObject::Create(name);
        g->setTag("Player");
        g->setLayer(6);
        auto* controller = g->AddComponent<engine::CharacterController>();
        controller->setRadius(0.5f);
        controller->setHeight(2);
        controller->setCenter(engine::Vec3(0, 1, 0));
        g->AddComponent<Health>();
        g->AddComponent<CharacterWeaponManager>();
        auto* c = g->AddComponent<Character>();
        auto* cone = engine::GameObject::Create(name + "Cone", g->transform());
        cone->transform()->setLocalPosition(engine::Vec3(0, 1, 0));
        c->fovMeshFilter = cone->AddComponent<engine::MeshFilter>();
        c->fovBlockLayer = engine::Layers::GetMask({"Player", "Wall", "Door", "Default"});
        g->transform()->setPosition(at);
        c->isPlayer = player;
        if (player) level->player = c;
        c->SetRole(role);
        c->CanMove = true;
        level->characters.emplace_back(c);
        return c;
    }
    engine::GameObject* Box(const std::string& layer, const engine::Vec3& at, const engine::Vec3& size) {
        auto* g = engine::GameObject::Create(layer);
        g->setLayer(engine::Layers::NameToLayer(layer));
        g->AddComponent<engine::BoxCollider>()->setSize(size);
        g->transform()->setPosition(at);
        return g;
    }
    template <class T>
    T* State(Character* c, size_t index) {
        return dynamic_cast<T*>(c->CharacterFSM()->MoveBehaviours()[index].get());
    }
    template <class T>
    T* FirstTransition(Character* c, size_t state) {
        return dynamic_cast<T*>(c->CharacterFSM()->MoveBehaviours()[state]->Transitions()[0].get());
    }
    // Steps until the frame counter sits on a transition's phase.
    void StepToPhase(int phase, int every) {
        while (engine::Time::frameCount() % every != phase)
            Step();
    }
    template <class W>
    W* WeaponOf(Character* c) {
        return dynamic_cast<W*>(c->CharacterWeaponManager()->Weapon());
    }

    EventBroker* broker = nullptr;
    GameManager* gm = nullptr;
    LevelManager* level = nullptr;
    RulesManager* rules = nullptr;
    std::vector<std::unique_ptr<RoleData>> roleData;
};

}  // namespace bottest
