#pragma once
// Collects what engine::Log says while it lives. Lines are checked with gmock matchers:
//   EXPECT_THAT(log, Logged(HasSubstr("no screen")));
//   EXPECT_THAT(log, LoggedAt(engine::LogLevel::Error, StartsWith("Failed")));
//   EXPECT_THAT(log, Not(LoggedAtLeast(engine::LogLevel::Warning, _)));
#include <gmock/gmock.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"

namespace testsupport {

class LogCapture {
  public:
    struct Line {
        engine::LogLevel level;
        std::string text;
    };

    // Keeps the lines at `from` and above.
    explicit LogCapture(engine::LogLevel from = engine::LogLevel::Trace) {
        id_ = engine::Log::AddSink([this, from](const engine::LogMessage& m) {
            if (m.level >= from) lines.push_back({m.level, std::string(m.text)});
        });
    }
    ~LogCapture() { engine::Log::RemoveSink(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // How many lines hold `part`.
    int Count(std::string_view part) const {
        int n = 0;
        for (const Line& l : lines)
            n += l.text.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    // Did a line of at least this level hold `part`?
    bool Saw(engine::LogLevel atLeast, std::string_view part) const {
        for (const Line& l : lines)
            if (l.level >= atLeast && l.text.find(part) != std::string::npos) return true;
        return false;
    }
    // Every line, one per row, for failure messages.
    std::string All() const {
        std::string out;
        for (const Line& l : lines)
            out += l.text + "\n";
        return out;
    }
    void Clear() { lines.clear(); }

    std::vector<Line> lines;

  private:
    int id_ = 0;
};

inline void PrintTo(const LogCapture& log, std::ostream* os) { *os << "log lines:\n" << log.All(); }

// Some line's text matches `m`.
MATCHER_P(Logged, m, "") {
    for (const LogCapture::Line& l : arg.lines)
        if (::testing::Matches(m)(l.text)) return true;
    return false;
}
// Some line of exactly `level` matches `m`.
MATCHER_P2(LoggedAt, level, m, "") {
    for (const LogCapture::Line& l : arg.lines)
        if (l.level == level && ::testing::Matches(m)(l.text)) return true;
    return false;
}
// Some line of `level` or above matches `m`.
MATCHER_P2(LoggedAtLeast, level, m, "") {
    for (const LogCapture::Line& l : arg.lines)
        if (l.level >= level && ::testing::Matches(m)(l.text)) return true;
    return false;
}

}  // namespace testsupport
