#pragma once
// The world every test that runs frames starts from, and puts back when it ends.
//
// Before and after each test: no objects and no scenes (every engine module's reset hook has
// run), a stepped clock at time scale 1, the wall clock on the system's time, the random source
// back to the engine's own generator seeded with `seed`, no errors recorded and not strict, the
// log switch on, the main-thread queue empty.
//
// What a test asks for is put back at the end as well: a preference store in a temporary data
// folder of the test's own (OpenStore), device services of its choice (Install), and whatever
// it hands to AtTearDown (the game's own switches and hooks). Those parts are compiled only
// where a test calls them, so a test program that links neither the store nor the device
// library can use the fixture.
//
// Step() is one frame of 1/60 s.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/base/Random.h"
#include "engine/device/Registry.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "tests/support/StepUntil.h"
#include "tests/support/TempFolder.h"

namespace testsupport {

class WorldTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = testsupport::kFrame;
    // The random source's seed unless a fixture chooses another.
    static constexpr uint64_t kSeed = 1234;

    void SetUp() override {
        ResetWorld();
        engine::WallClock::UseSystem();
    }
    void TearDown() override {
        ResetWorld();
        while (!cleanUps_.empty()) {
            auto cleanUp = std::move(cleanUps_.back());
            cleanUps_.pop_back();
            cleanUp();
        }
        storeOpened_ = devicesUsed_ = dataFolderSet_ = false;
        engine::WallClock::UseSystem();
        engine::MainThread::Drain();
    }

    // The world part of the list above, now; the wall clock and what the test asked for stay
    // (a test that starts the game again over the same store calls this, then ReopenStore).
    void ResetWorld() {
        engine::World::Get().Reset();
        clock = std::make_shared<engine::SteppedClock>();
        engine::Time::SetClock(clock);
        engine::Time::setTimeScale(1);
        engine::Random::SetSource(nullptr);
        engine::Random::Seed(seed);
        engine::Errors::SetStrict(false);
        engine::Errors::Reset();
        engine::Log::SetEnabled(true);
        engine::MainThread::Drain();
    }

    // Runs at the end of the test, after the world is reset; the last one given runs first.
    void AtTearDown(std::function<void()> cleanUp) { cleanUps_.push_back(std::move(cleanUp)); }

    // ---- content ----
    // Content from this test folder's data/ (BOTCHASE_TEST_DATA_DIR), with its build list.
    static void UseTestContent() {
        engine::Content::SetRoot(std::string(BOTCHASE_TEST_DATA_DIR) + "/data");
        engine::SceneManager::LoadBuildList();
    }
    // The game's own content (BOTCHASE_CONTENT_DIR), with its build list.
    static void UseGameContent() {
        engine::Content::SetRoot(BOTCHASE_CONTENT_DIR);
        engine::SceneManager::LoadBuildList();
    }

    // ---- frames ----
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            testsupport::StepFrame(*clock);
    }
    // One frame that lasts `seconds`.
    void StepFrame(double seconds) { testsupport::StepFrame(*clock, seconds); }
    void StepBy(double seconds) { StepFrame(seconds); }
    static int FramesIn(double seconds) { return testsupport::FramesIn(seconds); }
    void StepSeconds(double seconds) { Step(FramesIn(seconds)); }
    // Steps frames until `done` holds, for at most `seconds`; answers done(). `done` is asked
    // before every frame, so a condition that already holds steps nothing. `pause` gives work
    // on other threads (a loopback server, a worker) a moment of real time between frames.
    template <class F>
    bool StepUntil(F&& done, double seconds, std::chrono::milliseconds pause = std::chrono::milliseconds(0)) {
        return testsupport::StepUntil(*clock, std::forward<F>(done), seconds, pause);
    }

    // ---- the store ----
    // Points the data folder at a temporary folder of the test's own (made on first use, kept
    // until the fixture goes); put back at the end.
    const std::filesystem::path& UseDataFolder() {
        if (!dataFolder_) dataFolder_.emplace("botchase-data");
        if (!dataFolderSet_) {
            dataFolderSet_ = true;
            AtTearDown([] { engine::DataFolder::Reset(); });
        }
        EXPECT_TRUE(engine::DataFolder::Set(dataFolder_->path()));
        return dataFolder_->path();
    }
    // A preference store in the test's data folder, open until the end of the test.
    void OpenStore() {
        const std::filesystem::path& folder = UseDataFolder();
        ASSERT_TRUE(engine::PlayerPrefs::Open(folder));
        if (!storeOpened_) {
            storeOpened_ = true;
            AtTearDown([] { engine::PlayerPrefs::Close(); });
        }
    }
    // The store as the next start of the game finds it: closed and opened again.
    void ReopenStore() {
        engine::PlayerPrefs::Close();
        ASSERT_TRUE(engine::PlayerPrefs::Open(dataFolder_->path()));
    }
    const std::filesystem::path& dataFolder() const { return dataFolder_->path(); }

    // ---- device services ----
    // Puts in a service of the test's choice and answers it. The registry is emptied now on
    // first use, and again at the end.
    template <class I, class T>
    T* Install(std::unique_ptr<T> service) {
        UseDevices();
        T* raw = service.get();
        engine::device::Registry::Set<I>(std::move(service));
        return raw;
    }
    // A registry with nothing set and no default factories, now and at the end of the test.
    void UseDevices() {
        if (devicesUsed_) return;
        devicesUsed_ = true;
        engine::device::Registry::Clear();
        AtTearDown([] { engine::device::Registry::Clear(); });
    }

    // The clock the frames run on.
    std::shared_ptr<engine::SteppedClock> clock;
    // The random source's seed at every reset; a fixture sets it in its constructor.
    uint64_t seed = kSeed;

  private:
    std::vector<std::function<void()>> cleanUps_;
    std::optional<TempFolder> dataFolder_;
    bool dataFolderSet_ = false;
    bool storeOpened_ = false;
    bool devicesUsed_ = false;
};

}  // namespace testsupport
