#include "engine/device/DesktopCrashReporter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/base/Reflect.h"
#include "engine/device/CrashLogSink.h"

namespace engine::device {
namespace {

std::string UtcNow() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(millis));
    return text;
}

}  // namespace

DesktopCrashReporter::DesktopCrashReporter(std::filesystem::path file) : file_(std::move(file)) {}

void DesktopCrashReporter::Log(std::string_view message) {
    Append("log", message, false);
}

void DesktopCrashReporter::RecordException(std::string_view message) {
    Append("exception", message, true);
}

void DesktopCrashReporter::SetCustomKey(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    keys_[std::string(key)] = std::string(value);
}

void DesktopCrashReporter::SetUserId(std::string_view id) {
    std::lock_guard lock(mutex_);
    userId_ = std::string(id);
}

void DesktopCrashReporter::Append(std::string_view kind, std::string_view message, bool withContext) {
    std::lock_guard lock(mutex_);
    Json line = Json::object();
    line["time"] = UtcNow();
    line["kind"] = kind;
    line["message"] = message;
    if (withContext && !userId_.empty()) line["user"] = userId_;
    if (withContext && !keys_.empty()) line["keys"] = keys_;
    // Messages carry whatever text the game had: bytes that are not UTF-8 become U+FFFD.
    std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";

    std::error_code ec;
    if (!sizeKnown_) {
        std::uintmax_t size = std::filesystem::file_size(file_, ec);
        size_ = ec ? 0 : size;
        sizeKnown_ = true;
    }
    if (size_ + text.size() > kMaxBytes && size_ > 0) {
        std::filesystem::rename(file_, file_.string() + ".1", ec);
        size_ = 0;
    }

    std::string failure;
    int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        failure = std::strerror(errno);
    } else {
        ssize_t written = ::write(fd, text.data(), text.size());
        if (written != static_cast<ssize_t>(text.size()))
            failure = written < 0 ? std::strerror(errno) : "short write";
        ::close(fd);
    }
    if (failure.empty()) {
        size_ += text.size();
        return;
    }
    // Inside the log sink engine::Log is busy with this very message: warn on a later call.
    if (!warned_ && !InsideCrashLogSink()) {
        warned_ = true;
        engine::Log::Warning("DesktopCrashReporter: cannot write ", file_.string(), ": ", failure);
    }
}

}  // namespace engine::device
