/*
 * Steps a behaviour machine from its current state to the next, and gives each transition its
 * start state's character, or none when there is no start state.
 */
#include "characters/CharacterBehaviour.h"

CharacterBehaviour* CharacterBehaviour::GetNextBehaviour() {
    for (const auto& transition : transitions) {
        if (!transition || !transition->IsConditionFullfilled()) continue;
        CharacterBehaviour* next = transition->EndBehaviour();
        if (!next) continue;
        OnExit();
        next->OnStart();
        return next;
    }
    return this;
}

Transition::Transition(CharacterBehaviour* start, CharacterBehaviour* end)
    : character(start ? start->Owner() : nullptr), startBehaviour(start), endBehaviour(end) {}
