/*
 * Runs the inherited move first, then the standing report, and collects last.
 */
#include "characters/IdleBehaviour.h"

#include "characters/Character.h"
#include "world/Collector.h"

void IdleBehaviour::Update() {
    Move();
    SetMovingState(false);
    if (::Collector* collector = character ? character->Collector() : nullptr) collector->Collect();
}
