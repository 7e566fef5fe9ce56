#include "world/FindQuest.h"

#include "characters/Character.h"
#include "core/data/DataLevel.h"
#include "core/data/LevelResult.h"
#include "core/hub/EventBroker.h"
#include "core/hub/IGame.h"
#include "core/hub/ILevel.h"
#include "engine/base/Log.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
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

}  // namespace

void FindQuest::OnEnable() {
    Character::OnDie.AddListener(this, [this](Character*, Character*) { OnCharacterDie(); });
}

void FindQuest::OnDisable() {
    Character::OnDie.RemoveListeners(this);
}

void FindQuest::OnDestroy() {
    SideQuest::OnDestroy();
    Character::OnDie.RemoveListeners(this);
    if (auto* hub = EventBroker::Instance()) {
        hub->OnKeyCollected.RemoveListeners(this);
        hub->OnLoadNewLevel.RemoveListeners(this);
    }
}

void FindQuest::Init() {
    SideQuest::Init();
    active_ = true;
    goalMet_ = false;
    completed_ = false;
    isKillAllMode = false;
    laidKey_ = nullptr;
    if (cardIcon) cardIcon->gameObject()->SetActive(false);
    IGame* gm = IGame::Instance();
    ILevel* level = Level();
    if (gm && level && gm->CurrentDataLevel().displayLevel > 4) {
        if (!KeyPrefab) {
            engine::Log::Warning("card quest: no card template; the level must provide a card");
        } else {
            auto* world = engine::FindObjectOfType<Dorvek::WorldAPI::WorldAPI>();
            engine::Component* manager = level->LevelComponent();
            const engine::Vec3 at = world ? world->GetRandomObjectSpawnPoint() : engine::Vec3(0);
            laidKey_ = engine::Instantiate(KeyPrefab.get(), at, engine::math::kIdentity,
                                           manager ? manager->transform() : nullptr);
        }
    }
    if (auto* hub = EventBroker::Instance()) {
        hub->OnKeyCollected.RemoveListeners(this);
        hub->OnKeyCollected.AddListener(this, [this](engine::GameObject*) { OnKeyCollected(); });
        hub->OnLoadNewLevel.RemoveListeners(this);
        hub->OnLoadNewLevel.AddListener(this, [this] { active_ = false; });
    }
    if (missionTxt) missionTxt->setText(InitText);
    startTime = engine::Time::realtimeSinceStartupAsDouble();
}

void FindQuest::OnKeyCollected() {
    if (!active_ || goalMet_ || completed_) return;
    goalMet_ = true;
    if (cardIcon) cardIcon->gameObject()->SetActive(true);
    if (auto* hub = EventBroker::Instance()) hub->EmitShowEnemy();
    if (missionTxt) missionTxt->setText(CollectedText);
    const auto elapsed = static_cast<float>(engine::Time::realtimeSinceStartupAsDouble() - startTime);
    if (CountdownRules::IsKillAllMode(elapsed, CountdownRules::EnemyLeft())) {
        isKillAllMode = true;
        ShowTextLater(1.5f, KillAllText);
        return;
    }
    CompleteQuest();
    ShowTextLater(1.5f, NextFloorText);
}

void FindQuest::ShowTextLater(float seconds, const char* text) {
    engine::Ref<FindQuest> self = this;
    engine::tween::DelayedCall(
        seconds,
        [self, text] {
            FindQuest* quest = self.get();
            if (quest && quest->missionTxt) quest->missionTxt->setText(text);
        },
        false, this);
}

void FindQuest::OnCharacterDie() {
    if (active_ && isKillAllMode && !completed_ && !CountdownRules::EnemyLeft()) CompleteQuest();
}

void FindQuest::CompleteQuest() {
    if (!active_ || completed_) return;
    completed_ = true;
    SideQuest::CompleteQuest();
    if (ILevel* level = Level()) level->EndGame(LevelResult::Win);
    if (auto* hub = EventBroker::Instance()) hub->EmitSideQuestCompleteEvent();
}

void FindQuest::Reflect(engine::Reflector& r) {
    SideQuest::Reflect(r);
    r.Field("missionTxt", missionTxt);
    r.Field("cardIcon", cardIcon);
    r.Field("KeyPrefab", KeyPrefab);
}
