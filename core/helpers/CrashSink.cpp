/*
 * Sends log lines and error texts to two installed functions. Each one falls back to the engine
 * log on its own, so one may be set while the other is null.
 */
#include "core/helpers/CrashSink.h"

#include "engine/base/Log.h"

namespace {
struct Sink {
    CrashSink::LogFunction log;
    CrashSink::ExceptionFunction recordException;
};
// The static is built on first use, so a call made during another file's static initialisation
// still finds a constructed sink.
Sink& Current() {
    static Sink sink;
    return sink;
}
}  // namespace

void CrashSink::Set(LogFunction log, ExceptionFunction recordException) {
    Current() = Sink{std::move(log), std::move(recordException)};
}

void CrashSink::Reset() {
    Current() = Sink{};
}

void CrashSink::Log(std::string_view message) {
    if (Current().log)
        Current().log(message);
    else
        engine::Log::Info(message);
}

void CrashSink::RecordException(const std::exception& error) {
    if (Current().recordException)
        Current().recordException(error.what());
    else
        engine::Log::Error("non-fatal error: ", error.what());
}
