/*
 * Runs an endless coroutine that waits a random time, makes the scarer jump out twice and hides
 * it. The scarer and the sound are each optional, and the timing goes on without them.
 */
#include "world/WindowJumpScare.h"

#include "core/hub/Yielders.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

void WindowJumpScare::Start() {
    StartCoroutine(Scaring());
}

engine::Routine WindowJumpScare::Scaring() {
    for (;;) {
        // Range excludes its upper bound, so this is Range(15, 120). The scarer then stays visible
        // for two gaps, 2.3 s in all.
        co_await Yielders::Get(static_cast<float>(engine::Random::Range(MinWait, MaxWait + 1)));
        JumpOut();
        co_await Yielders::Get(JumpGap);
        JumpOut();
        co_await Yielders::Get(JumpGap);
        if (scarer) scarer->gameObject()->SetActive(false);
    }
}

void WindowJumpScare::JumpOut() {
    // Activated first, so the trigger and the style below go to an animator whose object is
    // active.
    if (scarer) scarer->gameObject()->SetActive(true);
    isJumpedOut = true;
    if (audioSource) audioSource->Play();
    if (engine::Animator* animator = scarer.get()) {
        animator->SetTrigger("Scare");
        // Draws 0 to 3.
        animator->SetInteger("Style", engine::Random::Range(0, StyleCount));
    }
}

void WindowJumpScare::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("scarer", scarer);
    r.Field("audioSource", audioSource);
    r.Field("isJumpedOut", isJumpedOut);
    r.Field("width", width);
    r.Field("height", height);
    r.Field("playerTransform", playerTransform);
    r.Field("IsNear", IsNear);
}
