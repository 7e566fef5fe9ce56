#pragma once
// The safe quest: break the level's coin safe. Only an object marked for the quest
// (QuestTarget "DestroyToiletQuest": the safe) counts. Broken within 40 s (wall clock) of the start with
// enemies left, the quest asks for the kill-all first; otherwise the level is won at once.
//
// The quest reacts only while it is the level's quest, from its Init to the next level load,
// and completes at most once per Init.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "world/SideQuest.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

class DestroyToiletQuest : public SideQuest {
  public:
    engine::Ref<engine::ui::Text> missionCharacter;
    bool isKillAllMode = false;
    // Wall-clock seconds at Init.
    double startTime = 0;

    static constexpr const char* QuestName = "DestroyToiletQuest";
    static constexpr const char* InitText = "BREAK THE SAFE";
    static constexpr const char* LootedText = "COIN SAFE IS LOOTED";
    static constexpr const char* KillAllText = "KILL ALL REMAINING ENEMIES";
    static constexpr const char* NextFloorText = "OPEN ELEVATOR AND MOVE TO NEXT FLOOR";

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Init() override;
    void CompleteQuest() override;
    void OnBreakableDestroyed(engine::GameObject* broken);

    void Reflect(engine::Reflector& r) override;

  private:
    void OnCharacterDie();
    void ShowTextLater(float seconds, const char* text);

    bool active_ = false;
    bool goalMet_ = false;
    bool completed_ = false;
};
