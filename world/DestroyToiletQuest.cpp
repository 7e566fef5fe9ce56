#include "world/DestroyToiletQuest.h"

#include "characters/Character.h"
#include "core/data/LevelResult.h"
#include "core/data/PlayerDataManager.h"
#include "core/hub/EventBroker.h"
#include "core/hub/IGame.h"
#include "core/hub/ILevel.h"
#include "core/hub/PrefabStorage.h"
#include "core/hub/SimplePool.h"
#include "engine/base/Log.h"
#include "engine/input/Vibration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "world/CountdownRules.h"
#include "world/QuestTarget.h"

namespace {

ILevel* Level() {
    IGame* gm = IGame::Instance();
    return gm ? gm->ActiveLevel() : nullptr;
}

}  // namespace

void DestroyToiletQuest::OnEnable() {
    Character::OnDie.AddListener(this, [this](Character*, Character*) { OnCharacterDie(); });
}

void DestroyToiletQuest::OnDisable() {
    Character::OnDie.RemoveListeners(this);
}

void DestroyToiletQuest::OnDestroy() {
    SideQuest::OnDestroy();
    Character::OnDie.RemoveListeners(this);
    if (auto* hub = EventBroker::Instance()) {
        hub->OnDestroyBreakable.RemoveListeners(this);
        hub->OnLoadNewLevel.RemoveListeners(this);
    }
}

void DestroyToiletQuest::Init() {
    SideQuest::Init();
    active_ = true;
    goalMet_ = false;
    completed_ = false;
    isKillAllMode = false;
    if (missionCharacter) missionCharacter->setText(InitText);
    startTime = engine::Time::realtimeSinceStartupAsDouble();
    if (auto* hub = EventBroker::Instance()) {
        hub->OnDestroyBreakable.RemoveListeners(this);
        hub->OnDestroyBreakable.AddListener(
            this, [this](engine::GameObject* broken) { OnBreakableDestroyed(broken); });
        hub->OnLoadNewLevel.RemoveListeners(this);
        hub->OnLoadNewLevel.AddListener(this, [this] { active_ = false; });
    }
}

void DestroyToiletQuest::OnBreakableDestroyed(engine::GameObject* broken) {
    if (!active_ || goalMet_ || completed_ || !QuestTarget::Marks(broken, QuestName)) return;
    goalMet_ = true;
    PlayerDataManager* data = PlayerDataManager::Instance();
    if (data && data->GetVibrateSetting()) engine::Vibration::Vibrate(125);
    PrefabStorage* storage = PrefabStorage::Instance();
    engine::GameObject* coins = storage ? storage->fxCoinSplash.get() : nullptr;
    ILevel* level = Level();
    Character* player = level ? level->Player() : nullptr;
    static bool loggedNoFx = false;
    if (!coins && !loggedNoFx) {
        loggedNoFx = true;
        engine::Log::Warning("safe quest: no coin effect in the shared objects; the safe shows none");
    }
    if (coins && player) {
        engine::Transform* t = player->transform();
        SimplePool::Spawn(coins, t->position() + t->forward() * 2.f + engine::Vec3(0, 2.5f, 0),
                          engine::math::kIdentity);
    }
    if (missionCharacter) missionCharacter->setText(LootedText);
    const auto elapsed = static_cast<float>(engine::Time::realtimeSinceStartupAsDouble() - startTime);
    if (CountdownRules::IsKillAllMode(elapsed, CountdownRules::EnemyLeft())) {
        isKillAllMode = true;
        ShowTextLater(1, KillAllText);
        return;
    }
    CompleteQuest();
    ShowTextLater(1.5f, NextFloorText);
}

void DestroyToiletQuest::ShowTextLater(float seconds, const char* text) {
    engine::Ref<DestroyToiletQuest> self = this;
    engine::tween::DelayedCall(
        seconds,
        [self, text] {
            DestroyToiletQuest* quest = self.get();
            if (quest && quest->missionCharacter) quest->missionCharacter->setText(text);
        },
        false, this);
}

void DestroyToiletQuest::OnCharacterDie() {
    if (active_ && isKillAllMode && !completed_ && !CountdownRules::EnemyLeft()) CompleteQuest();
}

void DestroyToiletQuest::CompleteQuest() {
    if (!active_ || completed_) return;
    completed_ = true;
    SideQuest::CompleteQuest();
    if (ILevel* level = Level()) level->EndGame(LevelResult::Win);
    if (auto* hub = EventBroker::Instance()) hub->EmitSideQuestCompleteEvent();
}

void DestroyToiletQuest::Reflect(engine::Reflector& r) {
    SideQuest::Reflect(r);
    r.Field("missionCharacter", missionCharacter);
}
