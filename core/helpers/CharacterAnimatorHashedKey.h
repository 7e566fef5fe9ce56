#pragma once
// The animator key of each character action: the hash of the action's name, computed on the
// first request and kept, so per-frame callers pay one lookup.
#include <unordered_map>

#include "core/helpers/CharacterAction.h"

class CharacterAnimatorHashedKey {
  public:
    static int ToAnimatorHashedKey(CharacterAction action);

  private:
    static inline std::unordered_map<int, int> actionHashedKeys;
};
