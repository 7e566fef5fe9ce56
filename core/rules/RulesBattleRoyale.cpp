#include "core/rules/RulesBattleRoyale.h"

#include "engine/scene/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(RulesBattleRoyale)

bool RulesBattleRoyale::IsAlly(const ICharacter* a, const ICharacter* b) const {
    if (!a || !b) return false;
    return a->IsPlayer() == b->IsPlayer();
}
