#pragma once
// A toilet that flushes by itself every 40 to 59 whole seconds.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class AudioSource;
}

class ToiletFlush : public engine::Component {
  public:
    engine::Ref<engine::AudioSource> audioSource;

    static constexpr int MinWait = 40;
    static constexpr int MaxWait = 59;

    void Start() override;
    void Reflect(engine::Reflector& r) override;

  private:
    engine::Routine Flushing();
};
