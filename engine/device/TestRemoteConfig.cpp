/*
 * Applies defaults and activation to `values` at once but holds back their completions, so the
 * test decides when the caller hears of them. Fetches wait in `fetches` until AnswerFetch stores
 * the server's values and calls back.
 */
#include "engine/device/TestRemoteConfig.h"

#include "engine/base/Errors.h"
#include "engine/time/WallClock.h"

namespace engine::device {

void TestRemoteConfig::SetDefaults(const Json& defaults, std::function<void()> onDone) {
    defaultsSet.push_back(defaults);
    values.SetDefaults(defaults);
    pending_.push_back([onDone = std::move(onDone)] {
        if (onDone) onDone();
    });
}

void TestRemoteConfig::Fetch(double cacheExpirySeconds, std::function<void(const FetchResult&)> onDone) {
    fetches.push_back({cacheExpirySeconds, std::move(onDone)});
    info.lastStatus = FetchStatus::Pending;
}

void TestRemoteConfig::Activate(std::function<void(bool activated)> onDone) {
    ++activations;
    // The outcome is fixed here: a fetch answered before RunPending does not change what this
    // callback is told.
    bool activated = values.Activate();
    pending_.push_back([activated, onDone = std::move(onDone)] {
        if (onDone) onDone(activated);
    });
}

int TestRemoteConfig::RunPending() {
    std::vector<std::function<void()>> now;
    // Swapped out first, so a completion that calls SetDefaults or Activate waits for the next
    // RunPending instead of growing the vector being looped over.
    now.swap(pending_);
    for (auto& fn : now)
        Errors::Guard("remote config callback", fn);
    return static_cast<int>(now.size());
}

bool TestRemoteConfig::AnswerFetch(FetchStatus status, const Json& server, bool canceled) {
    for (FetchRequest& r : fetches) {
        if (r.answered) continue;
        r.answered = true;
        FetchResult result;
        result.status = status;
        result.canceled = canceled;
        if (status == FetchStatus::Success) {
            values.SetFetched(server);
            info.lastFetchTime = WallClock::NowLocalSeconds();
        } else {
            result.message = "test failure";
        }
        // Set before the callback, so Info() read inside it shows this outcome.
        info.lastStatus = status;
        if (r.onDone) Errors::Guard("remote config fetch callback", [&] { r.onDone(result); });
        return true;
    }
    return false;
}

}  // namespace engine::device
