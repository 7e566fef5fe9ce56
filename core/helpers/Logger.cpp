/*
 * Passes messages and exceptions straight on to CrashSink and discards warnings without a trace.
 */
#include "core/helpers/Logger.h"

#include "core/helpers/CrashSink.h"

void Logger::Log(std::string_view message) {
    CrashSink::Log(message);
}

void Logger::LogError(const std::exception& exception) {
    CrashSink::RecordException(exception);
}

void Logger::LogWarning(std::string_view) {}
