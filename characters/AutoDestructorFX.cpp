/*
 * Subscribes to the stop event of the particle system on its own object in Awake, despawns that
 * object when the event fires, and unsubscribes in OnDestroy.
 */
#include "characters/AutoDestructorFX.h"

#include "core/hub/SimplePool.h"
#include "engine/base/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

void AutoDestructorFX::Awake() {
    engine::ParticleSystem* system = GetComponent<engine::ParticleSystem>();
    if (!system) {
        engine::Log::Warning(Describe(), ": no particle system on the object; it never returns to its pool");
        return;
    }
    particles = system;
    // The callback holds a Ref and tests it, so a stop reported after this component is gone does
    // nothing.
    stopped = system->onStopped.AddListener([self = engine::Ref<AutoDestructorFX>(this)] {
        if (self) SimplePool::Despawn(self->gameObject());
    });
}

void AutoDestructorFX::OnDestroy() {
    if (engine::ParticleSystem* system = particles.get()) system->onStopped.RemoveListener(stopped);
}

ENGINE_REGISTER_COMPONENT(AutoDestructorFX)
