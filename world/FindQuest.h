#pragma once
// The card quest: find the elevator card. Above displayed level 4 the quest lays a card of its
// own at a random quest point; below, the level provides one. Collected within 40 s (wall
// clock) of the start with enemies left, the quest asks for the kill-all first; otherwise the
// level is won at once.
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

class FindQuest : public SideQuest {
  public:
    engine::Ref<engine::ui::Text> missionTxt;
    engine::Ref<engine::ui::Image> cardIcon;
    engine::Ref<engine::GameObject> KeyPrefab;
    bool isKillAllMode = false;
    // Wall-clock seconds at Init.
    double startTime = 0;

    static constexpr const char* InitText = "FIND THE ELEVATOR CARD";
    static constexpr const char* CollectedText = "ELEVATOR CARD COLLECTED";
    static constexpr const char* KillAllText = "KILL ALL REMAINING ENEMIES";
    static constexpr const char* NextFloorText = "OPEN ELEVATOR AND MOVE TO NEXT FLOOR";

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Init() override;
    void CompleteQuest() override;
    void OnKeyCollected();
    // The card this quest laid on this level (none on displayed levels 1 to 4).
    engine::GameObject* LaidKey() const { return laidKey_.get(); }

    void Reflect(engine::Reflector& r) override;

  private:
    void OnCharacterDie();
    void ShowTextLater(float seconds, const char* text);

    engine::Ref<engine::GameObject> laidKey_;
    bool active_ = false;
    bool goalMet_ = false;
    bool completed_ = false;
};
