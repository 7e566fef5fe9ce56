#include "core/rules/RulesDoom.h"

#include "core/helpers/EnumUti.h"
#include "engine/scene/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(RulesDoom)

bool RulesDoom::IsAlly(const ICharacter* a, const ICharacter* b) const {
    if (!a || !b) return false;
    return EnumUti::IsHuman(a->GetRole()) == EnumUti::IsHuman(b->GetRole());
}
