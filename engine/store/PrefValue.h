#pragma once
// One value of the preference store: an int, a float or a text. The type is part of the
// value: a key written as an int has no float or text reading.
#include <string>
#include <variant>

namespace engine {

// The numbers are what the store file keeps in its type column; never renumber them.
enum class PrefType { Int = 1, Float = 2, String = 3 };

using PrefValue = std::variant<int, float, std::string>;

inline PrefType TypeOf(const PrefValue& value) {
    switch (value.index()) {
        case 0:
            return PrefType::Int;
        case 1:
            return PrefType::Float;
        default:
            return PrefType::String;
    }
}

inline const char* PrefTypeName(PrefType type) {
    switch (type) {
        case PrefType::Int:
            return "int";
        case PrefType::Float:
            return "float";
        case PrefType::String:
            return "string";
    }
    return "?";
}

}  // namespace engine
