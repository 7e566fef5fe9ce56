/*
 * Runs the shared ending of quests that are won by reaching a goal. Init opens the quest and
 * starts its clock; GoalMet then either completes it or switches to kill-all mode, where each
 * death is checked until no enemy is left. Both ways end in CompleteQuest, which active_ and
 * completed_ keep to one run per Init.
 */
#include "world/KillAllQuest.h"

#include "characters/Character.h"
#include "core/data/LevelResult.h"
#include "core/hub/EventBroker.h"
#include "core/hub/IGame.h"
#include "core/hub/ILevel.h"
#include "engine/time/Time.h"
#include "world/CountdownRules.h"

void KillAllQuest::OnEnable() {
    Character::OnDie.AddListener(this, [this](Character*, Character*) { OnCharacterDie(); });
}

void KillAllQuest::OnDisable() {
    Character::OnDie.RemoveListeners(this);
}

void KillAllQuest::OnDestroy() {
    SideQuest::OnDestroy();
    Character::OnDie.RemoveListeners(this);
    if (auto* hub = EventBroker::Instance()) hub->OnLoadNewLevel.RemoveListeners(this);
}

void KillAllQuest::Init() {
    SideQuest::Init();
    active_ = true;
    completed_ = false;
    isKillAllMode = false;
    startTime = engine::Time::realtimeSinceStartupAsDouble();
    if (auto* hub = EventBroker::Instance()) {
        // Removing first keeps a single subscription when Init runs again on the same object.
        hub->OnLoadNewLevel.RemoveListeners(this);
        hub->OnLoadNewLevel.AddListener(this, [this] { active_ = false; });
    }
}

void KillAllQuest::GoalMet(engine::ui::Text* text, float killAllDelay) {
    // The subtraction is done in double and only the small difference becomes a float, which keeps
    // precision after a long session.
    const auto elapsed = static_cast<float>(engine::Time::realtimeSinceStartupAsDouble() - startTime);
    if (CountdownRules::IsKillAllMode(elapsed, CountdownRules::EnemyLeft())) {
        isKillAllMode = true;
        ShowTextLater(text, killAllDelay, KillAllText);
        return;
    }
    CompleteQuest();
    ShowTextLater(text, 1.5f, NextFloorText);
}

void KillAllQuest::OnCharacterDie() {
    // Deaths count only in kill-all mode; clearing the level before the goal is met does not
    // complete the quest.
    if (active_ && isKillAllMode && !completed_ && !CountdownRules::EnemyLeft()) CompleteQuest();
}

void KillAllQuest::CompleteQuest() {
    if (!active_ || completed_) return;
    // Set before the calls below, so a death or event they cause cannot enter completion a second
    // time.
    completed_ = true;
    SideQuest::CompleteQuest();
    OnCompleted();
    IGame* gm = IGame::Instance();
    if (ILevel* level = gm ? gm->ActiveLevel() : nullptr) level->EndGame(LevelResult::Win);
    if (auto* hub = EventBroker::Instance()) hub->EmitSideQuestCompleteEvent();
}
