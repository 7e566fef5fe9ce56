#pragma once
// The card quest: find the elevator card. Above displayed level 4 the quest lays a card of its
// own at a random quest point; below, the level provides one. Collected within 40 s (wall
// clock) of the start with enemies left, the quest asks for the kill-all first; otherwise the
// level is won at once.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "world/KillAllQuest.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class FindQuest : public KillAllQuest {
  public:
    engine::Ref<engine::ui::Text> missionTxt;
    engine::Ref<engine::ui::Image> cardIcon;
    engine::Ref<engine::GameObject> KeyPrefab;

    static constexpr const char* InitText = "FIND THE ELEVATOR CARD";
    static constexpr const char* CollectedText = "ELEVATOR CARD COLLECTED";

    void OnDestroy() override;
    void Init() override;
    void OnKeyCollected();
    // The card this quest laid on this level (none on displayed levels 1 to 4).
    engine::GameObject* LaidKey() const { return laidKey_.get(); }

    void Reflect(engine::Reflector& r) override;

  private:
    engine::Ref<engine::GameObject> laidKey_;
    bool goalMet_ = false;
};
