#include "engine/device/DesktopCrashReporter.h"

#include <chrono>
#include <ctime>

#include "engine/base/Log.h"
#include "engine/base/Reflect.h"
#include "engine/device/CrashLogSink.h"
#include "engine/time/WallClock.h"

namespace engine::device {
namespace {

// The system clock in play; the fixed wall clock in headless runs (taken as UTC, whole
// seconds), so two runs with the same inputs write the same file.
std::string UtcNow() {
    if (WallClock::IsFixed()) return WallClock::Now().ToString() + ".000Z";
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(millis));
    return text;
}

}  // namespace

DesktopCrashReporter::DesktopCrashReporter(std::filesystem::path file) : out_(std::move(file), kMaxBytes) {}

void DesktopCrashReporter::Log(std::string_view message) {
    Append("log", message, false);
}

void DesktopCrashReporter::RecordException(std::string_view message) {
    Append("exception", message, true);
}

void DesktopCrashReporter::SetCustomKey(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    keys_[std::string(key)] = std::string(value);
}

void DesktopCrashReporter::SetUserId(std::string_view id) {
    std::lock_guard lock(mutex_);
    userId_ = std::string(id);
}

void DesktopCrashReporter::Append(std::string_view kind, std::string_view message, bool withContext) {
    // Taking the time under the lock keeps lines in the order of their timestamps, as long as the
    // system clock is not set back.
    std::lock_guard lock(mutex_);
    Json line = Json::object();
    line["time"] = UtcNow();
    line["kind"] = kind;
    line["message"] = message;
    if (withContext && !userId_.empty()) line["user"] = userId_;
    if (withContext && !keys_.empty()) line["keys"] = keys_;
    // Messages carry whatever text the game had: bytes that are not UTF-8 become U+FFFD.
    std::string failure;
    if (out_.Append(line, failure)) return;
    // Inside the log sink engine::Log is busy with this very message: warn on a later call.
    if (!warned_ && !InsideCrashLogSink()) {
        // Set only when a warning really goes out, so a failure inside the sink leaves the one
        // warning for a later call.
        warned_ = true;
        engine::Log::Warning("DesktopCrashReporter: cannot write ", out_.file().string(), ": ", failure);
    }
}

}  // namespace engine::device
