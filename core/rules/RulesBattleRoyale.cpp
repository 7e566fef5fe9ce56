/*
 * Compares the two IsPlayer answers; a null character has no ally.
 */
#include "core/rules/RulesBattleRoyale.h"

bool RulesBattleRoyale::IsAlly(const ICharacter* a, const ICharacter* b) const {
    if (!a || !b) return false;
    return a->IsPlayer() == b->IsPlayer();
}
