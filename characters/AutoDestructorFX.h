#pragma once
// A pooled effect that goes back to its pool (SimplePool) when the particle system on its
// object reports that it has stopped, so the next spawn of the same effect reuses it.
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

class AutoDestructorFX final : public engine::Component {
  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Ref<engine::ParticleSystem> particles;
    engine::ListenerId stopped;
};
