#pragma once
// Every line the engine log writes while a LogCapture lives, with its level, and gmock matchers
// that find lines. A matcher checks one line, or a whole capture (some line matches):
//
//   testsupport::LogCapture log;
//   ...
//   EXPECT_THAT(log, Logged(HasSubstr("fell back")));
//   EXPECT_THAT(log.lines(), Contains(Logged(LogLevel::Error, HasSubstr("no such scene"))));
//   EXPECT_THAT(log.lines(), Contains(LoggedText(HasSubstr("fell back"))).Times(1));
//   EXPECT_THAT(log, Not(LoggedAtLeast(LogLevel::Warning, _)));
//
// A failing expectation prints every captured line with its level.
#include <gmock/gmock.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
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
    using Line = LogLine;

    // Keeps the lines at `from` and above.
    explicit LogCapture(engine::LogLevel from = engine::LogLevel::Trace) {
        id_ = engine::Log::AddSink([this, from](const engine::LogMessage& m) {
            if (m.level >= from) lines_.push_back({m.level, std::string(m.text)});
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
    // How many lines hold `part`.
    int Count(std::string_view part) const {
        int n = 0;
        for (const LogLine& l : lines_)
            n += l.text.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    // Did a line of at least this level hold `part`?
    bool Saw(engine::LogLevel atLeast, std::string_view part) const {
        for (const LogLine& l : lines_)
            if (l.level >= atLeast && l.text.find(part) != std::string::npos) return true;
        return false;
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

inline void PrintTo(const LogCapture& log, std::ostream* os) {
    *os << "log lines:\n" << log.All();
}

// Matches a line by level (exactly, at least, or any) and text; on a capture, some line of it.
class LineMatcher {
  public:
    enum class Level { Any, Exactly, AtLeast };
    LineMatcher(Level how, engine::LogLevel level, ::testing::Matcher<const std::string&> text)
        : how_(how), level_(level), text_(std::move(text)) {}

    bool MatchAndExplain(const LogLine& line, ::testing::MatchResultListener*) const {
        if (how_ == Level::Exactly && line.level != level_) return false;
        if (how_ == Level::AtLeast && line.level < level_) return false;
        return text_.Matches(line.text);
    }
    bool MatchAndExplain(const LogCapture& log, ::testing::MatchResultListener* listener) const {
        for (const LogLine& l : log.lines())
            if (MatchAndExplain(l, listener)) return true;
        return false;
    }
    void DescribeTo(std::ostream* os) const {
        *os << "a log line";
        if (how_ != Level::Any)
            *os << (how_ == Level::Exactly ? " of level " : " of level at least ")
                << engine::Log::LevelName(level_);
        *os << " whose text ";
        text_.DescribeTo(os);
    }
    void DescribeNegationTo(std::ostream* os) const {
        *os << "no ";
        DescribeTo(os);
    }

  private:
    Level how_;
    engine::LogLevel level_;
    ::testing::Matcher<const std::string&> text_;
};

// A line whose text matches `text` (a matcher, or a string it must equal), of any level.
template <class M>
::testing::PolymorphicMatcher<LineMatcher> LoggedText(M text) {
    return ::testing::MakePolymorphicMatcher(LineMatcher(LineMatcher::Level::Any, engine::LogLevel::Trace,
                                                         ::testing::MatcherCast<const std::string&>(text)));
}
template <class M>
::testing::PolymorphicMatcher<LineMatcher> Logged(M text) {
    return LoggedText(std::move(text));
}
// A line of exactly this level.
template <class M>
::testing::PolymorphicMatcher<LineMatcher> Logged(engine::LogLevel level, M text) {
    return ::testing::MakePolymorphicMatcher(
        LineMatcher(LineMatcher::Level::Exactly, level, ::testing::MatcherCast<const std::string&>(text)));
}
template <class M>
::testing::PolymorphicMatcher<LineMatcher> LoggedAt(engine::LogLevel level, M text) {
    return Logged(level, std::move(text));
}
// A line of this level or a higher one.
template <class M>
::testing::PolymorphicMatcher<LineMatcher> LoggedAtLeast(engine::LogLevel level, M text) {
    return ::testing::MakePolymorphicMatcher(
        LineMatcher(LineMatcher::Level::AtLeast, level, ::testing::MatcherCast<const std::string&>(text)));
}

}  // namespace testsupport
