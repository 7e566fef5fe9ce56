#pragma once
// On a pooled effect: when its particle system reports that it has stopped (no emission and
// no particle left), the effect goes back to the shared pool (SimplePool::Despawn), so the
// next spawn of its template reuses it instead of making another. An effect that no pool
// made is destroyed instead.
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"

namespace engine {
class ParticleSystem;
}

class AutoDestructorFX : public engine::Component {
  public:
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnParticleSystemStopped();

    // The effect's own particle system (on its object, else the first below it).
    engine::Ref<engine::ParticleSystem> particles_;
    engine::ListenerId stoppedListener_;
};
