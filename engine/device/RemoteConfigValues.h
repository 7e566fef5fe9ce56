#pragma once
// The three layers of remote configuration values, shared by the desktop stand-in and the
// test double: in-app defaults, values fetched but not yet active, and active values. A
// getter answers the active value when there is one of a usable form, else the in-app
// default, else the caller's default. Values are JSON scalars as they came:
//   bool:   true/false, or the texts "true"/"false"/"1"/"0"/"yes"/"no"/"on"/"off" (any case)
//   int, long: an integer, a whole-valued number, or a text that is one, in range
//   double: a number or a text that is one
//   string: a text as it is; numbers and booleans as their JSON text
// Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Reflect.h"

namespace engine::device {

std::optional<bool> RemoteAsBool(const Json& value);
std::optional<int64_t> RemoteAsLong(const Json& value);
std::optional<double> RemoteAsDouble(const Json& value);
std::optional<std::string> RemoteAsString(const Json& value);

class RemoteConfigValues {
  public:
    // Replaces the in-app defaults; members of a non-object are ignored.
    void SetDefaults(const Json& defaults);
    // What a fetch brought; active after Activate.
    void SetFetched(Json values);
    // Makes the fetched values active. Answers false when no fetch was waiting.
    bool Activate();

    bool HasRemoteValue(std::string_view key) const;
    bool GetBool(std::string_view key, bool fallback) const;
    int GetInt(std::string_view key, int fallback) const;
    int64_t GetLong(std::string_view key, int64_t fallback) const;
    double GetDouble(std::string_view key, double fallback) const;
    std::string GetString(std::string_view key, std::string_view fallback) const;

    const Json& active() const { return active_; }
    const Json& defaults() const { return defaults_; }

  private:
    template <class T, class Convert>
    T Get(std::string_view key, T fallback, Convert convert) const;

    Json defaults_ = Json::object();
    Json active_ = Json::object();
    std::optional<Json> fetched_;
};

}  // namespace engine::device
