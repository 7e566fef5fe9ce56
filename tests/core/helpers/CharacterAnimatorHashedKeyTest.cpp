/*
 * Walks the character actions by number and checks that each one's animator key is the hash of its
 * own name, so a wrong name or a swapped entry shows up at the action concerned.
 */
#include <gtest/gtest.h>

#include "core/helpers/CharacterAction.h"
#include "core/helpers/CharacterAnimatorHashedKey.h"
#include "engine/base/Hash.h"

namespace {

TEST(CharacterAnimatorHashedKey, EachActionKeysTheParameterOfItsOwnName) {
    // Indexed by the enumerator's value, so the order here must match the enumeration from 0 to
    // 14.
    const char* names[] = {"Attack",
                           "Tremble",
                           "Victory",
                           "Run",
                           "Idle",
                           "Die",
                           "Action",
                           "Skill",
                           "Taunt",
                           "TauntOption",
                           "Jumping",
                           "Jump",
                           "IsTauntAfterAttack",
                           "RandomValue",
                           "Cry"};
    for (int i = 0; i < 15; ++i) {
        auto action = static_cast<CharacterAction>(i);
        EXPECT_EQ(ToString(action), names[i]);
        int key = CharacterAnimatorHashedKey::ToAnimatorHashedKey(action);
        EXPECT_EQ(key, engine::StringToHash(names[i])) << names[i];
        // Asking twice checks that a repeated lookup gives the same key as the first.
        EXPECT_EQ(CharacterAnimatorHashedKey::ToAnimatorHashedKey(action), key);
    }
    // One name is the beginning of the other, so a match on a prefix would confuse the two.
    EXPECT_NE(CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction::Jump),
              CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction::Jumping));
}

}  // namespace
