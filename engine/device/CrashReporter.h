#pragma once
// The crash-reporting service: log lines and non-fatal exception reports that go with the
// next crash report, plus keys and a user id attached to it. The desktop stand-in writes them
// as JSON lines to crash.log in the data folder (DesktopCrashReporter); tests use
// TestCrashReporter.
#include <memory>
#include <string_view>

namespace engine::device {

class ICrashReporter {
  public:
    virtual ~ICrashReporter() = default;

    virtual void Log(std::string_view message) = 0;
    // A non-fatal report: the exception's text, with the keys and user id set so far.
    virtual void RecordException(std::string_view message) = 0;
    virtual void SetCustomKey(std::string_view key, std::string_view value) = 0;
    virtual void SetUserId(std::string_view id) = 0;

    // What Registry::Get makes when nothing else was given: the desktop stand-in on
    // <data folder>/crash.log.
    static std::unique_ptr<ICrashReporter> CreateDefault();
};

}  // namespace engine::device
