/*
 * Plays a sound in an endless coroutine, with a new random wait before each play.
 */
#include "world/ToiletFlush.h"

#include "core/hub/Yielders.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Random.h"
#include "engine/scene/TypeRegistry.h"

void ToiletFlush::Start() {
    StartCoroutine(Flushing());
}

engine::Routine ToiletFlush::Flushing() {
    for (;;) {
        // The upper bound is exclusive, so Range(40, 60) yields 40 to 59.
        co_await Yielders::Get(static_cast<float>(engine::Random::Range(MinWait, MaxWait + 1)));
        if (audioSource) audioSource->Play();
    }
}

void ToiletFlush::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("audioSource", audioSource);
}
