/*
 * Connects the engine log and the crash reporter in both directions: the sink forwards logged
 * errors to the reporter, while the Send functions call the reporter first and then echo to the
 * log. Two per-thread flags keep one path from triggering the other.
 */
#include "engine/device/CrashLogSink.h"

#include <string>

#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/device/CrashReporter.h"
#include "engine/device/Registry.h"

namespace engine::device {
namespace {

// Set while the sink calls the reporter; the sink drops messages logged from within that call
// instead of recursing.
thread_local bool insideSink = false;
// Set while this file echoes a message to the engine log: the sink lets it pass.
thread_local bool echoing = false;

// Sets a thread-local flag for one scope.
class FlagScope {
  public:
    explicit FlagScope(bool& flag) : flag_(flag), saved_(flag) { flag_ = true; }
    // Restores the earlier value rather than false, so a nested scope doesn't clear the flag for
    // the outer one.
    ~FlagScope() { flag_ = saved_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

  private:
    bool& flag_;
    bool saved_;
};

}  // namespace

int InstallCrashLogSink() {
    Registry::Get<ICrashReporter>();
    return Log::AddSink([](const LogMessage& message) {
        if (message.level < LogLevel::Error || message.level == LogLevel::Off || echoing || insideSink)
            return;
        ICrashReporter* reporter = Registry::Find<ICrashReporter>();
        if (reporter == nullptr) return;
        FlagScope scope(insideSink);
        reporter->Log(message.text);
    });
}

void RemoveCrashLogSink(int id) {
    Log::RemoveSink(id);
}

void SendToCrashReporter(std::string_view message) {
    Registry::Get<ICrashReporter>().Log(message);
    FlagScope scope(echoing);
    Log::Info(message);
}

void SendExceptionToCrashReporter(std::string_view message) {
    Registry::Get<ICrashReporter>().RecordException(message);
    // The echo is at Error level, which the sink would otherwise forward as a second report.
    FlagScope scope(echoing);
    Log::Error("exception: ", message);
}

void SendExceptionToCrashReporter(std::exception_ptr error) {
    SendExceptionToCrashReporter(DescribeException(error));
}

bool InsideCrashLogSink() {
    return insideSink;
}

}  // namespace engine::device
