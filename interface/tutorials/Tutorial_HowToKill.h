#pragma once
// The how-to-kill hint of a level: a hand that grows in, swipes right and fades out over the
// screen while a text says what to do. It plays on every entry into IN_GAME and again every
// 4.7 s until a touch is released at the moment of a replay; leaving IN_GAME hides it.
#include <memory>

#include "core/fsm/FSMAction.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"
#include "engine/tween/Sequence.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

class Tutorial_HowToKill : public engine::Component {
  public:
    // An action of the game's IN_GAME state.
    class ShowHowToKillAction : public Common::FSM::FSMAction {
      public:
        ShowHowToKillAction(Common::FSM::FSMState* owner, Tutorial_HowToKill* tutorialHowToKill);
        ~ShowHowToKillAction() override;
        void OnEnter() override;
        void OnExit() override;

        engine::Ref<Tutorial_HowToKill> tutorialHowToKill;
        // The hand animation: built paused on entry and kept after it completes, for replays.
        engine::tween::Sequence sequence;

      private:
        engine::Routine Replay();
        void ResetHand();
        engine::Coroutine replay;
    };

    engine::Ref<engine::ui::RectTransform> handRectTransform;
    engine::Ref<engine::ui::Image> handImg;
    engine::Ref<engine::ui::Text> text;
    std::unique_ptr<ShowHowToKillAction> action;

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;
};
