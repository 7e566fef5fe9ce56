/*
 * Turns loosely typed JSON into typed configuration answers. Fetched values wait in a slot of
 * their own until Activate moves them over the active layer as a whole. Each typed getter hands
 * Get one of the RemoteAs converters, and Get tries the active layer, then the defaults, then the
 * caller's fallback. A converter answers nullopt for a value it can't use, and that is what sends
 * the search on to the next layer.
 */
#include "engine/device/RemoteConfigValues.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace engine::device {
namespace {

// The unsigned char parameter matters: tolower is undefined for the negative values a plain char
// can hold.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Returns a view into the caller's text, so that text must outlive the result.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// The pointer leads into the layer itself and holds only until that layer is replaced.
const Json* Find(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(std::string(key));
    return it == object.end() ? nullptr : &*it;
}

}  // namespace

std::optional<bool> RemoteAsBool(const Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    // Of the integers only 0 and 1 count as a bool; 2 is refused, and so is 1.0, which is stored
    // as a float.
    if (value.is_number_integer()) {
        int64_t n = value.get<int64_t>();
        if (n == 0 || n == 1) return n == 1;
        return std::nullopt;
    }
    if (!value.is_string()) return std::nullopt;
    std::string text = Lower(std::string(Trim(value.get<std::string>())));
    if (text == "true" || text == "1" || text == "yes" || text == "on") return true;
    if (text == "false" || text == "0" || text == "no" || text == "off") return false;
    return std::nullopt;
}

std::optional<int64_t> RemoteAsLong(const Json& value) {
    if (value.is_number_integer()) {
        // An unsigned value above the int64_t maximum would wrap to a negative number in the
        // conversion below, so 9223372036854775808 is refused.
        if (value.is_number_unsigned() &&
            value.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
            return std::nullopt;
        return value.get<int64_t>();
    }
    if (value.is_number_float()) {
        double d = value.get<double>();
        // 3.0 passes and 2.5 does not. The 9.0e18 bound lies below 2^63 (about 9.22e18), which
        // keeps the cast in range.
        if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.0e18) return std::nullopt;
        return static_cast<int64_t>(d);
    }
    if (!value.is_string()) return std::nullopt;
    // The string needs a name here because Trim's view points into it.
    std::string text = value.get<std::string>();
    std::string_view t = Trim(text);
    // from_chars doesn't accept a leading plus sign.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    int64_t n = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    // The whole text must be consumed: "12" gives 12, while "12abc" and "12.0" stop early and are
    // refused. Overflow shows up in ec.
    if (ec != std::errc() || end != t.data() + t.size() || t.empty()) return std::nullopt;
    return n;
}

std::optional<double> RemoteAsDouble(const Json& value) {
    if (value.is_number()) return value.get<double>();
    if (!value.is_string()) return std::nullopt;
    std::string text = value.get<std::string>();
    std::string_view t = Trim(text);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    double d = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
    // from_chars also reads "inf" and "nan", so the finite check has to come after parsing.
    if (ec != std::errc() || end != t.data() + t.size() || t.empty() || !std::isfinite(d))
        return std::nullopt;
    return d;
}

// Null answers nullopt so that the next layer is asked; objects and arrays come out as JSON text
// like numbers do.
std::optional<std::string> RemoteAsString(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return std::nullopt;
    return value.dump();
}

void RemoteConfigValues::SetDefaults(const Json& defaults) {
    defaults_ = defaults.is_object() ? defaults : Json::object();
}

// A non-object becomes an empty object that still counts as waiting, so the next Activate answers
// true and leaves no active values.
void RemoteConfigValues::SetFetched(Json values) {
    fetched_ = values.is_object() ? std::move(values) : Json::object();
}

bool RemoteConfigValues::Activate() {
    if (!fetched_) return false;
    // The new set replaces the old one without merging; a key it lacks falls back to the defaults.
    active_ = std::move(*fetched_);
    // Moving from the optional's content leaves the optional engaged; without the reset a second
    // Activate would answer true and overwrite the active values.
    fetched_.reset();
    return true;
}

// Tells presence only: a key whose value no getter can convert still counts.
bool RemoteConfigValues::HasRemoteValue(std::string_view key) const {
    return Find(active_, key) != nullptr;
}

// A failed conversion counts as a missing key. With "fast" active and 3 as the default for the
// same key, GetInt answers 3.
template <class T, class Convert>
T RemoteConfigValues::Get(std::string_view key, T fallback, Convert convert) const {
    for (const Json* layer : {&active_, &defaults_}) {
        if (const Json* v = Find(*layer, key))
            if (auto converted = convert(*v)) return static_cast<T>(*converted);
    }
    return fallback;
}

bool RemoteConfigValues::GetBool(std::string_view key, bool fallback) const {
    return Get(key, fallback, RemoteAsBool);
}

int RemoteConfigValues::GetInt(std::string_view key, int fallback) const {
    // The range check sits inside the converter so that an active 3000000000 falls through to the
    // default instead of being narrowed by the cast in Get.
    return Get(key, fallback, [](const Json& v) -> std::optional<int64_t> {
        std::optional<int64_t> n = RemoteAsLong(v);
        if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
            return std::nullopt;
        return n;
    });
}

int64_t RemoteConfigValues::GetLong(std::string_view key, int64_t fallback) const {
    return Get(key, fallback, RemoteAsLong);
}

double RemoteConfigValues::GetDouble(std::string_view key, double fallback) const {
    return Get(key, fallback, RemoteAsDouble);
}

std::string RemoteConfigValues::GetString(std::string_view key, std::string_view fallback) const {
    return Get(key, std::string(fallback), RemoteAsString);
}

}  // namespace engine::device
