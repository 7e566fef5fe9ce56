#pragma once
// The spawn points of a level scene: each makes one bot through its spawner, once. The role
// is the point's own when forced; otherwise a killer role from the level's bag when the
// player is human, else a random human role.
//   SpawnAtStartLevel     when the level starts;
//   BotSpawnPoint         when enemies are revealed or its room opens;
//   InstanceBotSpawnPoint when the player walks into its trigger (half of them never do),
//                         the bot held still for 1.5 s of real time.
#include "core/data/Role.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class Character;
class CharacterSpawner;

class CharacterSpawnPoint : public engine::Component {
  public:
    bool isForceToBerole = false;
    Role role = Role::Human;
    // This point has spawned, or never will.
    bool IsSpawn = false;
    engine::Ref<CharacterSpawner> spawner;

    // Nothing once the point has spawned.
    virtual void Spawn();
    void Reflect(engine::Reflector& r) override;

  protected:
    // Spawns and answers the bot (null when nothing was made or the point had spawned).
    Character* SpawnBot();
    Role ChooseRole() const;
};

class SpawnAtStartLevel : public CharacterSpawnPoint {
  public:
    void Start() override;
};

class BotSpawnPoint : public CharacterSpawnPoint {
  public:
    int roomIndex = 0;

    void Start() override;
    void Reflect(engine::Reflector& r) override;
};

class InstanceBotSpawnPoint : public CharacterSpawnPoint {
  public:
    // How long the new bot is held, in real time.
    static constexpr float HoldTime = 1.5f;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Spawn() override;
};
