#pragma once
// A world for the gun: the game's own character templates, role data and weapon models, a
// player-data manager on a scratch folder, the template store, a game manager (kept from
// starting a level), a level manager for the player's role, the main camera at the player's
// eye with its rig, and a control canvas with a reload button.
#include <memory>
#include <string>
#include <vector>

#include "characters/CameraController.h"
#include "characters/Character.h"
#include "characters/Health.h"
#include "characters/PerspectiveCamera.h"
#include "characters/PlayerController.h"
#include "characters/SkinChanger.h"
#include "characters/TouchButton.h"
#include "core/data/PlayerDataManager.h"
#include "core/helpers/EnumUti.h"
#include "core/hub/EventBroker.h"
#include "core/hub/PrefabStorage.h"
#include "core/match/GameManager.h"
#include "core/match/LevelManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "tests/support/WorldTest.h"
#include "weapons/CharacterWeaponManager.h"
#include "weapons/RaycastWeapon.h"
#include "weapons/WeaponData.h"

namespace guntest {

class GunTest : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::Content::SetRoot(BOTCHASE_CONTENT_DIR);
        engine::Layers::Load();
        OpenStore();
        GameManager::Stats = Stats{};
        AtTearDown([] { GameManager::Stats = Stats{}; });
        engine::GameObject::Create("PlayerDataManager")->AddComponent<PlayerDataManager>();
        store = engine::GameObject::Create("PrefabStorage")->AddComponent<PrefabStorage>();
        for (int i = 0; i < 12; ++i) {
            engine::GameObject* hat = engine::GameObject::Create("Hat" + std::to_string(i));
            hat->SetActive(false);
            store->Hats.push_back(hat);
        }
        broker = engine::GameObject::Create("EventBroker")->AddComponent<EventBroker>();

        gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        gm->setEnabled(false);  // no level is loaded: only its tables are read
        engine::Log::SetEnabled(true);
        for (int i = 0; i < 25; ++i) {
            auto* data =
                engine::Assets::Load<RoleData>("Data/Roles/" + Weapon::RoleName(static_cast<Role>(i)));
            ASSERT_NE(data, nullptr) << i;
            gm->roleDatas.push_back(data);
        }

        engine::GameObject* levelObject = engine::GameObject::Create("Level");
        level = levelObject->AddComponent<LevelManager>();
        level->setEnabled(false);  // its match is not started: only the player's role is read
        level->playerRole = Role::Pistol;

        engine::GameObject* rig = engine::GameObject::Create("CameraRig");
        camera = engine::GameObject::Create("MainCamera", rig->transform())->AddComponent<engine::Camera>();
        camera->gameObject()->setTag("MainCamera");
        cameraRig = rig->AddComponent<CameraController>();
        cameraRig->camera = camera;
        gm->mainCamera = cameraRig;

        engine::GameObject* canvas = engine::GameObject::Create("Controls");
        controls = canvas->AddComponent<PlayerController>();
        reloadButton = engine::GameObject::Create("Reload", canvas->transform())->AddComponent<TouchButton>();
        controls->ReloadButton = reloadButton;
        reloadButton->onClick.AddListener([this] { ++reloadClicks; });
    }
    GunData* Data(Role role) {
        return dynamic_cast<GunData*>(gm->roleDatas[static_cast<size_t>(role)].get());
    }

    // A character of the game's own template for the role, standing at `position` and facing
    // along +z turned by `yaw` degrees, holding the role's weapon model, started.
    Character* Spawn(Role role, const engine::Vec3& position, bool isPlayer, float yaw = 0) {
        const char* path =
            EnumUti::IsHuman(role) ? "Resources/Characters/Human" : "Resources/Characters/Blue";
        auto* prefab = engine::Assets::Load<engine::GameObject>(path);
        EXPECT_NE(prefab, nullptr);
        engine::GameObject* g = engine::Instantiate(prefab);
        auto* c = g->GetComponent<Character>();
        c->isPlayer = isPlayer;
        g->transform()->SetPositionAndRotation(position, engine::Quat(glm::radians(engine::Vec3(0, yaw, 0))));
        if (SkinChanger* skin = c->skinChanger()) skin->ChangeWeapon(role);
        c->SetRole(role);
        c->Renew(true);
        Step();
        if (isPlayer) AimPlayer(c);
        engine::Physics::SyncTransforms();
        return c;
    }
    // The main camera looks out of the player's eyes.
    void AimPlayer(Character* c) {
        engine::Transform* eye = c->perspectiveCamera->transform();
        camera->transform()->SetPositionAndRotation(eye->position(), eye->rotation());
    }
    static RaycastWeapon* Gun(Character* c) {
        return dynamic_cast<RaycastWeapon*>(c->CharacterWeaponManager()->Weapon());
    }
    // A box collider of the given size at `center` on `layer`, tagged as asked.
    engine::GameObject* Box(const engine::Vec3& center, const engine::Vec3& size, const std::string& layer,
                            const std::string& tag = "Untagged") {
        engine::GameObject* g = engine::GameObject::Create("Box");
        g->transform()->setPosition(center);
        g->AddComponent<engine::BoxCollider>()->setSize(size);
        g->setLayer(engine::Layers::NameToLayer(layer));
        g->setTag(tag);
        engine::Physics::SyncTransforms();
        return g;
    }
    // The reload button goes down in this frame.
    void PressReload() {
        reloadButton->m_buttonWasHold = false;
        reloadButton->m_buttonIsHold = true;
    }
    PrefabStorage* store = nullptr;
    EventBroker* broker = nullptr;
    GameManager* gm = nullptr;
    LevelManager* level = nullptr;
    engine::Camera* camera = nullptr;
    CameraController* cameraRig = nullptr;
    PlayerController* controls = nullptr;
    TouchButton* reloadButton = nullptr;
    int reloadClicks = 0;
};

}  // namespace guntest
