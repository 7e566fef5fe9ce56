#pragma once
// The base of every side quest: a scene object the side-quest manager lists and starts by
// index. Init shows the quest and its skip button; CompleteQuest hides the button, forgets the
// remembered quest and plays the mission-success sound. The skip button pays for a rewarded
// video on "skip_quest" and then completes the quest.
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class SideQuest : public engine::Component {
  public:
    engine::Ref<engine::ui::Button> btnSkip;

    // The start hook: the skip button's click runs OnCliccBtnSkip.
    void Start() override;
    virtual void Init();
    virtual void CompleteQuest();
    void OnCliccBtnSkip();

    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

    static constexpr const char* SkipPlacement = "skip_quest";

    static constexpr const char* NextFloorText = "OPEN ELEVATOR AND MOVE TO NEXT FLOOR";
    static constexpr const char* KillAllText = "KILL ALL REMAINING ENEMIES";

  protected:
    void SetSkipButtonActive(bool active);
    // Puts `message` on `text` after `seconds` of game time, unless the quest or the text is
    // gone by then.
    void ShowTextLater(engine::ui::Text* text, float seconds, const char* message);

  private:
    engine::ListenerId skipListener;
};

// The empty quest: completes at once when it starts, so the level's elevators open, and leaves
// no remembered quest. It plays no sound.
class NoQuest : public SideQuest {
  public:
    void Init() override;
};
