/*
 * Runs the quest from three hub events: a collected key, a revive and the load of another level.
 * Init subscribes to them, and the two flags decide whether an event still counts. Completion
 * changes the texts and the icon first and announces itself on the hub last. Whether the player is
 * held is stored nowhere; it is read from the transform tree at the moment of the revive.
 */
#include "world/BabyFindQuest.h"

#include "characters/Character.h"
#include "core/hub/EventBroker.h"
#include "core/hub/IGame.h"
#include "core/hub/ILevel.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

Character* BabyFindQuest::Holder(Character* player) {
    if (!player) return nullptr;
    engine::Transform* parent = player->transform()->parent();
    engine::Transform* grand = parent ? parent->parent() : nullptr;
    return grand ? grand->gameObject()->GetComponent<Character>() : nullptr;
}

void BabyFindQuest::OnDestroy() {
    SideQuest::OnDestroy();
    if (auto* hub = EventBroker::Instance()) {
        hub->OnKeyCollected.RemoveListeners(this);
        hub->OnReviveLevel.RemoveListeners(this);
        hub->OnLoadNewLevel.RemoveListeners(this);
    }
}

void BabyFindQuest::Init() {
    SideQuest::Init();
    active_ = true;
    completed_ = false;
    if (cardIcon) cardIcon->gameObject()->SetActive(false);
    if (auto* hub = EventBroker::Instance()) {
        // Init can run again on the same object, so each event drops this quest's listener before
        // adding it; otherwise one key would call the handler twice.
        hub->OnKeyCollected.RemoveListeners(this);
        hub->OnKeyCollected.AddListener(this, [this](engine::GameObject*) { CompleteQuest(); });
        hub->OnReviveLevel.RemoveListeners(this);
        hub->OnReviveLevel.AddListener(this, [this] { Revive(); });
        hub->OnLoadNewLevel.RemoveListeners(this);
        // A level load only clears the flag; the listeners stay in place until OnDestroy, and the
        // flag makes them do nothing.
        hub->OnLoadNewLevel.AddListener(this, [this] { active_ = false; });
    }
    if (missionTxt) missionTxt->setText(InitText);
}

void BabyFindQuest::CompleteQuest() {
    if (!active_ || completed_) return;
    // Set before the base call and the hub event, so a second key, or a listener that leads back
    // here, stops at the check above.
    completed_ = true;
    SideQuest::CompleteQuest();
    if (missionTxt) missionTxt->setText(DoneText);
    ShowTextLater(missionTxt.get(), 1.5f, NextText);
    if (cardIcon) cardIcon->gameObject()->SetActive(true);
    if (auto* hub = EventBroker::Instance()) hub->EmitSideQuestCompleteEvent();
}

void BabyFindQuest::Revive() {
    if (!active_) return;
    IGame* gm = IGame::Instance();
    ILevel* level = gm ? gm->ActiveLevel() : nullptr;
    Character* player = level ? level->Player() : nullptr;
    if (!player) return;
    if (engine::Animator* animator = player->CharacterAnimator()) animator->SetTrigger("Revive");
    // Only while the player is still held: its holder may move again and lets it go.
    Character* holder = Holder(player);
    if (!holder) return;
    holder->CanMove = true;
    if (engine::Animator* animator = holder->CharacterAnimator()) animator->SetTrigger("Revive");
    // The player becomes a sibling of its holder: from two levels below it, to directly under the
    // holder's own parent.
    player->transform()->SetParent(holder->transform()->parent(), true);
}

void BabyFindQuest::Reflect(engine::Reflector& r) {
    SideQuest::Reflect(r);
    r.Field("missionTxt", missionTxt);
    r.Field("cardIcon", cardIcon);
    r.Field("KeyPrefab", KeyPrefab);
}
