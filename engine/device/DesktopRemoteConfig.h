#pragma once
// The desktop stand-in of the remote configuration service. The "server" is a JSON object in
// remote_config.json in the data folder, read by each fetch that the cache does not answer:
//   {"config_check_internet": false, "config_show_rate_game": 3, "min_value_revenue": "0.5"}
// No file is a server with nothing set. A file that does not parse (or is not an object) is
// ignored with a log line, and so is one larger than kMaxBytes: the fetch fails and the values stay as they
// were, so getters keep answering their defaults. Without a network (IReachability) a fetch fails. Each
// completion arrives through the main-thread queue on the next frame.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/device/RemoteConfig.h"
#include "engine/device/RemoteConfigValues.h"

namespace engine::device {

class DesktopRemoteConfig : public IRemoteConfig {
  public:
    static constexpr const char* kFileName = "remote_config.json";
    // The largest answer read; a larger one fails the fetch and changes nothing.
    static constexpr uintmax_t kMaxBytes = 1u << 20;

    explicit DesktopRemoteConfig(std::filesystem::path file);

    void SetDefaults(const Json& defaults, std::function<void()> onDone) override;
    void Fetch(double cacheExpirySeconds, std::function<void(const FetchResult&)> onDone) override;
    void Activate(std::function<void(bool activated)> onDone) override;
    FetchInfo Info() const override { return info_; }

    bool HasRemoteValue(std::string_view key) const override { return values_.HasRemoteValue(key); }
    bool GetBool(std::string_view key, bool fallback = false) const override {
        return values_.GetBool(key, fallback);
    }
    int GetInt(std::string_view key, int fallback = 0) const override {
        return values_.GetInt(key, fallback);
    }
    int64_t GetLong(std::string_view key, int64_t fallback = 0) const override {
        return values_.GetLong(key, fallback);
    }
    double GetDouble(std::string_view key, double fallback = 0) const override {
        return values_.GetDouble(key, fallback);
    }
    std::string GetString(std::string_view key, std::string_view fallback = "") const override {
        return values_.GetString(key, fallback);
    }

    const std::filesystem::path& file() const { return file_; }

  private:
    // Runs on the main thread: reads the file and finishes one fetch.
    FetchResult CompleteFetch(double cacheExpirySeconds);

    std::filesystem::path file_;
    RemoteConfigValues values_;
    FetchInfo info_;
    std::optional<double> lastSuccessAt_;  // real time of the last successful fetch
    // Tasks on the main-thread queue hold a weak reference: a service gone drops them.
    std::shared_ptr<DesktopRemoteConfig*> self_;
};

}  // namespace engine::device
