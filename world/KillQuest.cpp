/*
 * Runs a timed kill count. Init sets the target and the clock and subscribes to the hub; Update
 * drains the clock and calls TimeOut when it passes zero, while kill events raise the count until
 * CompleteQuest stops the clock and wins the level. A time-out leaves the clock running, which
 * lets Revive give time back and the quest go on. The number of wins is stored in the player
 * preferences and feeds the next clock's length.
 */
#include "world/KillQuest.h"

#include <algorithm>

#include "characters/Character.h"
#include "core/data/LevelResult.h"
#include "core/hub/EventBroker.h"
#include "core/hub/IGame.h"
#include "core/hub/ILevel.h"
#include "core/hub/IScreens.h"
#include "core/sound/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "world/CountdownRules.h"
#include "world/WorldAPI.h"

namespace {

ILevel* Level() {
    IGame* gm = IGame::Instance();
    return gm ? gm->ActiveLevel() : nullptr;
}

IScreens* Screens() {
    IGame* gm = IGame::Instance();
    return gm ? gm->Screens() : nullptr;
}

// Null while there is no game, level or player, so callers test the result.
Character* Player() {
    ILevel* level = Level();
    return level ? level->Player() : nullptr;
}

}  // namespace

// Each event is removed before it is added, so calling Init again does not make one event act
// twice. These subscriptions last until OnDestroy, so the quest still hears a level load or a
// revive while disabled.
void KillQuest::Listen() {
    auto* hub = EventBroker::Instance();
    if (!hub) return;
    // Heard from the first Init on (also on the frame the quest object first shows); the
    // quest is the level's quest until the next level load.
    hub->OnExtendQuestTime.RemoveListeners(this);
    hub->OnExtendQuestTime.AddListener(this, [this] { ExtendCountdownTime(); });
    hub->OnLoadNewLevel.RemoveListeners(this);
    hub->OnLoadNewLevel.AddListener(this, [this] { active_ = false; });
    hub->OnReviveLevel.RemoveListeners(this);
    hub->OnReviveLevel.AddListener(this, [this] { Revive(); });
}

void KillQuest::OnEnable() {
    Character::OnKill.AddListener(
        this, [this](Character* killer, Character* victim) { OnCharacterKill(killer, victim); });
}

void KillQuest::OnDisable() {
    Character::OnKill.RemoveListeners(this);
}

void KillQuest::OnDestroy() {
    SideQuest::OnDestroy();
    Character::OnKill.RemoveListeners(this);
    if (auto* hub = EventBroker::Instance()) {
        hub->OnExtendQuestTime.RemoveListeners(this);
        hub->OnLoadNewLevel.RemoveListeners(this);
        hub->OnReviveLevel.RemoveListeners(this);
    }
}

void KillQuest::SetText(const std::string& text) {
    engine::Log::Debug("kill quest: ", text);
    if (missionTxt) missionTxt->setText(text);
}

void KillQuest::Init() {
    SideQuest::Init();
    active_ = true;
    completed_ = false;
    wasBelowZero_ = false;
    auto* world = engine::FindObjectOfType<Dorvek::WorldAPI::WorldAPI>();
    // The target is the smaller of the spawner count and MaxEnemies: 3 spawners ask for 3 kills, 8
    // ask for 5.
    enemyCount = std::min(world ? world->EnemySpawnerCount : 0, MaxEnemies);
    enemyKilled = 0;
    duration = CountdownRules::KillDuration(engine::PlayerPrefs::GetInt(WinCounterKey, 0));
    SetText(CountdownRules::KillMissionText(enemyCount, duration));
    if (countdownImage) {
        countdownImage->setFillAmount(1);
        countdownImage->color = engine::Color::Green();
    }
    // The clock is filled before Listen, so an extension or revive works on this run's time and
    // not the last one's.
    currentTimeLeft = duration;
    isCountDown = true;
    Listen();
}

void KillQuest::Update() {
    if (!isCountDown) return;
    currentTimeLeft -= engine::Time::deltaTime();
    if (countdownImage) {
        // The fill is the share of time left: 45 s of 180 s shows a quarter. The test avoids
        // dividing by zero when the duration is 0.
        countdownImage->setFillAmount(duration > 0 ? currentTimeLeft / duration : 0);
        countdownImage->color = CountdownRules::ClockColor(currentTimeLeft);
    }
    // isHurry latches, so the line is played on the first frame at or under the limit and not on
    // each frame after it. The two lines are equally likely.
    if (currentTimeLeft <= CountdownRules::HurryTime && !isHurry) {
        isHurry = true;
        if (IScreens* screens = Screens()) {
            screens->SetAdlibColor(engine::Color::Red());
            screens->PlayAdlib(engine::Random::Range(0.f, 1.f) < 0.5f ? "Hurry up!!!" : "Go kill them!!!");
        }
    }
    // TimeOut fires on the frame the clock crosses below zero, not on those that follow; exactly
    // zero is still in time. If an extension or revive lifts the clock to zero or more, the next
    // frame clears the flag and a later crossing counts again.
    const bool below = currentTimeLeft < 0;
    if (below && !wasBelowZero_) TimeOut();
    wasBelowZero_ = below;
}

// Loses the level, kills the player without a killer and plays the sad pose, one of three picked
// at random. isCountDown stays true, because Revive takes it as the sign that the quest is
// unfinished.
void KillQuest::TimeOut() {
    if (IScreens* screens = Screens()) screens->StopAdlib();
    if (ILevel* level = Level()) level->EndGame(LevelResult::Lose);
    Character* player = Player();
    if (player) player->Die(nullptr);
    SetText(TimeUpText);
    engine::tween::DelayedCall(
        0.5f,
        [] {
            if (SoundManager* sound = SoundManager::Instance()) sound->PlayMissionFailSound();
        },
        true);
    if (engine::Animator* animator = player ? player->CharacterAnimator() : nullptr) {
        animator->SetInteger("SadValue", engine::Random::Range(0, 3));
        animator->SetTrigger("Lose");
    }
}

void KillQuest::OnCharacterKill(Character* killer, Character*) {
    // The null test on the killer matters when there is no player either: the two nulls would
    // compare equal and a death without a killer would count.
    if (!active_ || completed_ || !killer || killer != Player()) return;
    ++enemyKilled;
    // With a target of 3, the first two kills show 2 and 1 left and the third completes the quest.
    if (enemyKilled == enemyCount) {
        CompleteQuest();
        return;
    }
    if (enemyKilled < enemyCount)
        SetText(CountdownRules::KillMissionText(enemyCount - enemyKilled, duration));
}

void KillQuest::CompleteQuest() {
    if (!active_ || completed_) return;
    // Set first, so that kills reported during the steps below are ignored by OnCharacterKill.
    completed_ = true;
    SideQuest::CompleteQuest();
    if (auto* hub = EventBroker::Instance()) hub->EmitSideQuestCompleteEvent();
    if (IScreens* screens = Screens()) screens->StopAdlib();
    if (countdownImage) {
        countdownImage->color = engine::Color::Green();
        countdownImage->setFillAmount(1);
    }
    // Init reads this counter for KillDuration, so the win changes the clock from the next Init
    // on, not the current one.
    engine::PlayerPrefs::SetInt(WinCounterKey, engine::PlayerPrefs::GetInt(WinCounterKey, 0) + 1);
    isCountDown = false;
    SetText(std::to_string(enemyCount) + " ENEMIES DEFEATED");
    // The quest can be destroyed within the 1.5 s, so the delayed text goes through a Ref that is
    // tested.
    engine::Ref<KillQuest> self = this;
    engine::tween::DelayedCall(
        1.5f,
        [self] {
            if (KillQuest* quest = self.get()) quest->SetText(NextFloorText);
        },
        false, this);
    if (ILevel* level = Level()) level->EndGame(LevelResult::Win);
}

// Also works after a time-out, as the quest is still active then.
void KillQuest::ExtendCountdownTime() {
    if (active_) currentTimeLeft = CountdownRules::Extended(currentTimeLeft, duration);
}

// Puts the mission text back in place of the time-up line, with the kills made so far still
// counted: 2 of 5 done asks for 3. After completion the clock is stopped and a revive changes
// nothing here.
void KillQuest::Revive() {
    if (!active_ || !isCountDown) return;
    SetText(CountdownRules::KillMissionText(enemyCount - enemyKilled, duration));
    const float before = currentTimeLeft;
    currentTimeLeft = CountdownRules::KillReviveTime(currentTimeLeft, duration);
    engine::Log::Debug("kill quest: revived with ", static_cast<int>(before), " s left; the clock shows ",
                       CountdownRules::ClockText(currentTimeLeft));
    Character* player = Player();
    if (engine::Animator* animator = player ? player->CharacterAnimator() : nullptr)
        animator->SetTrigger("Revive");
}

void KillQuest::Reflect(engine::Reflector& r) {
    SideQuest::Reflect(r);
    r.Field("missionTxt", missionTxt);
    r.Field("countdownImage", countdownImage);
    r.Field("mission", mission);
    r.Field("duration", duration);
}
