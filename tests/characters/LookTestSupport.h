#pragma once
// A world with a preference store of its own, a player-data manager, a shared template store
// with hats, and a game manager (kept from starting a level) holding role data made in code.
#include <memory>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "characters/SkinChanger.h"
#include "core/data/DataTextureSkin.h"
#include "core/data/PlayerDataManager.h"
#include "core/hub/PrefabStorage.h"
#include "core/match/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/WorldTest.h"
#include "weapons/WeaponData.h"
#include "weapons/WeaponUser.h"

namespace looktest {

class LookTest : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::Content::SetRoot(BOTCHASE_CONTENT_DIR);
        OpenStore();
        data = engine::GameObject::Create("PlayerDataManager")->AddComponent<PlayerDataManager>();

        store = engine::GameObject::Create("PrefabStorage")->AddComponent<PrefabStorage>();
        for (int i = 0; i < 3; ++i)
            store->Hats.push_back(Piece("Hat" + std::to_string(i)));

        gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        gm->setEnabled(false);          // no level is loaded: only its tables are read
        engine::Log::SetEnabled(true);  // the manager switches logging off for play
        skins = std::make_unique<DataTextureSkin>();
        skins->skinTextures = {{"Pictures/Skins/0"}, {"Pictures/Skins/1"}, {"Pictures/Skins/0"}};
        skins->terroistTexture = "Pictures/Skins/1";
        gm->dataTextureSkin = skins.get();
        for (int i = 0; i < 25; ++i) {
            roleData.push_back(std::make_unique<EmptyData>());
            gm->roleDatas.push_back(roleData.back().get());
        }
    }
    // A template-like object kept switched off, as the stores hold them.
    engine::GameObject* Piece(const std::string& name) {
        engine::GameObject* g = engine::GameObject::Create(name);
        g->AddComponent<engine::MeshRenderer>();
        g->SetActive(false);
        return g;
    }
    WeaponUser* Model(const std::string& name, WeaponType type) {
        engine::GameObject* g = engine::GameObject::Create(name);
        auto* w = g->AddComponent<WeaponUser>();
        w->weaponType = type;
        return w;
    }
    RoleData* Data(Role role) { return roleData[static_cast<size_t>(role)].get(); }

    // A figure with three body pieces (hair, torso, head), a hat anchor with a built-in hat, a
    // hand and an animated model.
    Character* Figure(Role role, bool isPlayer) {
        engine::GameObject* root = engine::GameObject::Create("Figure");
        auto* look = root->AddComponent<SkinChanger>();
        auto* c = root->AddComponent<Character>();
        c->role = role;
        c->isPlayer = isPlayer;
        look->character = c;
        engine::GameObject* model = engine::GameObject::Create("Model", root->transform());
        animator = model->AddComponent<engine::Animator>();
        animator->setRuntimeAnimatorController(
            engine::Assets::Load<engine::AnimatorController>("Resources/Characters/Animators/ThirdPerson"));
        for (const char* n : {"Hair", "Torso", "Head"}) {
            engine::GameObject* part = engine::GameObject::Create(n, model->transform());
            look->bodyRenderers.push_back(part->AddComponent<engine::MeshRenderer>());
        }
        anchor = engine::GameObject::Create("HatAnchor", model->transform())->transform();
        look->hatParentPosition = anchor;
        builtInHat = engine::GameObject::Create("BuiltInHat", anchor);
        look->defaultHat = builtInHat;
        hand = engine::GameObject::Create("Hand", model->transform())->transform();
        look->roleWeaponParent = {hand};
        look->minCutOutHeight = -100;
        look->maxCutOutHeight = 3;
        return c;
    }

    PlayerDataManager* data = nullptr;
    PrefabStorage* store = nullptr;
    GameManager* gm = nullptr;
    std::unique_ptr<DataTextureSkin> skins;
    std::vector<std::unique_ptr<RoleData>> roleData;
    engine::Animator* animator = nullptr;
    engine::Transform* anchor = nullptr;
    engine::Transform* hand = nullptr;
    engine::GameObject* builtInHat = nullptr;
};

}  // namespace looktest
