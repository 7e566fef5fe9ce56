#pragma once
// The remote configuration service: in-app defaults, a fetch of the values set on the server
// (kept for a cache expiry), activation, and typed getters. Fetched values reach the getters
// only after Activate; until then every getter answers the in-app default, else the caller's
// (see RemoteConfigValues for how values convert). Every completion callback runs later, on
// the main thread during a frame.
//
// The desktop stand-in reads remote_config.json in the data folder (DesktopRemoteConfig);
// tests use TestRemoteConfig. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Reflect.h"

namespace engine::device {

enum class FetchStatus { NoFetchYet, Pending, Success, Failure, Throttled };
const char* FetchStatusName(FetchStatus status);

struct FetchResult {
    FetchStatus status = FetchStatus::Failure;  // Success, Failure or Throttled
    bool canceled = false;
    bool fromCache = false;  // answered from the last fetch, still within the cache expiry
    std::string message;     // why it failed
};

struct FetchInfo {
    FetchStatus lastStatus = FetchStatus::NoFetchYet;
    int64_t lastFetchTime = 0;   // local wall-clock seconds of the last successful fetch; 0 none
    int64_t throttledUntil = 0;  // local wall-clock seconds; 0 when not throttled
};

class IRemoteConfig {
  public:
    virtual ~IRemoteConfig() = default;

    // A JSON object of key -> value.
    virtual void SetDefaults(const Json& defaults, std::function<void()> onDone) = 0;
    // Fetches unless the last successful fetch is younger than cacheExpirySeconds.
    virtual void Fetch(double cacheExpirySeconds, std::function<void(const FetchResult&)> onDone) = 0;
    // Makes the fetched values active; onDone tells whether fetched values were waiting.
    virtual void Activate(std::function<void(bool activated)> onDone) = 0;
    virtual FetchInfo Info() const = 0;

    // Whether the active values (from the server) hold the key.
    virtual bool HasRemoteValue(std::string_view key) const = 0;
    virtual bool GetBool(std::string_view key, bool fallback = false) const = 0;
    virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
    virtual int64_t GetLong(std::string_view key, int64_t fallback = 0) const = 0;
    virtual double GetDouble(std::string_view key, double fallback = 0) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback = "") const = 0;

    // The desktop stand-in on <data folder>/remote_config.json.
    static std::unique_ptr<IRemoteConfig> CreateDefault();
};

}  // namespace engine::device
