#pragma once
// The end of a match: the controls freeze, the winners pose, the win screen (100 gold) or the
// lose screen opens after 0.5 s, the result is reported, the phone vibrates and the result
// sound plays; a win with the clock run out bursts the NextBot bots one after another.
#include <vector>

#include "core/fsm/FSMAction.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"

class Character;
class GameManager;

class EndgameAction : public Common::FSM::FSMAction {
  public:
    EndgameAction(GameManager* gameManager, Common::FSM::FSMState* owner);
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

    static constexpr float ScreenDelay = 0.5f;
    static constexpr int WinGold = 100;
    static constexpr int VibrateMilliseconds = 180;
    static constexpr float PoseTurnTime = 0.2f;
    static constexpr float BurstInterval = 0.1f;
    static constexpr float BurstImpulse = 30;

    // The characters burst in this end phase.
    std::vector<engine::Ref<Character>> zombiesKilled;

    // A burst body: ragdoll on, pushed up, a blood splash stuck to it.
    static void BurstBody(Character* character);

  protected:
    GameManager* gameManager;
    engine::Coroutine explodingZombieCoroutine;

  private:
    engine::Routine HideQuestPanel();
    engine::Routine OpenScreen(bool isWin, int gold);
    engine::Routine ExplodeZombies();
};
