/*
 * Appends JSON values to a log file, one per line, and moves the file aside when the next line
 * would not fit. The mutex covers the size check, the move and the write together, so threads
 * sharing one object cannot interleave them.
 */
#include "engine/device/JsonLinesFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine::device {

JsonLinesFile::JsonLinesFile(std::filesystem::path file, std::uintmax_t maxBytes)
    : file_(std::move(file)), maxBytes_(maxBytes) {}

bool JsonLinesFile::Append(const Json& line, std::string& failure) {
    std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
    std::lock_guard lock(mutex_);
    std::error_code ec;
    // The size is asked of the disk once, to count what an earlier run left; afterwards it is
    // tracked in memory.
    if (!sizeKnown_) {
        std::uintmax_t size = std::filesystem::file_size(file_, ec);
        size_ = ec ? 0 : size;
        sizeKnown_ = true;
    }
    // With a limit of 100 and 90 bytes written, a 10-byte line still fits and an 11-byte one
    // starts a new file. A line longer than the limit goes whole into an empty file.
    if (size_ + text.size() > maxBytes_ && size_ > 0) {
        std::filesystem::rename(file_, file_.string() + ".1", ec);
        size_ = 0;
    }

    int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        failure = std::strerror(errno);
        return false;
    }
    ssize_t written = ::write(fd, text.data(), text.size());
    if (written != static_cast<ssize_t>(text.size()))
        failure = written < 0 ? std::strerror(errno) : "short write";
    ::close(fd);
    if (!failure.empty()) return false;
    size_ += text.size();
    return true;
}

}  // namespace engine::device
