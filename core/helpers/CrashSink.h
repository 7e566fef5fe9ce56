#pragma once
// Where Logger's lines and non-fatal error reports go: the crash-reporting service of the
// device layer, which connects itself here at start. Until something is connected, lines go
// to the engine log (Info) and error reports to the engine log (Error).
#include <exception>
#include <functional>
#include <string_view>

class CrashSink {
  public:
    using LogFunction = std::function<void(std::string_view message)>;
    // Takes the error's text.
    using ExceptionFunction = std::function<void(std::string_view message)>;

    // Null functions restore the engine-log fallback.
    static void Set(LogFunction log, ExceptionFunction recordException);
    static void Reset();

    // A log line kept with the next crash report.
    static void Log(std::string_view message);
    // A non-fatal error report.
    static void RecordException(const std::exception& error);
};
