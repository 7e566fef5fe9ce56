#pragma once
// Typed getters over the remote-configuration service. Set up once when the services start
// (GameService: RemoteConfigInit, then FetchData); every getter answers its caller's default until the
// in-app defaults are applied (InitSuccess) and the activated values hold the key. Fetched
// values count only once activated. A value of the wrong form gives the default.
//
// The cached getters read a key -> text table filled at set-up from the preference-store
// text "CONFIG_CACHED" (a JSON object). Nothing in the game writes that key or calls them.
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine::device {
struct FetchResult;
}

class TovaskRemoteConfig {
  public:
    static constexpr std::string_view ConfigCachedKey = "CONFIG_CACHED";
    static constexpr double kCacheExpirySeconds = 3 * 60 * 60;

    static bool isInit;
    static bool InitSuccess;
    static std::map<std::string, std::string> cachedConfig;

    static void RemoteConfigInit();
    // Fetches (3 hours of cache) and activates what came; onFetchComplete runs when the fetch
    // has answered, whatever its outcome.
    static void FetchData(std::function<void()> onFetchComplete = nullptr);

    static bool GetBoolConfig(std::string_view key, bool defaultValue);
    static int GetIntConfig(std::string_view key, int defaultValue);
    static float GetFloatConfig(std::string_view key, float defaultValue);
    static std::string GetStringConfig(std::string_view key, std::string_view defaultValue);

    static std::string CachedStringConfig(std::string_view key, std::string_view defaultValue);
    static int CachedIntConfig(std::string_view key, int defaultValue);
    static float CachedFloatConfig(std::string_view key, float defaultValue);
    // True when the cached text parses to the int 1.
    static bool CachedBoolConfig(std::string_view key, bool defaultValue);
    // Replaces the cached table; null gives an empty one.
    static void OnLoadConfig(const std::map<std::string, std::string>* Data);

    // Forgets the set-up (tests, a fresh service registry).
    static void Reset();

  private:
    static void FetchComplete(const engine::device::FetchResult& result,
                              const std::function<void()>& onFetchComplete);
    // The service holds an activated value for the key and the defaults are applied.
    static bool HasValue(std::string_view key);
};
