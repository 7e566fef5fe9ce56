#pragma once
// A trigger zone of some levels: the player who walks in dies, and no character found in it
// may turn into a zombie any more. While the countdowns before play and after a revive run,
// its blocker leaves its blocking layer.
#include <memory>

#include "core/fsm/FSMAction.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Collider;
}

class ZombieDisabler : public engine::Component {
  public:
    // Puts the blocker on the default layer while its state runs, back on its own after.
    class ObstacleHandler : public Common::FSM::FSMAction {
      public:
        ObstacleHandler(Common::FSM::FSMState* owner, engine::Collider* blocker, int blockerMask);
        void OnEnter() override;
        void OnExit() override;

      private:
        engine::Ref<engine::Collider> blocker;
        int blockerMask;
    };

    engine::Ref<engine::Collider> blocker;
    // One layer.
    int blockerMask = 0;

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Reflect(engine::Reflector& r) override;

    ObstacleHandler* PreStartAction() const { return preStartAction.get(); }
    ObstacleHandler* ReviveAction() const { return reviveAction.get(); }

  private:
    std::unique_ptr<ObstacleHandler> preStartAction;
    std::unique_ptr<ObstacleHandler> reviveAction;
};
