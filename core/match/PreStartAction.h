#pragma once
// The countdown before play: the camera swoops to the player, the HUD and controls come up,
// non-human characters cannot be killed, the player cannot die, human bots already act; after
// 2 s play starts.
#include <vector>

#include "core/fsm/FSMAction.h"
#include "engine/scene/Object.h"

class Character;
class GameManager;

class PreStartAction : public Common::FSM::FSMAction {
  public:
    PreStartAction(GameManager* gameManager, Common::FSM::FSMState* owner);
    void OnEnter() override;
    void OnUpdate() override;

    virtual void TransformCharactersToZombie(const std::vector<engine::Ref<Character>>& characters);
    // Nothing calls it.
    void ModifyAliveCharacters(const std::vector<engine::Ref<Character>>& characters);

    static constexpr float timeCountDown = 2;
    float timeCountDownLeft = 0;

  protected:
    GameManager* gameManager;
};
