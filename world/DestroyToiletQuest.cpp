/*
 * Waits for the marked safe to break, rewards the player with a coin splash and passes on to
 * KillAllQuest. Init must run before a break can count, since it subscribes to the breakable event
 * and clears goalMet_. Whether the level is won at once or the remaining enemies come first is
 * settled behind GoalMet, not here.
 */
#include "world/DestroyToiletQuest.h"

#include "characters/Character.h"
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
#include "engine/ui/Text.h"
#include "world/QuestTarget.h"

void DestroyToiletQuest::OnDestroy() {
    KillAllQuest::OnDestroy();
    if (auto* hub = EventBroker::Instance()) hub->OnDestroyBreakable.RemoveListeners(this);
}

void DestroyToiletQuest::Init() {
    KillAllQuest::Init();
    // Cleared on every Init so that the quest can be played again on the same object.
    goalMet_ = false;
    if (missionCharacter) missionCharacter->setText(InitText);
    if (auto* hub = EventBroker::Instance()) {
        hub->OnDestroyBreakable.RemoveListeners(this);
        hub->OnDestroyBreakable.AddListener(
            this, [this](engine::GameObject* broken) { OnBreakableDestroyed(broken); });
    }
}

void DestroyToiletQuest::OnBreakableDestroyed(engine::GameObject* broken) {
    // goalMet_ covers the time between the break and the completion: while a kill-all is still
    // running, IsCompleted alone would let a second marked object through.
    if (!IsActiveQuest() || goalMet_ || IsCompleted() || !QuestTarget::Marks(broken, QuestName)) return;
    goalMet_ = true;
    PlayerDataManager* data = PlayerDataManager::Instance();
    if (data && data->GetVibrateSetting()) engine::Vibration::Vibrate(125);
    PrefabStorage* storage = PrefabStorage::Instance();
    engine::GameObject* coins = storage ? storage->fxCoinSplash.get() : nullptr;
    IGame* gm = IGame::Instance();
    ILevel* level = gm ? gm->ActiveLevel() : nullptr;
    Character* player = level ? level->Player() : nullptr;
    // Shared by all instances, so a missing effect is reported once per program run.
    static bool loggedNoFx = false;
    if (!coins && !loggedNoFx) {
        loggedNoFx = true;
        engine::Log::Warning("safe quest: no coin effect in the shared objects; the safe shows none");
    }
    // The splash appears 2 m in front of the player and 2.5 m up, not at the safe. Without an
    // effect or a player it is skipped, and the goal is still met.
    if (coins && player) {
        engine::Transform* t = player->transform();
        SimplePool::Spawn(coins, t->position() + t->forward() * 2.f + engine::Vec3(0, 2.5f, 0),
                          engine::math::kIdentity);
    }
    if (missionCharacter) missionCharacter->setText(LootedText);
    GoalMet(missionCharacter.get(), 1);
}

void DestroyToiletQuest::Reflect(engine::Reflector& r) {
    SideQuest::Reflect(r);
    r.Field("missionCharacter", missionCharacter);
}
