/*
 * Runs the inherited Move, reports standing still, then lets the character's collector, if any,
 * collect.
 */
#include "characters/IdleBehaviour.h"

#include "characters/Character.h"
#include "characters/ICollector.h"

void IdleBehaviour::Update() {
    Move();
    SetMovingState(false);
    if (ICollector* collector = character ? character->Collector() : nullptr) collector->Collect();
}
