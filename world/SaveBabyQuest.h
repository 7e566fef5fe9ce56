#pragma once
// The kidnapped-baby quest: the key frees the baby and opens the elevators (no win: the
// elevator decides). When the match leaves play with a win, the saved baby stands happy
// beside the player.
//
// The quest reacts only while it is the level's quest, from its Init to the next level load,
// and completes at most once per Init; the baby shows at most once per Init.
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

class SaveBabyQuest : public SideQuest {
  public:
    engine::Ref<engine::ui::Text> missionTxt;
    engine::Ref<engine::ui::Image> cardIcon;
    engine::Ref<engine::GameObject> babyPrefab;

    static constexpr const char* InitText = "SAVE THE KIDNAPPED BABY";
    static constexpr const char* DoneText = "BABY IS SAVED";
    // The baby stands this far along the world's right axis from the player, turned to this yaw.
    static constexpr float BabyOffset = 3;
    static constexpr float BabyYaw = -90;

    void OnDestroy() override;
    void Init() override;
    void CompleteQuest() override;
    void OnExitIngameState();
    // The happy baby shown after a win (null before).
    engine::GameObject* Baby() const { return baby_.get(); }

    void Reflect(engine::Reflector& r) override;

  private:
    engine::Ref<engine::GameObject> baby_;
    bool active_ = false;
    bool completed_ = false;
};
