/*
 * Counts babies put into the crib and wins the level when the count reaches the number of enemy
 * spawners. Init resets the state and subscribes to the event hub; from then on each put-baby
 * event moves the count, until the last one leads to CompleteQuest. A level load only clears
 * active_, which turns later events into no-ops.
 */
#include "world/CraddleQuest.h"

#include "core/data/LevelResult.h"
#include "core/hub/EventBroker.h"
#include "core/hub/IGame.h"
#include "core/hub/ILevel.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "world/WorldAPI.h"

namespace {

// Looked up anew on each call, so the target follows the world object; without one it is 0.
int EnemySpawnerCount() {
    auto* world = engine::FindObjectOfType<Dorvek::WorldAPI::WorldAPI>();
    return world ? world->EnemySpawnerCount : 0;
}

}  // namespace

std::string CraddleQuest::MissionText(int babies, int enemies) {
    return "PUT ALL BABIES TO CRIB " + std::to_string(babies) + "/" + std::to_string(enemies);
}

void CraddleQuest::OnDestroy() {
    SideQuest::OnDestroy();
    if (auto* hub = EventBroker::Instance()) {
        hub->OnPutBabyToCrib.RemoveListeners(this);
        hub->OnLoadNewLevel.RemoveListeners(this);
    }
}

void CraddleQuest::Init() {
    SideQuest::Init();
    active_ = true;
    isCompleted = false;
    catchedBabyCount = 0;
    if (missionTxt) missionTxt->setText(MissionText(0, EnemySpawnerCount()));
    engine::Log::Debug("crib quest: ", MissionText(0, EnemySpawnerCount()));
    if (auto* hub = EventBroker::Instance()) {
        // Removing before adding keeps one subscription when Init runs again; two would count each
        // baby twice.
        hub->OnPutBabyToCrib.RemoveListeners(this);
        hub->OnPutBabyToCrib.AddListener(this, [this] { OnPutBabyToCrib(); });
        hub->OnLoadNewLevel.RemoveListeners(this);
        hub->OnLoadNewLevel.AddListener(this, [this] { active_ = false; });
    }
}

void CraddleQuest::OnPutBabyToCrib() {
    if (!active_ || isCompleted) return;
    ++catchedBabyCount;
    const int enemies = EnemySpawnerCount();
    // The last baby goes straight to completion, so the text changes from n-1 of n to the done
    // text.
    if (catchedBabyCount == enemies) {
        CompleteQuest();
        return;
    }
    if (missionTxt) missionTxt->setText(MissionText(catchedBabyCount, enemies));
    engine::Log::Debug("crib quest: ", MissionText(catchedBabyCount, enemies));
}

void CraddleQuest::CompleteQuest() {
    if (!active_ || isCompleted) return;
    SideQuest::CompleteQuest();
    // Set before the event goes out, so a listener that calls back into this quest finds it
    // completed.
    isCompleted = true;
    if (auto* hub = EventBroker::Instance()) hub->EmitSideQuestCompleteEvent();
    if (missionTxt) missionTxt->setText(DoneText);
    engine::Log::Debug("crib quest: ", DoneText);
    engine::tween::DelayedCall(
        WinDelay,
        [] {
            // The level is looked up when the delay ends, not captured now, so a level that has
            // gone by then is not touched.
            IGame* gm = IGame::Instance();
            if (ILevel* level = gm ? gm->ActiveLevel() : nullptr) level->EndGame(LevelResult::Win);
        },
        false, this);
}

void CraddleQuest::Reflect(engine::Reflector& r) {
    SideQuest::Reflect(r);
    r.Field("missionTxt", missionTxt);
}
