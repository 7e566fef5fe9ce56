#include "core/rules/RulesDaddyBaby.h"

#include "engine/scene/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(RulesDaddyBaby)

bool RulesDaddyBaby::IsAlly(const ICharacter* a, const ICharacter* b) const {
    if (!a || !b) return false;
    Role ra = a->GetRole();
    Role rb = b->GetRole();
    bool daddyAndBaby = (ra == Role::Baby && rb == Role::Daddy) || (ra == Role::Daddy && rb == Role::Baby);
    return !daddyAndBaby;
}
