/*
 * Looks the action up in one map shared by all callers and hashes its name only when the map has
 * no entry yet.
 */
#include "core/helpers/CharacterAnimatorHashedKey.h"

#include "engine/base/Hash.h"

int CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction action) {
    int value = static_cast<int>(action);
    auto it = actionHashedKeys.find(value);
    if (it != actionHashedKeys.end()) return it->second;
    int key = engine::StringToHash(ToString(action));
    actionHashedKeys.emplace(value, key);
    return key;
}
