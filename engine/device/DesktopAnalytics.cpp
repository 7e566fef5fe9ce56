/*
 * Writes events and user properties as JSON lines and simulates the availability check. StartCheck
 * notes the time and creates a frame hook; the hook runs Tick, which moves the status out of
 * Checking once enough real time has passed. Logging does not look at that status, only at the
 * collection switch.
 */
#include "engine/device/DesktopAnalytics.h"

#include "engine/base/Log.h"
#include "engine/store/DataFolder.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"

namespace engine::device {

const char* ServiceStatusName(ServiceStatus status) {
    switch (status) {
        case ServiceStatus::Checking:
            return "checking";
        case ServiceStatus::Available:
            return "available";
        case ServiceStatus::Unavailable:
            return "unavailable";
    }
    return "?";
}

std::unique_ptr<IAnalytics> IAnalytics::CreateDefault() {
    return std::make_unique<DesktopAnalytics>(DataFolder::Path() / DesktopAnalytics::kFileName);
}

DesktopAnalytics::DesktopAnalytics(std::filesystem::path file, DesktopAnalyticsSettings settings)
    : settings_(settings), out_(std::move(file)) {}

DesktopAnalytics::~DesktopAnalytics() = default;

void DesktopAnalytics::StartCheck() {
    // A repeated call must not move checkStartedAt_, or the check would end later.
    if (check_ || status_.load() != ServiceStatus::Checking) return;
    checkStartedAt_ = Time::realtimeSinceStartupAsDouble();
    check_ = std::make_unique<FrameHook>("desktop analytics check", [this] { Tick(); });
}

void DesktopAnalytics::Tick() {
    if (status_.load() != ServiceStatus::Checking) return;
    // The 1e-9 absorbs rounding: from 0.1 to 0.3 the difference is 0.19999999999999998, which
    // would otherwise miss a 0.2 second check by a frame.
    if (Time::realtimeSinceStartupAsDouble() - checkStartedAt_ + 1e-9 < settings_.checkSeconds) return;
    status_.store(settings_.available ? ServiceStatus::Available : ServiceStatus::Unavailable);
}

void DesktopAnalytics::SetSessionTimeout(double seconds) {
    sessionTimeout_.store(seconds);
}

void DesktopAnalytics::LogEvent(std::string_view name, const AnalyticsParameters& parameters) {
    if (!collecting_.load()) return;
    Json params = Json::object();
    // The visit assigns the held type itself, so an integer stays a number in the file. A repeated
    // name keeps its last value.
    for (const AnalyticsParameter& p : parameters)
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    Json line = Json::object();
    line["time"] = WallClock::Now().ToString();
    line["kind"] = "event";
    line["name"] = name;
    line["params"] = std::move(params);
    Write(line);
}

void DesktopAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    if (!collecting_.load()) return;
    Json line = Json::object();
    line["time"] = WallClock::Now().ToString();
    line["kind"] = "user_property";
    line["name"] = name;
    line["value"] = value;
    Write(line);
}

void DesktopAnalytics::Write(const Json& line) {
    std::string failure;
    if (out_.Append(line, failure)) return;
    // exchange returns the previous value, so only the first failure warns, even when two threads
    // fail together; the failed line is not retried.
    if (!warned_.exchange(true))
        Log::Warning("DesktopAnalytics: cannot write ", out_.file().string(), ": ", failure);
}

}  // namespace engine::device
