#pragma once
// A file of JSON lines that only grows at its end: the crash log and the analytics log. Each
// line is one write to a file opened for appending, so the lines of a program that crashes are
// whole. When the file would grow past maxBytes it becomes <file>.1 (replacing the one
// before) and a new file starts. Safe to call from any thread.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>

#include "engine/base/Reflect.h"

namespace engine::device {

class JsonLinesFile {
  public:
    explicit JsonLinesFile(std::filesystem::path file, std::uintmax_t maxBytes = 4u << 20);

    // Writes the line; text that is not UTF-8 becomes U+FFFD. Answers false with the reason
    // when the file cannot be written.
    bool Append(const Json& line, std::string& failure);

    const std::filesystem::path& file() const { return file_; }
    std::uintmax_t maxBytes() const { return maxBytes_; }

  private:
    std::filesystem::path file_;
    std::uintmax_t maxBytes_;
    std::mutex mutex_;
    std::uintmax_t size_ = 0;  // bytes in the file, as last known
    bool sizeKnown_ = false;
};

}  // namespace engine::device
