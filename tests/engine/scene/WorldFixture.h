#pragma once
// A fresh world per test: stepped clock, content from this folder's data, no errors recorded.
// Frames advance the clock by 1/60 s and step the world once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace testing_support {

// Collects log lines at warning level (or the given one) and up while it lives.
class LogCapture {
  public:
    explicit LogCapture(engine::LogLevel from = engine::LogLevel::Warning) {
        id_ = engine::Log::AddSink([this, from](const engine::LogMessage& m) {
            if (m.level >= from) lines.emplace_back(m.text);
        });
    }
    ~LogCapture() { engine::Log::RemoveSink(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // True when one line holds every word.
    bool Has(std::initializer_list<std::string> words) const {
        for (const std::string& line : lines) {
            bool all = true;
            for (const std::string& p : words)
                all = all && line.find(p) != std::string::npos;
            if (all) return true;
        }
        return false;
    }
    std::string All() const {
        std::string out;
        for (const std::string& l : lines)
            out += l + "\n";
        return out;
    }
    std::vector<std::string> lines;

  private:
    int id_ = 0;
};

class WorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::World::Get().Reset();
        clock = std::make_shared<engine::SteppedClock>();
        engine::Time::SetClock(clock);
        engine::Content::SetRoot(std::string(BOTCHASE_TEST_DATA_DIR) + "/data");
        engine::SceneManager::LoadBuildList();
        engine::Errors::SetStrict(false);
        engine::Errors::Reset();
    }
    void TearDown() override {
        engine::World::Get().Reset();
        engine::Errors::SetStrict(false);
        engine::Errors::Reset();
    }
    void Frame(double seconds = 1.0 / 60.0) {
        clock->Advance(seconds);
        engine::World::Get().Step();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }

    std::shared_ptr<engine::SteppedClock> clock;
};

}  // namespace testing_support
