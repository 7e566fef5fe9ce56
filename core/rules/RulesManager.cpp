/*
 * The default answer is no for any pair; neither pointer is read, so null is accepted.
 */
#include "core/rules/RulesManager.h"

bool RulesManager::IsAlly(const ICharacter*, const ICharacter*) const {
    return false;
}
