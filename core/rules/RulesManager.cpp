#include "core/rules/RulesManager.h"

#include "engine/scene/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(RulesManager)

bool RulesManager::IsAlly(const ICharacter*, const ICharacter*) const {
    return false;
}
