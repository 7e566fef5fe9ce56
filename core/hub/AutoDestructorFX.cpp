/*
 * Listens for the stop event of the effect's particle system and then hands the whole object to
 * SimplePool. Awake adds the listener and OnDestroy removes it.
 */
#include "core/hub/AutoDestructorFX.h"

#include "core/hub/SimplePool.h"
#include "engine/base/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

void AutoDestructorFX::Awake() {
    engine::ParticleSystem* particles = GetComponent<engine::ParticleSystem>();
    if (!particles) particles = GetComponentInChildren<engine::ParticleSystem>(true);
    if (!particles) {
        engine::Log::Warning("AutoDestructorFX: ", gameObject()->name(),
                             " has no particle system; it never goes back to its pool");
        return;
    }
    particles_ = particles;
    // The listener holds a Ref and tests it on each call, so a stop reported after this component
    // is gone does nothing.
    engine::Ref<AutoDestructorFX> self(this);
    stoppedListener_ = particles->onStopped.AddListener([self] {
        if (AutoDestructorFX* fx = self.get()) fx->OnParticleSystemStopped();
    });
}

void AutoDestructorFX::OnDestroy() {
    // The reference is empty when Awake found no particle system, and then there is no listener to
    // remove.
    if (engine::ParticleSystem* particles = particles_.get())
        particles->onStopped.RemoveListener(stoppedListener_);
}

void AutoDestructorFX::OnParticleSystemStopped() {
    SimplePool::Despawn(gameObject());
}
