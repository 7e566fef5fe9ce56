#pragma once
// The game's log facade over the crash-reporting service: messages become log lines of the
// crash report, errors become non-fatal reports, warnings are dropped.
#include <exception>
#include <string_view>

class Logger {
  public:
    static void Log(std::string_view message);
    static void LogError(const std::exception& exception);
    static void LogWarning(std::string_view message);
};
