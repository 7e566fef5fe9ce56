#pragma once
// Shared pieces of the game-core tests: a log recorder and a world on a stepped clock.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace coretest {

// Answers the queued numbers in turn, then 0.
class QueueSource final : public engine::RandomSource {
  public:
    uint32_t NextU32() override {
        if (values.empty()) return 0;
        uint32_t v = values.front();
        values.pop_front();
        return v;
    }
    void Seed(uint64_t) override {}
    std::deque<uint32_t> values;
};

// Records every log line written while it lives.
class LogRecorder {
  public:
    LogRecorder() {
        id_ = engine::Log::AddSink([this](const engine::LogMessage& m) {
            lines.push_back({m.level, std::string(m.text)});
        });
    }
    ~LogRecorder() { engine::Log::RemoveSink(id_); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    bool Has(engine::LogLevel level, const std::string& text) const {
        for (auto& l : lines)
            if (l.level == level && l.text == text) return true;
        return false;
    }
    int CountContaining(const std::string& part) const {
        int n = 0;
        for (auto& l : lines)
            n += l.text.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    struct Line {
        engine::LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;

  private:
    int id_ = 0;
};

// Draws 0, 1, 2, ... so Random::Range(min, max) gives min, min+1, ... in turn.
class CountingSource final : public engine::RandomSource {
  public:
    uint32_t NextU32() override { return next_++; }
    void Seed(uint64_t seed) override { next_ = static_cast<uint32_t>(seed); }

  private:
    uint32_t next_ = 0;
};

// A fresh world on a stepped clock; Step() advances one frame of 1/60 s.
class WorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::World::Get().Reset();
        clock_ = std::make_shared<engine::SteppedClock>();
        engine::Time::SetClock(clock_);
        engine::Random::SetSource(nullptr);
        engine::Random::Seed(1234);
    }
    void TearDown() override {
        engine::World::Get().Reset();
        engine::Random::SetSource(nullptr);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clock_->Advance(1.0 / 60.0);
            engine::World::Get().Step();
        }
    }
    std::shared_ptr<engine::SteppedClock> clock_;
};

}  // namespace coretest
