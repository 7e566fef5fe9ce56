/*
 * Stops the particle system, if one is assigned, when the component starts, and reflects the
 * fire's settings and references; the burning and extinguishing state is left out of the reflected
 * fields.
 */
#include "world/Fire.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/TypeRegistry.h"
#include "world/CollectibleParameter.h"

void Fire::Start() {
    if (particleSystem) particleSystem->Stop();
}

void Fire::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("chanceToBurstIntoFlames", chanceToBurstIntoFlames);
    r.Field("timeBetweenCheck", timeBetweenCheck);
    r.Field("timeToExtinguish", timeToExtinguish);
    r.Field("goldParameter", goldParameter);
    r.Field("goldAmount", goldAmount);
    r.Field("particleSystem", particleSystem);
    r.Field("audioSource", audioSource);
}
