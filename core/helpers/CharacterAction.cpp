/*
 * Turns an action into its name by using the enum value as an index into a fixed table, with the
 * number's text as the fallback.
 */
#include "core/helpers/CharacterAction.h"

#include <array>
#include <string_view>

std::string ToString(CharacterAction action) {
    // The order must match the enum values 0 to 14: value 12 picks "IsTauntAfterAttack". A new
    // enumerator needs its name at its own index and a larger array size; without them it prints
    // as a number.
    static constexpr std::array<std::string_view, 15> names{"Attack",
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
    int v = static_cast<int>(action);
    // The range is tested while v is still signed, before the cast to size_t; 15 gives "15" and -1
    // gives "-1".
    if (v < 0 || v >= static_cast<int>(names.size())) return std::to_string(v);
    return std::string(names[static_cast<size_t>(v)]);
}
