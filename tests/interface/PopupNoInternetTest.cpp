#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/device/DesktopServices.h"
#include "engine/device/Reachability.h"
#include "engine/device/Registry.h"
#include "engine/device/TestRemoteConfig.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "interface/PopupNoInternet.h"
#include "services/TovaskRemoteConfig.h"
#include "tests/core/ui/ScreensTestSupport.h"

namespace {

using engine::PlayerPrefs;
using screenstest::ScreensTest;

class PopupNoInternetTest : public ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        auto* g = engine::GameObject::Create("PopupNoInternet");
        notice = engine::GameObject::Create("Notice", g->transform());
        notice->SetActive(false);
        watcher = g->AddComponent<PopupNoInternet>();
        AtTearDown([] { TovaskRemoteConfig::Reset(); });
    }
    bool Frozen() const { return engine::Time::timeScale() == 0 && notice->activeSelf(); }

    engine::GameObject* notice = nullptr;
    PopupNoInternet* watcher = nullptr;
};

TEST_F(PopupNoInternetTest, OfflineFreezesTheGameBehindTheNoticeUntilANetworkIsFound) {
    Step();  // the watcher starts; its checks fall 10 s of real time apart from here
    StepSeconds(3);
    reachability->reachable = false;
    // Within 10 s of losing the network the game is frozen behind the notice.
    StepSeconds(7.1);
    EXPECT_TRUE(Frozen());
    float frozenAt = engine::Time::time();
    StepSeconds(10);
    EXPECT_TRUE(Frozen());
    EXPECT_FLOAT_EQ(engine::Time::time(), frozenAt);  // game time stands still

    // Back online between checks: still frozen until the next check finds the network.
    reachability->reachable = true;
    StepSeconds(9.8);
    EXPECT_TRUE(Frozen());
    StepSeconds(0.4);
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    StepSeconds(1);
    EXPECT_GT(engine::Time::time(), frozenAt);
}

TEST_F(PopupNoInternetTest, AGamePausedByThePlayerStaysPausedWhenTheNetworkReturns) {
    Step();
    auto* pauseScreen = engine::GameObject::Create("UIPauseGame");
    engine::Time::setTimeScale(0);  // the player paused
    reachability->reachable = false;
    StepSeconds(10.1);
    EXPECT_TRUE(Frozen());
    StepSeconds(20);  // later checks while the notice stays up set 0 again
    reachability->reachable = true;
    StepSeconds(10);
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(pauseScreen->activeSelf());
}

TEST_F(PopupNoInternetTest, NoticeAlreadyDownMeansNothingChangesOnline) {
    Step();
    engine::Time::setTimeScale(0.5f);
    StepSeconds(30.1);
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_GE(reachability->queries.load(), 3);
}

TEST_F(PopupNoInternetTest, TheDesktopNetworkOfTheOfflineFlagAndScriptsIsWatched) {
    // The program's own stand-in, as --offline sets it up; a script switches it back on.
    engine::device::Registry::Reset();
    engine::device::ConfigureDesktopServices({.adsFill = std::nullopt, .offline = true, .installed = {}});
    Step();
    StepSeconds(10.1);
    EXPECT_TRUE(Frozen());
    ASSERT_TRUE(engine::device::SetDesktopReachable(true));
    StepSeconds(10);
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    engine::device::ConfigureDesktopServices({});
}

TEST_F(PopupNoInternetTest, WithTheRemoteSwitchOffTheWatcherStopsAfterItsFirstWait) {
    // The remote switch off, as an activated remote value.
    auto remote = std::make_unique<engine::device::TestRemoteConfig>();
    remote->values.SetFetched(engine::Json{{"config_check_internet", false}});
    remote->values.Activate();
    engine::device::Registry::Set<engine::device::IRemoteConfig>(std::move(remote));
    TovaskRemoteConfig::InitSuccess = true;
    reachability->reachable = false;
    Step();
    StepSeconds(60);
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(reachability->queries.load(), 0);
    // Switched on again, it stays stopped: it ended for good.
    TovaskRemoteConfig::Reset();
    StepSeconds(30);
    EXPECT_FALSE(notice->activeSelf());
}

}  // namespace
