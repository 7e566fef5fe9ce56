#pragma once
// Collects what engine::Log says while it lives.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"

namespace engine::testing {

class LogCapture {
  public:
    LogCapture() {
        id_ = Log::AddSink([this](const LogMessage& m) { lines.push_back({m.level, std::string(m.text)}); });
    }
    ~LogCapture() { Log::RemoveSink(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Did a message of at least this level contain the text?
    bool Saw(LogLevel atLeast, std::string_view text) const {
        return std::any_of(lines.begin(), lines.end(), [&](const Line& l) {
            return l.level >= atLeast && l.text.find(text) != std::string::npos;
        });
    }

    struct Line {
        LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;

  private:
    int id_ = 0;
};

}  // namespace engine::testing
