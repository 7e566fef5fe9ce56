#pragma once
// The character world in play: the in-game action runs every frame (as the game manager runs
// it while a match is on), a preference store of the test's own backs the settings, the shared
// template store holds a blood effect, and characters can be given an animated model with the
// attack-frame event, a weapon model in the hand, a controller and a ragdoll.
#include <memory>
#include <string>

#include "characters/BloodController.h"
#include "characters/RagdollController.h"
#include "characters/SkillAnimTrigger.h"
#include "core/data/PlayerDataManager.h"
#include "core/hub/PrefabStorage.h"
#include "core/match/GameFSM.h"
#include "core/match/IngameAction.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/input/Vibration.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Content.h"
#include "tests/characters/CharacterWorld.h"
#include "weapons/WeaponUser.h"

namespace playtest {

// Runs the in-game action once per frame, in the frame's updates.
class InGameDriver : public engine::Component {
  public:
    GameManager* gm = nullptr;
    void Update() override {
        if (gm && gm->GameStateController && gm->GameStateController->inGameAction)
            gm->GameStateController->inGameAction->OnUpdate();
    }
};

class PlayWorld : public chartest::CharacterWorld {
  protected:
    void SetUp() override {
        CharacterWorld::SetUp();
        engine::Content::SetRoot(BOTCHASE_CONTENT_DIR);
        OpenStore();
        data = engine::GameObject::Create("PlayerDataManager")->AddComponent<PlayerDataManager>();
        storage = engine::GameObject::Create("PrefabStorage")->AddComponent<PrefabStorage>();
        engine::GameObject* blood = engine::GameObject::Create("Blood");
        blood->AddComponent<BloodController>();
        blood->SetActive(false);
        storage->BloodController = blood;
        engine::Vibration::Reset();
        driver = engine::GameObject::Create("Driver")->AddComponent<InGameDriver>();
        driver->gm = gm;
    }
    // A character with an animated first-person model that fires the attack-frame event, a
    // weapon model in the hand, a capsule controller and a ragdoll.
    Character* Fighter(Role role, bool isPlayer, const engine::Vec3& at = engine::Vec3(0.f)) {
        Character* c = Make(role, isPlayer, at);
        engine::GameObject* root = c->gameObject();
        auto* controller = root->AddComponent<engine::CharacterController>();
        controller->setRadius(0.4f);
        controller->setHeight(1.8f);
        controller->setCenter({0, 0.9f, 0});
        c->characterController = controller;
        engine::GameObject* model = engine::GameObject::Create("Model", root->transform());
        auto* animator = model->AddComponent<engine::Animator>();
        animator->setRuntimeAnimatorController(
            engine::Assets::Load<engine::AnimatorController>("Resources/Characters/Animators/FirstPerson"));
        c->aliveAnimator = animator;
        model->AddComponent<SkillAnimTrigger>()->skinCharacter = c->skinChanger();
        c->ragdollController = model->AddComponent<RagdollController>();
        engine::GameObject* hand = engine::GameObject::Create("WeaponModel", model->transform());
        c->skinChanger()->weapon = hand->AddComponent<WeaponUser>();
        return c;
    }

    PlayerDataManager* data = nullptr;
    PrefabStorage* storage = nullptr;
    InGameDriver* driver = nullptr;
};

}  // namespace playtest
