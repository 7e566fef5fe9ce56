#pragma once
// The plant quest of the shooting tutorial: break every plant of the office. Each broken plant
// marked for the quest (QuestTarget "DestroyPlantQuest") fills the bar by one `plantCount`-th;
// at the last the quest completes and the elevators open (no win: the elevator decides).
//
// The quest reacts only while it is the level's quest, from its Init to the next level load,
// and completes at most once per Init.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "world/SideQuest.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class DestroyPlantQuest : public SideQuest {
  public:
    engine::Ref<engine::ui::Text> missionCharacter;
    engine::Ref<engine::ui::Image> progressImage;
    int plantCount = 7;
    int current = 0;

    static constexpr const char* QuestName = "DestroyPlantQuest";
    static constexpr const char* InitText = "BREAK ALL PLANTS IN THE OFFICE";
    static constexpr const char* DoneText = "ALL PLANT DESTROYED";

    void OnDestroy() override;
    void Init() override;
    void CompleteQuest() override;
    void OnBreakableDestroyed(engine::GameObject* broken);
    bool IsActiveQuest() const { return active_; }

    void Reflect(engine::Reflector& r) override;

  private:
    bool active_ = false;
    bool completed_ = false;
};
