/*
 * The constructor shows the barrier and takes immunity; the delayed call or Clear, whichever comes
 * first, undoes both through End.
 */
#include "world/ShieldProcessor.h"

#include "characters/Character.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

ShieldProcessor::ShieldProcessor(const CollectibleResource& resource, ::Collector* collector)
    : CollectibleResourceProcessor(resource, collector) {
    if (::Character* character = Owner())
        if (engine::GameObject* barrier = character->protectionBarrier.get()) barrier->SetActive(true);
    HoldImmunity(true);
    delayedCall = engine::tween::DelayedCall(
        resource.effectiveTime, [this] { End(); }, true);
}

ShieldProcessor::~ShieldProcessor() {
    // The delayed call captures this, so it must not outlive the processor.
    delayedCall.Kill();
}

void ShieldProcessor::End() {
    // Holding immunity doubles as the still-running flag, so a repeated End changes nothing.
    if (!HoldsImmunity()) return;
    if (::Character* character = Owner())
        if (engine::GameObject* barrier = character->protectionBarrier.get()) barrier->SetActive(false);
    HoldImmunity(false);
}

void ShieldProcessor::Clear() {
    delayedCall.Kill();
    End();
}
