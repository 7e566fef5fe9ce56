/*
 * Runs the quest off three broker events: a collected key completes it, the end of play may show
 * the baby, and a level load switches it off. The flags active_ and completed_ gate these paths,
 * and nothing counts until Init has set them.
 */
#include "world/SaveBabyQuest.h"

#include "characters/Character.h"
#include "core/data/LevelResult.h"
#include "core/hub/EventBroker.h"
#include "core/hub/IGame.h"
#include "core/hub/ILevel.h"
#include "core/hub/SimplePool.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void SaveBabyQuest::OnDestroy() {
    SideQuest::OnDestroy();
    if (auto* hub = EventBroker::Instance()) {
        hub->OnKeyCollected.RemoveListeners(this);
        hub->OnExitIngameState.RemoveListeners(this);
        hub->OnLoadNewLevel.RemoveListeners(this);
    }
}

void SaveBabyQuest::Init() {
    SideQuest::Init();
    active_ = true;
    completed_ = false;
    baby_ = nullptr;
    if (auto* hub = EventBroker::Instance()) {
        // Init can run again on the same object; without the removal, each run would stack one
        // more listener on the event.
        hub->OnKeyCollected.RemoveListeners(this);
        hub->OnKeyCollected.AddListener(this, [this](engine::GameObject*) { CompleteQuest(); });
        hub->OnExitIngameState.RemoveListeners(this);
        hub->OnExitIngameState.AddListener(this, [this] { OnExitIngameState(); });
        hub->OnLoadNewLevel.RemoveListeners(this);
        hub->OnLoadNewLevel.AddListener(this, [this] {
            active_ = false;
            if (auto* broker = EventBroker::Instance()) broker->OnExitIngameState.RemoveListeners(this);
        });
    }
    if (missionTxt) missionTxt->setText(InitText);
}

void SaveBabyQuest::CompleteQuest() {
    // The key and the skip button both lead here. The first one through sets completed_, so the
    // completion event goes out once per Init.
    if (!active_ || completed_) return;
    completed_ = true;
    SideQuest::CompleteQuest();
    if (missionTxt) missionTxt->setText(DoneText);
    // The success text stays for 1.5 seconds before the elevator hint replaces it.
    ShowTextLater(missionTxt.get(), 1.5f, NextFloorText);
    if (auto* hub = EventBroker::Instance()) hub->EmitSideQuestCompleteEvent();
}

void SaveBabyQuest::OnExitIngameState() {
    IGame* gm = IGame::Instance();
    ILevel* level = gm ? gm->ActiveLevel() : nullptr;
    // Without a win this returns before the listener is removed, so a later exit from play can
    // still show the baby.
    if (!active_ || !level || level->CurrentResult() != LevelResult::Win) return;
    // Removed before the spawn, so that a second exit event cannot add another baby.
    if (auto* hub = EventBroker::Instance()) hub->OnExitIngameState.RemoveListeners(this);
    Character* player = level->Player();
    if (!babyPrefab || !player) {
        engine::Log::Warning("baby quest: no baby template or no player; the saved baby does not show");
        return;
    }
    // The offset ignores the player's facing: a player at (2, 0, 5) puts the baby at (5, 0, 5).
    const engine::Vec3 at = player->transform()->position() + engine::Vec3(BabyOffset, 0, 0);
    const engine::Quat turn = engine::math::Euler(0, BabyYaw, 0);
    engine::GameObject* baby = SimplePool::Spawn(babyPrefab.get(), at, turn);
    if (!baby) return;
    if (engine::Component* manager = level->LevelComponent())
        baby->transform()->SetParent(manager->transform(), true);
    if (auto* animator = baby->GetComponentInChildren<engine::Animator>(true)) animator->SetTrigger("Happy");
    baby_ = baby;
}

void SaveBabyQuest::Reflect(engine::Reflector& r) {
    SideQuest::Reflect(r);
    r.Field("missionTxt", missionTxt);
    r.Field("cardIcon", cardIcon);
    r.Field("babyPrefab", babyPrefab);
}
