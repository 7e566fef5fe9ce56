/*
 * Splits a command-line style preference text at its first equals sign and turns the right side
 * into a typed value. An int:, float: or str: prefix fixes the type; without one the number
 * parsers are tried in turn, integer first. Failures come back as false plus a message.
 */
#include "engine/store/PrefArgument.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

// The end check rejects trailing characters, so "12a" fails, and a number outside int's range
// fails through ec.
bool ParseInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// from_chars also accepts "inf" and "nan"; the isfinite test turns those away.
bool ParseFloat(std::string_view text, float& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// Digits with an optional leading minus: what a bare integer looks like.
bool LooksIntegral(std::string_view text) {
    if (text.starts_with('-')) text.remove_prefix(1);
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

bool ParsePrefArgument(std::string_view text, PrefArgument& out, std::string& error) {
    size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        error = "expected KEY=VALUE in \"" + std::string(text) + "\"";
        return false;
    }
    std::string_view key = text.substr(0, equals);
    std::string_view value = text.substr(equals + 1);
    if (key.empty()) {
        error = "the key is empty in \"" + std::string(text) + "\"";
        return false;
    }
    // Built apart from out, so a failed parse leaves the caller's argument as it was.
    PrefArgument parsed{std::string(key), 0};
    if (value.starts_with("int:")) {
        int v = 0;
        if (!ParseInt(value.substr(4), v)) {
            error = "not a 32-bit integer: \"" + std::string(value.substr(4)) + "\"";
            return false;
        }
        parsed.value = v;
    } else if (value.starts_with("float:")) {
        float v = 0;
        if (!ParseFloat(value.substr(6), v)) {
            error = "not a finite number: \"" + std::string(value.substr(6)) + "\"";
            return false;
        }
        parsed.value = v;
    } else if (value.starts_with("str:")) {
        parsed.value = std::string(value.substr(4));
    } else {
        int i = 0;
        float f = 0;
        // The order matters: "3000000000" overflows ParseInt, and LooksIntegral then reports it
        // instead of letting ParseFloat store it as a rounded float.
        if (ParseInt(value, i)) {
            parsed.value = i;
        } else if (LooksIntegral(value)) {
            error = "not a 32-bit integer: \"" + std::string(value) + "\"";
            return false;
        } else if (ParseFloat(value, f)) {
            parsed.value = f;
        } else {
            error = "cannot tell the type of \"" + std::string(value) +
                    "\": write int:, float: or str: before the value";
            return false;
        }
    }
    out = std::move(parsed);
    return true;
}

}  // namespace engine
