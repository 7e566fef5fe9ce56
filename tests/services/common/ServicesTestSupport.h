#pragma once
// Fixture of the services tests: a fresh world and device registry on a stepped clock, a
// temporary data folder with its preference store, the game's content, and the device test
// doubles (analytics, remote configuration, ad network, reachability) in the registry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ui/PopupDialogCanvas.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/base/Random.h"
#include "engine/device/Registry.h"
#include "engine/device/TestAdNetwork.h"
#include "engine/device/TestAnalytics.h"
#include "engine/device/TestReachability.h"
#include "engine/device/TestRemoteConfig.h"
#include "engine/scene/Content.h"
#include "engine/scene/World.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "services/GameService.h"
#include "services/TovaskRemoteConfig.h"
#include "tests/engine/store/TempFolder.h"

namespace servicestest {

// Records every log line written while it lives.
class LogLines {
  public:
    LogLines() {
        id_ = engine::Log::AddSink([this](const engine::LogMessage& m) { lines.emplace_back(m.text); });
    }
    ~LogLines() { engine::Log::RemoveSink(id_); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    bool Has(std::string_view text) const {
        for (const std::string& l : lines)
            if (l == text) return true;
        return false;
    }
    bool HasPart(std::string_view part) const {
        for (const std::string& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

  private:
    int id_ = 0;
};

class ServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::World::Get().Reset();
        engine::device::Registry::Reset();
        engine::MainThread::Drain();
        TovaskRemoteConfig::Reset();
        clock = std::make_shared<engine::SteppedClock>();
        engine::Time::SetClock(clock);
        engine::Random::Seed(7);
        engine::WallClock::StartAt(engine::DateTime::FromLocalSeconds(kStart));
        ASSERT_TRUE(engine::DataFolder::Set(folder.path()));
        ASSERT_TRUE(engine::PlayerPrefs::Open(folder.path()));
        engine::Content::SetRoot(BOTCHASE_CONTENT_DIR);

        analytics = Install<engine::device::IAnalytics>(std::make_unique<engine::device::TestAnalytics>());
        remote = Install<engine::device::IRemoteConfig>(std::make_unique<engine::device::TestRemoteConfig>());
        ads = Install<engine::device::IAdNetwork>(std::make_unique<engine::device::TestAdNetwork>());
        reachability =
            Install<engine::device::IReachability>(std::make_unique<engine::device::TestReachability>(true));
    }

    void TearDown() override {
        engine::World::Get().Reset();
        engine::device::Registry::Reset();
        engine::MainThread::Drain();
        TovaskRemoteConfig::Reset();
        engine::PlayerPrefs::Close();
        engine::DataFolder::Reset();
        engine::WallClock::UseSystem();
    }

    template <class I, class T>
    T* Install(std::unique_ptr<T> service) {
        T* raw = service.get();
        engine::device::Registry::Set<I>(std::move(service));
        return raw;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clock->Advance(1.0 / 60.0);
            engine::World::Get().Step();
        }
    }

    // Makes the service starter from its template, lets its availability check finish and
    // runs the remote configuration's set-up callbacks. Answers the starter.
    GameService* StartServices(bool available = true) {
        GameService* service = GameService::Instance();
        EXPECT_NE(service, nullptr);
        Step();
        analytics->FinishCheck(available);
        Step();
        // (Unless a test put another kind of remote configuration in.)
        if (engine::device::Registry::Find<engine::device::IRemoteConfig>() == remote) remote->RunPending();
        return service;
    }

    // The text of the one-line dialog while it is shown; empty otherwise.
    static std::string Dialog() {
        if (!PopupDialogCanvas::Instantiated()) return "";
        PopupDialogCanvas* dialog = PopupDialogCanvas::Instance();
        return dialog && dialog->isShow && dialog->text ? dialog->text->text() : "";
    }

    // 2026-03-01 12:00:00 local time, day 60 of the year.
    static constexpr int64_t kStart = 1772366400;
    std::shared_ptr<engine::SteppedClock> clock;
    engine::testing::TempFolder folder;
    engine::device::TestAnalytics* analytics = nullptr;
    engine::device::TestRemoteConfig* remote = nullptr;
    engine::device::TestAdNetwork* ads = nullptr;
    engine::device::TestReachability* reachability = nullptr;
};

}  // namespace servicestest
