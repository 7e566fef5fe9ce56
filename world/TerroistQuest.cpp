/*
 * Counts the player's kills and wins the level when the count reaches the number of enemy
 * spawners. OnEnable subscribes to the shared Character::OnKill, but a kill counts only after Init
 * has set active_, and the next level load clears it again. OnCharacterKill filters and counts,
 * then hands over to CompleteQuest, which sets the final texts and ends the level.
 */
#include "world/TerroistQuest.h"

#include "characters/Character.h"
#include "core/data/LevelResult.h"
#include "core/hub/EventBroker.h"
#include "core/hub/IGame.h"
#include "core/hub/ILevel.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "world/WorldAPI.h"

namespace {

ILevel* Level() {
    IGame* gm = IGame::Instance();
    return gm ? gm->ActiveLevel() : nullptr;
}

}  // namespace

std::string TerroistQuest::MissionText(int killed, int enemies) {
    return "KILL ALL TERRORISTS IN THE OFFICE " + std::to_string(killed) + "/" + std::to_string(enemies);
}

// Looks the world object up on every call, so the target is the scene's current value; without a
// world object it is 0.
int TerroistQuest::EnemySpawnerCount() const {
    auto* world = engine::FindObjectOfType<Dorvek::WorldAPI::WorldAPI>();
    return world ? world->EnemySpawnerCount : 0;
}

void TerroistQuest::OnEnable() {
    Character::OnKill.AddListener(this, [this](Character* killer, Character*) { OnCharacterKill(killer); });
}

void TerroistQuest::OnDisable() {
    Character::OnKill.RemoveListeners(this);
}

void TerroistQuest::OnDestroy() {
    SideQuest::OnDestroy();
    Character::OnKill.RemoveListeners(this);
    if (auto* hub = EventBroker::Instance()) hub->OnLoadNewLevel.RemoveListeners(this);
}

void TerroistQuest::Init() {
    SideQuest::Init();
    active_ = true;
    isCompleted = false;
    killedEnemyCount = 0;
    if (missionTxt) missionTxt->setText(MissionText(0, EnemySpawnerCount()));
    if (auto* hub = EventBroker::Instance()) {
        // Removing first leaves one listener however often Init runs.
        hub->OnLoadNewLevel.RemoveListeners(this);
        hub->OnLoadNewLevel.AddListener(this, [this] { active_ = false; });
    }
}

void TerroistQuest::OnCharacterKill(Character* killer) {
    if (!active_ || isCompleted || !killer) return;
    ILevel* level = Level();
    if (!level || killer != level->Player()) return;
    ++killedEnemyCount;
    const int enemies = EnemySpawnerCount();
    // With 3 spawners, the first two kills show 1/3 and 2/3, and the third goes to CompleteQuest,
    // which replaces the text.
    if (killedEnemyCount == enemies) {
        CompleteQuest();
        return;
    }
    if (missionTxt) missionTxt->setText(MissionText(killedEnemyCount, enemies));
}

void TerroistQuest::CompleteQuest() {
    if (!active_ || isCompleted) return;
    SideQuest::CompleteQuest();
    // Set before the event and EndGame, so a kill or a second call arriving from either is turned
    // away by the guards.
    isCompleted = true;
    if (auto* hub = EventBroker::Instance()) hub->EmitSideQuestCompleteEvent();
    if (missionTxt) missionTxt->setText(DoneText);
    // The text changes 1.5 s later, when the quest or its text may be gone, so the callback holds
    // a Ref and checks both.
    engine::Ref<TerroistQuest> self = this;
    engine::tween::DelayedCall(
        1.5f,
        [self] {
            TerroistQuest* quest = self.get();
            if (quest && quest->missionTxt) quest->missionTxt->setText(NextFloorText);
        },
        false, this);
    if (ILevel* level = Level()) level->EndGame(LevelResult::Win);
}

void TerroistQuest::Reflect(engine::Reflector& r) {
    SideQuest::Reflect(r);
    r.Field("missionTxt", missionTxt);
}
