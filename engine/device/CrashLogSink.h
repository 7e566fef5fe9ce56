#pragma once
// How messages reach the crash-reporting service (Registry::Get<ICrashReporter>()).
//
// - The engine log sink sends every Error-level engine::Log message (failures, exceptions
//   that escaped callbacks through engine::Errors) as a log line. Warnings and lower stay
//   out: they are noise in a crash report.
// - SendToCrashReporter and SendExceptionToCrashReporter are what the game's own Logger
//   calls: the message goes to the reporter (whatever the engine's log level or its
//   enabled switch) and is echoed to the engine log, without the sink sending it twice.
#include <exception>
#include <string_view>

namespace engine::device {

// Makes the crash reporter now (the sink itself never makes one) and adds the sink. Answers
// the sink's id for RemoveCrashLogSink.
int InstallCrashLogSink();
void RemoveCrashLogSink(int id);

// A log line for the crash report; echoed to the engine log at Info.
void SendToCrashReporter(std::string_view message);
// A non-fatal exception report; echoed to the engine log at Error.
void SendExceptionToCrashReporter(std::string_view message);
void SendExceptionToCrashReporter(std::exception_ptr error);

// True while the sink is handing a message to the reporter on this thread. A reporter must
// not call engine::Log then: the log is still delivering the message.
bool InsideCrashLogSink();

}  // namespace engine::device
