#pragma once
// The safe quest: break the level's coin safe. Only an object marked for the quest
// (QuestTarget "DestroyToiletQuest": the safe) counts. Broken within 40 s (wall clock) of the start with
// enemies left, the quest asks for the kill-all first; otherwise the level is won at once.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "world/KillAllQuest.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

class DestroyToiletQuest : public KillAllQuest {
  public:
    engine::Ref<engine::ui::Text> missionCharacter;

    static constexpr const char* QuestName = "DestroyToiletQuest";
    static constexpr const char* InitText = "BREAK THE SAFE";
    static constexpr const char* LootedText = "COIN SAFE IS LOOTED";

    void OnDestroy() override;
    void Init() override;
    void OnBreakableDestroyed(engine::GameObject* broken);

    void Reflect(engine::Reflector& r) override;

  private:
    bool goalMet_ = false;
};
