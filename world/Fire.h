#pragma once
// A fire that was meant to burst into flames now and then and, put out, throw gold around.
// Its first check is due only at the end of time and nothing puts it out, so in effect it
// stops its particles when it starts and does nothing more.
#include <limits>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class CollectibleParameter;
namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

class Fire : public engine::Component {
  public:
    float chanceToBurstIntoFlames = 0.3f;
    float timeBetweenCheck = 2;
    float timeToExtinguish = 1;
    engine::Ref<CollectibleParameter> goldParameter;
    int goldAmount = 0;
    engine::Ref<engine::ParticleSystem> particleSystem;
    engine::Ref<engine::AudioSource> audioSource;
    float startTime = -1;  // -1: not burning
    bool isBeingExtinguished = false;
    bool isExtinguished = false;
    float lastCheckTime = std::numeric_limits<float>::max();

    bool IsBeingExtinguished() const { return isBeingExtinguished; }
    void SetIsBeingExtinguished(bool value) {
        if (timeToExtinguish > 0) isBeingExtinguished = value;
    }

    void Start() override;
    void Reflect(engine::Reflector& r) override;
};
