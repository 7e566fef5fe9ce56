#pragma once
// Every line the engine log writes while a LogCapture lives, with its level, and gmock matchers
// that find lines among them:
//
//   testsupport::LogCapture log;
//   ...
//   EXPECT_THAT(log.lines(), Contains(Logged(LogLevel::Error, HasSubstr("no such scene"))));
//   EXPECT_THAT(log.lines(), Contains(LoggedText(HasSubstr("fell back"))).Times(1));
//   EXPECT_THAT(log.lines(), Not(Contains(LoggedAtLeast(LogLevel::Warning, _))));
//
// A failing expectation prints every captured line with its level.
#include <gmock/gmock.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace testsupport {

struct LogLine {
    engine::LogLevel level;
    std::string text;
};

inline void PrintTo(const LogLine& line, std::ostream* os) {
    *os << engine::Log::LevelName(line.level) << ": \"" << line.text << "\"";
}

class LogCapture {
  public:
    LogCapture() {
        id_ = engine::Log::AddSink([this](const engine::LogMessage& m) {
            lines_.push_back({m.level, std::string(m.text)});
        });
    }
    ~LogCapture() { engine::Log::RemoveSink(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    // The texts alone, in order.
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const LogLine& l : lines_)
            out.push_back(l.text);
        return out;
    }
    // Every line on a row of its own, for failure messages.
    std::string All() const {
        std::string out;
        for (const LogLine& l : lines_)
            out += std::string(engine::Log::LevelName(l.level)) + ": " + l.text + "\n";
        return out;
    }
    void Clear() { lines_.clear(); }

  private:
    std::vector<LogLine> lines_;
    int id_ = 0;
};

// A line of exactly this level whose text matches `text` (a matcher, or a string it must equal).
template <class M>
::testing::Matcher<const LogLine&> Logged(engine::LogLevel level, M text) {
    return ::testing::AllOf(
        ::testing::Field("level", &LogLine::level, ::testing::Eq(level)),
        ::testing::Field("text", &LogLine::text, ::testing::MatcherCast<const std::string&>(text)));
}

// A line of this level or a higher one whose text matches `text`.
template <class M>
::testing::Matcher<const LogLine&> LoggedAtLeast(engine::LogLevel level, M text) {
    return ::testing::AllOf(
        ::testing::Field("level", &LogLine::level, ::testing::Ge(level)),
        ::testing::Field("text", &LogLine::text, ::testing::MatcherCast<const std::string&>(text)));
}

// A line of any level whose text matches `text`.
template <class M>
::testing::Matcher<const LogLine&> LoggedText(M text) {
    return ::testing::Field("text", &LogLine::text, ::testing::MatcherCast<const std::string&>(text));
}

}  // namespace testsupport
