#pragma once
// A bonus button at the side of the match screen. It slides in from the edge when a match is
// about to start and when the player revives, and out at the end of the match or after use.
// The first use of each bonus ever is free (saved under "bonus_" + its id); later uses need a
// rewarded video, and the video badge (the button's first child) says so. The game-state
// actions stay attached for as long as the button lives.
#include <memory>
#include <string_view>

#include "core/fsm/FSMAction.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

class Character;

class Bonus : public engine::Component {
  public:
    static constexpr float SlideTime = 0.3f;

    // Entering PRE_START_GAME or REVIVE: the bonus starts.
    class BonusPreStart : public Common::FSM::FSMAction {
      public:
        BonusPreStart(Common::FSM::FSMState* owner, Bonus* bonus) : FSMAction(owner), bonus(bonus) {}
        void OnEnter() override;
        Bonus* bonus;
    };
    // Entering END_GAME: the bonus ends.
    class BonusEndGame : public Common::FSM::FSMAction {
      public:
        BonusEndGame(Common::FSM::FSMState* owner, Bonus* bonus) : FSMAction(owner), bonus(bonus) {}
        void OnEnter() override;
        Bonus* bonus;
    };

    engine::Ref<engine::ui::Button> button;
    float hideX = 300;  // anchored x out of view
    float showX = 100;  // anchored x in view
    engine::Ref<engine::ui::RectTransform> rectTransform;
    bool isAds = false;  // the free use is spent: a video is needed

    // Slides in.
    virtual void Show();
    virtual void OnStart() = 0;
    virtual void OnEnd() = 0;
    virtual void Apply() = 0;
    virtual std::string_view GetId() const = 0;
    // Slides out.
    void Hide();
    // Reads whether the free use is spent; the badge shows exactly then.
    void SetupAds();
    void OnClickBtn();

    void Start() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

  protected:
    engine::GameObject* Badge() const;
    // The level's player, or null with a log line naming the bonus.
    Character* PlayerOrLog() const;

  private:
    void SlideTo(float x, engine::tween::Ease ease);
    engine::tween::Tween slide;
    std::unique_ptr<BonusPreStart> preStartAction;
    std::unique_ptr<BonusPreStart> reviveAction;
    std::unique_ptr<BonusEndGame> endGameAction;
};
