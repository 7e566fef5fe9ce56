/*
 * Tests for the one hostile pairing and negates it, so two Daddies are allies; null gives false.
 */
#include "core/rules/RulesDaddyBaby.h"

bool RulesDaddyBaby::IsAlly(const ICharacter* a, const ICharacter* b) const {
    if (!a || !b) return false;
    Role ra = a->GetRole();
    Role rb = b->GetRole();
    bool daddyAndBaby = (ra == Role::Baby && rb == Role::Daddy) || (ra == Role::Daddy && rb == Role::Baby);
    return !daddyAndBaby;
}
