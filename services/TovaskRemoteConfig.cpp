/*
 * Guards the remote-configuration service behind getters that fall back to the caller's default.
 * RemoteConfigInit applies empty in-app defaults and loads the cached table; FetchData then asks
 * for new values, and FetchComplete activates them. The live getters pass through HasValue, which
 * depends on InitSuccess, while the cached getters read only the in-memory table and work without
 * the service. All state is static and shared by every caller.
 */
#include "services/TovaskRemoteConfig.h"

#include <charconv>
#include <cmath>

#include "core/helpers/Helper.h"
#include "engine/base/Log.h"
#include "engine/base/Reflect.h"
#include "engine/device/Registry.h"
#include "engine/device/RemoteConfig.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/WallClock.h"

bool TovaskRemoteConfig::isInit = false;
bool TovaskRemoteConfig::InitSuccess = false;
std::map<std::string, std::string> TovaskRemoteConfig::cachedConfig;

namespace {

// Looked up on each use and not kept, so a service replaced in the registry is picked up by the
// next call.
engine::device::IRemoteConfig& Service() {
    return engine::device::Registry::Get<engine::device::IRemoteConfig>();
}

std::string TimeText(int64_t localSeconds) {
    return Helper::FormatDateTime(engine::DateTime::FromLocalSeconds(localSeconds));
}

// Accepts the text only when the whole of it is a number in range: "12" gives 12, while "12px", "
// 12" and an empty text fail.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

void TovaskRemoteConfig::RemoteConfigInit() {
    if (isInit) return;
    // Set before the service answers, so a second call does nothing even while the defaults are
    // still being applied. InitSuccess follows only in the callback.
    isInit = true;
    Service().SetDefaults(engine::Json::object(), [] {
        engine::Log::Info("RemoteConfig configured and ready!");
        InitSuccess = true;
    });

    std::string cached = engine::PlayerPrefs::GetString(ConfigCachedKey, "");
    if (cached.empty()) return;
    // Parsing runs with exceptions off; broken text comes back as a discarded value, which the
    // next check catches.
    engine::Json parsed = engine::Json::parse(cached, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        engine::Log::Warning("TovaskRemoteConfig: the cached configuration \"", ConfigCachedKey,
                             "\" is not a JSON object; ignored");
        return;
    }
    // Filled aside and moved in at the end, so unusable text leaves the present table alone.
    // Values that are not strings are kept as their JSON text: {"a":5,"b":"x","c":true} gives "5",
    // "x" and "true".
    std::map<std::string, std::string> table;
    for (auto it = parsed.begin(); it != parsed.end(); ++it)
        table[it.key()] = it.value().is_string() ? it.value().get<std::string>() : it.value().dump();
    cachedConfig = std::move(table);
}

void TovaskRemoteConfig::FetchData(std::function<void()> onFetchComplete) {
    engine::Log::Info("Fetching data...");
    Service().Fetch(kCacheExpirySeconds, [onFetchComplete = std::move(onFetchComplete)](
                                             const engine::device::FetchResult& result) {
        FetchComplete(result, onFetchComplete);
    });
}

void TovaskRemoteConfig::FetchComplete(const engine::device::FetchResult& result,
                                       const std::function<void()>& onFetchComplete) {
    // The caller is told before activation is even requested, so its callback cannot count on the
    // values just fetched.
    if (onFetchComplete) onFetchComplete();

    if (result.canceled)
        engine::Log::Info("Fetch canceled.");
    else if (result.status != engine::device::FetchStatus::Success)
        engine::Log::Info("Fetch encountered an error.");
    else
        engine::Log::Info("Fetch completed successfully!");

    engine::device::IRemoteConfig& remote = Service();
    const engine::device::FetchInfo info = remote.Info();
    // Activation follows the service's own last status; the result passed in only chooses the log
    // line above.
    switch (info.lastStatus) {
        case engine::device::FetchStatus::Success:
            remote.Activate([](bool) {
                engine::Log::Info("Remote data loaded and ready (last fetch time ",
                                  TimeText(Service().Info().lastFetchTime), ").");
            });
            break;
        case engine::device::FetchStatus::Throttled:
            engine::Log::Info("Fetch throttled until ", TimeText(info.throttledUntil));
            break;
        case engine::device::FetchStatus::Failure:
            engine::Log::Info("Fetch failed for unknown reason");
            break;
        case engine::device::FetchStatus::Pending:
        case engine::device::FetchStatus::NoFetchYet:
            engine::Log::Info("Latest Fetch call still pending.");
            break;
    }
}

bool TovaskRemoteConfig::HasValue(std::string_view key) {
    // InitSuccess is tested first, so the service is not asked for a key before its defaults are
    // applied.
    return InitSuccess && Service().HasRemoteValue(key);
}

bool TovaskRemoteConfig::GetBoolConfig(std::string_view key, bool defaultValue) {
    if (!HasValue(key)) return defaultValue;
    return Service().GetBool(key, defaultValue);
}

int TovaskRemoteConfig::GetIntConfig(std::string_view key, int defaultValue) {
    if (!HasValue(key)) return defaultValue;
    return Service().GetInt(key, defaultValue);
}

float TovaskRemoteConfig::GetFloatConfig(std::string_view key, float defaultValue) {
    if (!HasValue(key)) return defaultValue;
    double value = Service().GetDouble(key, defaultValue);
    // A double can be finite and still too large for a float, such as 1e300; the default is used
    // then.
    return std::isfinite(static_cast<float>(value)) ? static_cast<float>(value) : defaultValue;
}

std::string TovaskRemoteConfig::GetStringConfig(std::string_view key, std::string_view defaultValue) {
    if (!HasValue(key)) return std::string(defaultValue);
    return Service().GetString(key, defaultValue);
}

std::string TovaskRemoteConfig::CachedStringConfig(std::string_view key, std::string_view defaultValue) {
    auto it = cachedConfig.find(std::string(key));
    return it == cachedConfig.end() ? std::string(defaultValue) : it->second;
}

int TovaskRemoteConfig::CachedIntConfig(std::string_view key, int defaultValue) {
    auto it = cachedConfig.find(std::string(key));
    int value = 0;
    // The number must be a whole int: "7" gives 7, but "7.5" gives the default.
    if (it == cachedConfig.end() || !ParseNumber(it->second, value)) return defaultValue;
    return value;
}

float TovaskRemoteConfig::CachedFloatConfig(std::string_view key, float defaultValue) {
    auto it = cachedConfig.find(std::string(key));
    float value = 0;
    // The parser also accepts "inf" and "nan" as floats, so finiteness is checked separately.
    if (it == cachedConfig.end() || !ParseNumber(it->second, value) || !std::isfinite(value))
        return defaultValue;
    return value;
}

bool TovaskRemoteConfig::CachedBoolConfig(std::string_view key, bool defaultValue) {
    auto it = cachedConfig.find(std::string(key));
    int value = 0;
    if (it == cachedConfig.end() || !ParseNumber(it->second, value)) return defaultValue;
    // "1" is true and any other int, such as "0" or "2", is false. The text "true" is no int and
    // gives the default.
    return value == 1;
}

void TovaskRemoteConfig::OnLoadConfig(const std::map<std::string, std::string>* Data) {
    // Only memory changes; the saved text stays, and a set-up after Reset reads it again.
    cachedConfig = Data ? *Data : std::map<std::string, std::string>{};
}

// Clearing isInit lets RemoteConfigInit run again. The service's own values and the saved text are
// not touched.
void TovaskRemoteConfig::Reset() {
    isInit = false;
    InitSuccess = false;
    cachedConfig.clear();
}
