#include "core/match/CharacterSpawnPoint.h"

#include "characters/Character.h"
#include "core/helpers/EnumUti.h"
#include "core/hub/EventBroker.h"
#include "core/match/CharacterSpawner.h"
#include "core/match/LevelManager.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

Role CharacterSpawnPoint::ChooseRole() const {
    if (isForceToBerole) return role;
    LevelManager* level = LevelManager::Instance();
    Role playerRole = level ? level->playerRole : Role::Human;
    return EnumUti::IsHuman(playerRole) ? EnumUti::RandomKillerRole() : EnumUti::RandomHumanRole();
}

Character* CharacterSpawnPoint::SpawnBot() {
    if (IsSpawn) return nullptr;
    Role spawnRole = ChooseRole();
    Character* bot = spawner ? spawner->Spawn(spawnRole) : nullptr;
    IsSpawn = true;
    return bot;
}

void CharacterSpawnPoint::Spawn() {
    SpawnBot();
}

void CharacterSpawnPoint::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("isForceToBerole", isForceToBerole);
    r.Field("role", role);
    r.Field("IsSpawn", IsSpawn);
    r.Field("spawner", spawner);
}

void SpawnAtStartLevel::Start() {
    if (EventBroker* broker = EventBroker::Instance())
        broker->OnLevelStart.AddListener(this, [this] { Spawn(); });
}

void BotSpawnPoint::Start() {
    EventBroker* broker = EventBroker::Instance();
    if (!broker) return;
    broker->OnShowEnemy.AddListener(this, [this] { Spawn(); });
    broker->OnOpenRoom.AddListener(this, [this](int openedRoom) {
        if (openedRoom == roomIndex) Spawn();
    });
}

void BotSpawnPoint::Reflect(engine::Reflector& r) {
    CharacterSpawnPoint::Reflect(r);
    r.Field("roomIndex", roomIndex);
}

void InstanceBotSpawnPoint::Start() {
    if (engine::Random::Value() < 0.5f) IsSpawn = true;
}

void InstanceBotSpawnPoint::OnTriggerEnter(engine::Collider& other) {
    LevelManager* level = LevelManager::Instance();
    Character* player = level ? level->Player() : nullptr;
    if (!player) return;
    if (other.transform()->root()->gameObject() == player->gameObject()) Spawn();
}

void InstanceBotSpawnPoint::Spawn() {
    Character* bot = SpawnBot();
    if (!bot) return;
    bot->SetPosition(transform()->position());
    bot->CanMove = false;
    bot->CanKill = false;
    // The hold ends for a bot that is still there and alive; a dead one stays as it is.
    engine::Ref<Character> held = bot;
    engine::tween::DelayedCall(
        HoldTime,
        [held] {
            Character* c = held.get();
            if (!c || !c->IsAlive()) return;
            c->CanMove = true;
            c->CanKill = true;
        },
        true);
}
