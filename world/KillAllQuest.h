#pragma once
// The base of the quests that win the level at once when their goal is met (the computer, the
// safe, the card), with the follow-up they share: a goal met within 40 s (wall clock) of the
// start while enemies are left asks for the kill-all first, and the quest then completes on
// the death that leaves no enemy. Completion wins the level and opens the elevators.
//
// Such a quest reacts only while it is the level's quest, from its Init to the next level
// load, and completes at most once per Init.
#include "engine/scene/Component.h"
#include "world/SideQuest.h"

namespace engine::ui {
class Text;
}

class KillAllQuest : public SideQuest {
  public:
    bool isKillAllMode = false;
    // Wall-clock seconds at Init.
    double startTime = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Init() override;
    // Base completion, the quest's own completion steps, the win, then the side-quest event.
    void CompleteQuest() final;
    bool IsActiveQuest() const { return active_; }

  protected:
    // The quest's own steps between the base completion and the win.
    virtual void OnCompleted() {}
    // The goal is met: either the kill-all follow-up starts (its text on `text` after
    // `killAllDelay`), or the quest completes and the next-floor text follows after 1.5 s.
    void GoalMet(engine::ui::Text* text, float killAllDelay);
    bool IsCompleted() const { return completed_; }

  private:
    void OnCharacterDie();

    bool active_ = false;
    bool completed_ = false;
};
