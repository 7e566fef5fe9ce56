#pragma once
// The kinds of local reminder.
#include <optional>
#include <string>
#include <string_view>

enum class TypeNoti {
    None = 0,
    Spin = 1,
    Open_App = 2,
};

// "None", "Spin", "Open_App".
std::string ToString(TypeNoti type);
// The kind with that value name; none for any other text.
std::optional<TypeNoti> ParseTypeNoti(std::string_view name);
