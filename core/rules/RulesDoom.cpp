/*
 * Compares the two IsHuman answers; a null on either side gives false.
 */
#include "core/rules/RulesDoom.h"

#include "core/helpers/EnumUti.h"

bool RulesDoom::IsAlly(const ICharacter* a, const ICharacter* b) const {
    if (!a || !b) return false;
    return EnumUti::IsHuman(a->GetRole()) == EnumUti::IsHuman(b->GetRole());
}
