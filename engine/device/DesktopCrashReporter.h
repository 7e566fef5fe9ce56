#pragma once
// The desktop stand-in of the crash-reporting service. Appends one JSON object per line:
//   {"time":"2026-01-01T12:00:00.000Z","kind":"log","message":"..."}
//   {"time":...,"kind":"exception","message":"...","user":"...","keys":{"level":"3"}}
// ("user" and "keys" only once set). Each line is one write to a file opened for appending,
// so lines of a crashing program are whole. When the file grows past kMaxBytes it becomes
// crash.log.1 (replacing the one before) and a new file starts.
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/device/CrashReporter.h"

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

    const std::filesystem::path& file() const { return file_; }

  private:
    void Append(std::string_view kind, std::string_view message, bool withContext);

    std::filesystem::path file_;
    std::mutex mutex_;
    std::map<std::string, std::string> keys_;
    std::string userId_;
    std::uintmax_t size_ = 0;  // bytes in the file, as last known
    bool sizeKnown_ = false;
    bool warned_ = false;  // a failed write was logged once already
};

}  // namespace engine::device
