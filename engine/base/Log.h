#pragma once
// One logger for engine and game. Messages go to stderr (filtered by the --log level) and
// to every sink (the crash log, tests). The game can switch its own logging off at run time
// (as GameManager does at start); errors and messages the --log flag asked for still pass.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Trace = 0, Debug = 1, Info = 2, Warning = 3, Error = 4, Off = 5 };

struct LogMessage {
    LogLevel level;
    std::string_view text;
};

class Log {
  public:
    using Sink = std::function<void(const LogMessage&)>;

    // Lowest level printed to stderr. Default Info; --log sets it and marks it explicit.
    static void SetLevel(LogLevel level, bool explicitByFlag = false);
    static LogLevel Level();
    // The engine's "log enabled" switch: off drops everything below Error unless the
    // --log flag asked for that level explicitly.
    static void SetEnabled(bool enabled);
    static bool Enabled();

    // A sink may log (its message reaches the sinks once more); it must not add or remove sinks.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    static void Write(LogLevel level, std::string_view text);

    template <class... A>
    static void Trace(const A&... a) {
        Format(LogLevel::Trace, a...);
    }
    template <class... A>
    static void Debug(const A&... a) {
        Format(LogLevel::Debug, a...);
    }
    template <class... A>
    static void Info(const A&... a) {
        Format(LogLevel::Info, a...);
    }
    template <class... A>
    static void Warning(const A&... a) {
        Format(LogLevel::Warning, a...);
    }
    template <class... A>
    static void Error(const A&... a) {
        Format(LogLevel::Error, a...);
    }

    static bool ParseLevel(std::string_view name, LogLevel& out);
    static const char* LevelName(LogLevel level);

  private:
    template <class... A>
    static void Format(LogLevel level, const A&... a) {
        if (!Passes(level)) return;
        std::ostringstream s;
        (s << ... << a);
        Write(level, s.str());
    }
    static bool Passes(LogLevel level);
};

}  // namespace engine
