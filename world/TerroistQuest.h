#pragma once
// The battle-royale quest: the player defeats as many enemies as the level has enemy
// spawners. Only the player's kills count; the last one wins the level.
//
// The quest reacts only while it is the level's quest, from its Init to the next level load,
// and completes at most once per Init.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "world/SideQuest.h"

class Character;
namespace engine::ui {
class Text;
}

class TerroistQuest : public SideQuest {
  public:
    engine::Ref<engine::ui::Text> missionTxt;
    bool isCompleted = false;
    int killedEnemyCount = 0;

    static constexpr const char* DoneText = "ALL TERRORISTS ELIMINATED";
    // "KILL ALL TERRORISTS IN THE OFFICE k/n".
    static std::string MissionText(int killed, int enemies);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Init() override;
    void CompleteQuest() override;
    void OnCharacterKill(Character* killer);

    void Reflect(engine::Reflector& r) override;

  private:
    int EnemySpawnerCount() const;

    bool active_ = false;
};
