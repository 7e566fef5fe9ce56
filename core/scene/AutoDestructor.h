#pragma once
// Removes its object a while after each time it is enabled: back to the shared pool, or
// deactivated, or destroyed. Disabling it before the time runs out cancels the removal; the
// next enable schedules it afresh.
#include "engine/scene/Component.h"
#include "engine/time/Timers.h"

enum class TypeDestroy { Disable = 0, PutToPool = 1, Destroy = 2 };

class AutoDestructor : public engine::Component {
  public:
    // Seconds of game time from enabling to removal.
    float timeDestroy = 1.5f;
    // Return to the pool whatever typeDestroy says.
    bool isPutToPool = true;
    TypeDestroy typeDestroy = TypeDestroy::Disable;

    void OnEnable() override;
    void OnDisable() override;
    void AutoDestroy();

    void Reflect(engine::Reflector& r) override;

  private:
    engine::TimerHandle pending_;
};
