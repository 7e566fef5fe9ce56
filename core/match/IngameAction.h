#pragma once
// Play: the match clock runs down, every character acts and every live pick-up updates each
// frame, the player cannot die for the first 5 s, and the pause button holds the game.
#include "core/fsm/FSMAction.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"

class Character;
class GameManager;
namespace engine::ui {
class Button;
}

class IngameAction : public Common::FSM::FSMAction {
  public:
    IngameAction(GameManager* gameManager, Common::FSM::FSMState* owner);
    void OnEnter() override;
    void OnUpdate() override;
    void OnFixedUpdate() override {}
    void OnExit() override;

    void PauseGame();
    void ResumeGame();

    // How long the player cannot die after play starts (scaled time).
    static constexpr float ProtectionTime = 5;

  protected:
    GameManager* gameManager;
    engine::Coroutine firstFiveCoroutine;

  private:
    engine::Routine FirstFive(engine::Ref<Character> player);
    engine::ListenerId pauseListener{};
    // The pause screen's resume button, bound while the match runs.
    engine::Ref<engine::ui::Button> resumeButton;
    engine::ListenerId resumeListener{};
};
