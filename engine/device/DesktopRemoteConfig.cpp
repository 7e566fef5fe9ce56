/*
 * Plays the remote configuration server from a local JSON file. Fetch only marks the status as
 * pending and queues a task; CompleteFetch reads the file when that task runs on the main thread,
 * and a good answer goes into values_. Activate acts on values_ within the call and only its
 * callback comes later, so an Activate made right after Fetch runs before that fetch has read
 * anything. Call it from the fetch callback to work on the new values.
 */
#include "engine/device/DesktopRemoteConfig.h"

#include <fstream>
#include <sstream>

#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/device/Reachability.h"
#include "engine/store/DataFolder.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"

namespace engine::device {

const char* FetchStatusName(FetchStatus status) {
    switch (status) {
        case FetchStatus::NoFetchYet:
            return "no fetch yet";
        case FetchStatus::Pending:
            return "pending";
        case FetchStatus::Success:
            return "success";
        case FetchStatus::Failure:
            return "failure";
        case FetchStatus::Throttled:
            return "throttled";
    }
    return "?";
}

std::unique_ptr<IRemoteConfig> IRemoteConfig::CreateDefault() {
    return std::make_unique<DesktopRemoteConfig>(DataFolder::Path() / DesktopRemoteConfig::kFileName);
}

namespace {

// Posts fn to run on the main thread while the service behind `self` still lives.
template <class F>
void Later(const std::shared_ptr<DesktopRemoteConfig*>& self, const char* where, F fn) {
    // The weak reference lets a task outlive the service without touching it, which the fetch task
    // relies on because it captures this. Holding alive during the call keeps only the pointer's
    // holder, not the service itself.
    MainThread::Post([weak = std::weak_ptr(self), where, fn = std::move(fn)]() mutable {
        std::shared_ptr<DesktopRemoteConfig*> alive = weak.lock();
        if (!alive) return;
        Errors::Guard(where, fn);
    });
}

}  // namespace

DesktopRemoteConfig::DesktopRemoteConfig(std::filesystem::path file)
    : file_(std::move(file)), self_(std::make_shared<DesktopRemoteConfig*>(this)) {}

// The callback comes for a non-object too; the log line is the only sign of it.
void DesktopRemoteConfig::SetDefaults(const Json& defaults, std::function<void()> onDone) {
    if (!defaults.is_object()) Log::Warning("DesktopRemoteConfig: defaults are not a JSON object; none set");
    values_.SetDefaults(defaults);
    Later(self_, "remote config defaults callback", [onDone = std::move(onDone)] {
        if (onDone) onDone();
    });
}

// The cache is judged when the task runs. Of two fetches queued together with an expiry of 60, the
// second is answered from the cache if the first succeeds.
void DesktopRemoteConfig::Fetch(double cacheExpirySeconds, std::function<void(const FetchResult&)> onDone) {
    info_.lastStatus = FetchStatus::Pending;
    Later(self_, "remote config fetch callback", [this, cacheExpirySeconds, onDone = std::move(onDone)] {
        FetchResult result = CompleteFetch(cacheExpirySeconds);
        if (onDone) onDone(result);
    });
}

FetchResult DesktopRemoteConfig::CompleteFetch(double cacheExpirySeconds) {
    FetchResult result;
    double now = Time::realtimeSinceStartupAsDouble();
    // With a success at 100 s and an expiry of 60, a fetch at 130 s is answered from the cache and
    // one at 160 s reads the file; an expiry of 0 makes every fetch read. This comes before the
    // network test, so a cached answer also works offline. It leaves lastSuccessAt_ alone, so hits
    // do not extend the time.
    if (lastSuccessAt_ && now - *lastSuccessAt_ < cacheExpirySeconds) {
        result.status = FetchStatus::Success;
        result.fromCache = true;
        info_.lastStatus = FetchStatus::Success;
        return result;
    }
    if (!NetworkReachable()) {
        result.message = "no network";
    } else {
        std::error_code ec;
        // Stays an empty object when there is no file, which then counts as a successful fetch.
        Json values = Json::object();
        bool ok = true;
        const auto size = std::filesystem::exists(file_, ec) ? std::filesystem::file_size(file_, ec) : 0;
        if (!ec && size > kMaxBytes) {
            // Parsed on the main thread: a bound on the text is a bound on the frame it costs.
            ok = false;
            // The shift turns bytes into MiB: 1048576 >> 20 is 1.
            result.message = "is larger than " + std::to_string(kMaxBytes >> 20) + " MiB";
            Log::Warning("DesktopRemoteConfig: ", file_.string(), " ", result.message,
                         "; ignored, the values stay as they were");
        } else if (std::filesystem::exists(file_, ec)) {
            std::ifstream in(file_, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            // With exceptions off, a bad text gives a discarded value instead of a throw. The
            // stream test below catches a file that could not be opened.
            values = Json::parse(text.str(), nullptr, false);
            if (!in || values.is_discarded() || !values.is_object()) {
                ok = false;
                result.message = values.is_discarded() || !in ? "does not parse" : "is not a JSON object";
                Log::Warning("DesktopRemoteConfig: ", file_.string(), " ", result.message,
                             "; ignored, the values stay as they were");
            }
        }
        if (ok) {
            values_.SetFetched(std::move(values));
            result.status = FetchStatus::Success;
            // Set on success only, so a failed fetch never starts a cache period. It is real time
            // since startup, while lastFetchTime is taken from the wall clock.
            lastSuccessAt_ = now;
            info_.lastFetchTime = WallClock::NowLocalSeconds();
        }
    }
    info_.lastStatus = result.status;
    if (result.status != FetchStatus::Success)
        Log::Info("DesktopRemoteConfig: fetch failed: ", result.message);
    return result;
}

void DesktopRemoteConfig::Activate(std::function<void(bool activated)> onDone) {
    bool activated = values_.Activate();
    Later(self_, "remote config activate callback", [activated, onDone = std::move(onDone)] {
        if (onDone) onDone(activated);
    });
}

}  // namespace engine::device
