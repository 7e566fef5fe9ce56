#pragma once
// A remote configuration service for tests. Completions wait until the test runs them:
// RunPending for defaults and activation, AnswerFetch for each fetch with the values the
// "server" holds. Getters follow the same layers as the desktop stand-in.
#include <functional>
#include <string>
#include <vector>

#include "engine/device/RemoteConfig.h"
#include "engine/device/RemoteConfigValues.h"

namespace engine::device {

class TestRemoteConfig : public IRemoteConfig {
  public:
    struct FetchRequest {
        double cacheExpirySeconds;
        std::function<void(const FetchResult&)> onDone;
        bool answered = false;
    };

    void SetDefaults(const Json& defaults, std::function<void()> onDone) override;
    void Fetch(double cacheExpirySeconds, std::function<void(const FetchResult&)> onDone) override;
    void Activate(std::function<void(bool activated)> onDone) override;
    FetchInfo Info() const override { return info; }

    bool HasRemoteValue(std::string_view key) const override { return values.HasRemoteValue(key); }
    bool GetBool(std::string_view key, bool fallback = false) const override {
        return values.GetBool(key, fallback);
    }
    int GetInt(std::string_view key, int fallback = 0) const override { return values.GetInt(key, fallback); }
    int64_t GetLong(std::string_view key, int64_t fallback = 0) const override {
        return values.GetLong(key, fallback);
    }
    double GetDouble(std::string_view key, double fallback = 0) const override {
        return values.GetDouble(key, fallback);
    }
    std::string GetString(std::string_view key, std::string_view fallback = "") const override {
        return values.GetString(key, fallback);
    }

    // Runs the waiting defaults and activation completions, in call order. Answers how many ran.
    int RunPending();
    // Finishes the oldest unanswered fetch. A successful one brings `server` (a JSON object).
    bool AnswerFetch(FetchStatus status, const Json& server = Json::object(), bool canceled = false);

    RemoteConfigValues values;
    FetchInfo info;
    std::vector<Json> defaultsSet;
    std::vector<FetchRequest> fetches;
    int activations = 0;

  private:
    std::vector<std::function<void()>> pending_;
};

}  // namespace engine::device
