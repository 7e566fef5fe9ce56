/*
 * Converts between key names, as written in binding tables, and KeyCode values. Reading ignores
 * case and answers KeyCode::None for a name it does not know; writing gives one fixed spelling per
 * key.
 */
#include "engine/input/KeyCode.h"

#include <cctype>
#include <utility>

namespace engine {

namespace {
struct Named {
    const char* name;
    KeyCode key;
};
// KeyCodeName takes the first match, so "Return" must stand before "Enter" to be the name written;
// both are read.
constexpr Named kNamed[] = {
    {"Backspace", KeyCode::Backspace},     {"Tab", KeyCode::Tab},
    {"Return", KeyCode::Return},           {"Enter", KeyCode::Return},
    {"Escape", KeyCode::Escape},           {"Space", KeyCode::Space},
    {"Delete", KeyCode::Delete},           {"UpArrow", KeyCode::UpArrow},
    {"DownArrow", KeyCode::DownArrow},     {"RightArrow", KeyCode::RightArrow},
    {"LeftArrow", KeyCode::LeftArrow},     {"RightShift", KeyCode::RightShift},
    {"LeftShift", KeyCode::LeftShift},     {"RightControl", KeyCode::RightControl},
    {"LeftControl", KeyCode::LeftControl}, {"RightAlt", KeyCode::RightAlt},
    {"LeftAlt", KeyCode::LeftAlt},
};

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

KeyCode KeyCodeFromName(std::string_view name) {
    if (name.size() == 1) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
        // Relies on letters and digits having their ASCII codes as KeyCode values: "w" and "W"
        // both give 119.
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return static_cast<KeyCode>(c);
        if (c == ' ') return KeyCode::Space;
        return KeyCode::None;
    }
    for (const Named& n : kNamed)
        if (EqualNoCase(name, n.name)) return n.key;
    if (name.size() == 6 && EqualNoCase(name.substr(0, 5), "alpha") && name[5] >= '0' && name[5] <= '9')
        return static_cast<KeyCode>(name[5]);
    if ((name.size() == 2 || name.size() == 3) && (name[0] == 'F' || name[0] == 'f')) {
        int n = 0;
        for (char c : name.substr(1)) {
            if (c < '0' || c > '9') return KeyCode::None;
            n = n * 10 + (c - '0');
        }
        // F1 to F12 are taken to be consecutive: "F12" gives n = 12, so F1 + 11. "F0" and "F13"
        // end up as None.
        if (n >= 1 && n <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n - 1);
    }
    return KeyCode::None;
}

// A named key reads back as itself through KeyCodeFromName: 'a' becomes "A" and '5' becomes
// "Alpha5". A code without a name becomes "None", which reads back as KeyCode::None.
std::string KeyCodeName(KeyCode key) {
    int k = static_cast<int>(key);
    if (k >= 'a' && k <= 'z') return std::string(1, static_cast<char>(std::toupper(k)));
    if (k >= '0' && k <= '9') return std::string("Alpha") + static_cast<char>(k);
    if (k >= static_cast<int>(KeyCode::F1) && k <= static_cast<int>(KeyCode::F12))
        return "F" + std::to_string(k - static_cast<int>(KeyCode::F1) + 1);
    for (const Named& n : kNamed)
        if (n.key == key) return n.name;
    return "None";
}

}  // namespace engine
