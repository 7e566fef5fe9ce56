/*
 * Blows a trap up at once or after a delay: it spawns the effect, plays the sound, returns the
 * trap to the pool and credits the owner with the kill. SetOwner has to come first, since without
 * an owner the explosion kills nobody.
 */
#include "world/Trap.h"

#include "characters/Character.h"
#include "core/hub/SimplePool.h"
#include "core/hub/Yielders.h"
#include "core/sound/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

void Trap::SetOwner(Character* character) {
    owner = character;
    if (outline) outline->SetActive(character && character->IsPlayer());
}

// A radius of 1.5 on an object scaled by 2 gives 3, which Detonate also uses as the effect's
// scale.
float Trap::Radius() const {
    return radius * transform()->localScale().x;
}

void Trap::Detonate(Character* character) {
    engine::Transform* at = model ? model->transform() : transform();
    if (explosionFX)
        if (engine::GameObject* fx =
                SimplePool::Spawn(explosionFX.get(), at->position(), at->rotation(), true))
            fx->transform()->setLocalScale(engine::Vec3(Radius()));
    if (audioSource) audioSource->Stop();
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayFxSound(SoundManager::Other::MineExplode, audioSource.get());
    // Read before the trap is despawned, so the kill does not depend on the trap's state
    // afterwards.
    Character* killer = owner.get();
    SimplePool::Despawn(gameObject());
    if (killer && character) killer->Kill(character);
}

void Trap::DelayedDetonate(Character* character, float seconds) {
    StartCoroutine(DelayedDetonateRoutine(character, seconds));
}

// Holds the character as a Ref across the wait; if it is null by then, the trap still explodes but
// kills nobody.
engine::Routine Trap::DelayedDetonateRoutine(engine::Ref<Character> character, float seconds) {
    co_await Yielders::Get(seconds);
    Detonate(character.get());
}

void Trap::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("explosionFX", explosionFX);
    r.Field("audioSource", audioSource);
    r.Field("model", model);
    r.Field("radius", radius);
    r.Field("outline", outline);
}
