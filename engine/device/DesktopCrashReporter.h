#pragma once
// The desktop stand-in of the crash-reporting service. Appends one JSON object per line:
//   {"time":"2026-01-01T12:00:00.000Z","kind":"log","message":"..."}
//   {"time":...,"kind":"exception","message":"...","user":"...","keys":{"level":"3"}}
// ("user" and "keys" only once set; the time is the fixed wall clock in headless runs), through a
// JsonLinesFile: lines of a crashing program are whole, and past kMaxBytes the file becomes crash.log.1 and a
// new one starts.
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/device/CrashReporter.h"
#include "engine/device/JsonLinesFile.h"

namespace engine::device {

class DesktopCrashReporter : public ICrashReporter {
  public:
    static constexpr const char* kFileName = "crash.log";
    static constexpr std::uintmax_t kMaxBytes = 4u << 20;

    explicit DesktopCrashReporter(std::filesystem::path file);

    void Log(std::string_view message) override;
    void RecordException(std::string_view message) override;
    void SetCustomKey(std::string_view key, std::string_view value) override;
    void SetUserId(std::string_view id) override;

    const std::filesystem::path& file() const { return out_.file(); }

  private:
    void Append(std::string_view kind, std::string_view message, bool withContext);

    JsonLinesFile out_;
    std::mutex mutex_;
    std::map<std::string, std::string> keys_;
    std::string userId_;
    bool warned_ = false;  // a failed write was logged once already
};

}  // namespace engine::device
