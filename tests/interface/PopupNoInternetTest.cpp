#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ui/PopupDialogCanvas.h"
#include "core/ui/PopupGDPR.h"
#include "core/ui/WaitingCanvas.h"
#include "engine/base/Errors.h"
#include "engine/device/DesktopServices.h"
#include "engine/device/Reachability.h"
#include "engine/device/Registry.h"
#include "engine/device/TestRemoteConfig.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "interface/PopupNoInternet.h"
#include "services/TovaskRemoteConfig.h"
#include "tests/core/ui/ScreensTestSupport.h"

namespace {

using engine::PlayerPrefs;
using screenstest::ScreensTest;

TEST_F(ScreensTest, BothTemplatesLoadWithoutContentErrors) {
    engine::Errors::Reset();
    ASSERT_NE(PopupDialogCanvas::Instance(), nullptr);
    ASSERT_NE(WaitingCanvas::Instance(), nullptr);
    EXPECT_EQ(engine::Errors::Count(), 0);
    EXPECT_NE(WaitingCanvas::Instance()->text.get(), nullptr);
}

TEST_F(ScreensTest, DialogIsMadeFromItsTemplateHiddenAndShowsTheGameTexts) {
    engine::Ref<PopupDialogCanvas> dialog = PopupDialogCanvas::Instance();
    ASSERT_NE(dialog.get(), nullptr);
    EXPECT_FALSE(dialog->isShow);
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    EXPECT_EQ(dialog->gameObject()->scene(), engine::SceneManager::KeptScene());
    ASSERT_NE(dialog->text.get(), nullptr);
    ASSERT_NE(dialog->btnClose.get(), nullptr);

    for (std::string_view message :
         {PopupDialogCanvas::NoVideo, PopupDialogCanvas::NoInternet, PopupDialogCanvas::NotEnoughKey}) {
        dialog->Show(message);
        EXPECT_TRUE(dialog->isShow);
        EXPECT_TRUE(dialog->gameObject()->activeSelf());
        EXPECT_EQ(dialog->text->text(), message);
        // The close button hides it.
        dialog->btnClose->Press();
        EXPECT_FALSE(dialog->isShow);
        EXPECT_FALSE(dialog->gameObject()->activeSelf());
    }
    EXPECT_EQ(PopupDialogCanvas::NoVideo, "No Video!");
    EXPECT_EQ(PopupDialogCanvas::NoInternet, "No Internet!");
    EXPECT_EQ(PopupDialogCanvas::NotEnoughKey, "Not Enough Key");

    // Destroyed while shown: the next use makes a fresh, hidden one.
    dialog->Show("No Video!");
    engine::Object::Destroy(dialog->gameObject());
    Step();
    EXPECT_EQ(dialog.get(), nullptr);
    PopupDialogCanvas* fresh = PopupDialogCanvas::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->isShow);
    EXPECT_FALSE(fresh->gameObject()->activeSelf());
}

class WaitingCanvasTest : public ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        waiting = WaitingCanvas::Instance();
        ASSERT_NE(waiting, nullptr);
    }
    WaitingCanvas* waiting = nullptr;
    int timeouts = 0;
};

TEST_F(WaitingCanvasTest, TimeOutHidesThenCallsBack) {
    EXPECT_FALSE(waiting->gameObject()->activeSelf());
    bool hiddenFirst = false;
    waiting->Show(
        "",
        [&] {
            hiddenFirst = !waiting->isShow;
            ++timeouts;
        },
        15);
    EXPECT_TRUE(waiting->isShow);
    EXPECT_TRUE(waiting->gameObject()->activeSelf());
    StepSeconds(14.9);
    EXPECT_EQ(timeouts, 0);
    StepSeconds(0.2);
    EXPECT_EQ(timeouts, 1);
    EXPECT_TRUE(hiddenFirst);
    EXPECT_FALSE(waiting->gameObject()->activeSelf());
    StepSeconds(20);
    EXPECT_EQ(timeouts, 1);
}

TEST_F(WaitingCanvasTest, ShowingAgainKeepsOnlyTheSecondTimeOut) {
    int first = 0;
    int second = 0;
    waiting->Show(
        "", [&] { ++first; }, 15);
    StepSeconds(10);
    waiting->Show(
        "again", [&] { ++second; }, 15);
    EXPECT_EQ(waiting->text->text(), "again");
    StepSeconds(10);  // 20 s after the first showing: its time-out is gone
    EXPECT_EQ(first, 0);
    EXPECT_TRUE(waiting->isShow);
    StepSeconds(5.1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);
    EXPECT_FALSE(waiting->isShow);
}

TEST_F(WaitingCanvasTest, HidingByHandBeforeTheTimeOutMeansNoCallback) {
    waiting->Show(
        "", [&] { ++timeouts; }, 15);
    StepSeconds(3);
    waiting->Hide();
    EXPECT_FALSE(waiting->gameObject()->activeSelf());
    StepSeconds(20);
    EXPECT_EQ(timeouts, 0);
    // Without a callback the time-out only hides.
    waiting->Show("", nullptr, 1);
    StepSeconds(1.1);
    EXPECT_FALSE(waiting->isShow);
}

TEST_F(ScreensTest, ConsentOpensOnTheFirstStartOnlyAndKeepsTheAnswer) {
    auto make = [&] {
        auto* g = MakeChild("PopupGDPR", MakeCanvas("Startup"));
        g->SetActive(false);
        return g->AddComponent<PopupGDPR>();
    };
    PopupGDPR* popup = make();
    int closed = 0;
    popup->ActionClose = [&] { ++closed; };
    EXPECT_FALSE(PlayerPrefs::HasKey("agreeGDPR"));
    EXPECT_FALSE(popup->IsChecked());
    EXPECT_TRUE(popup->IsShow());
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    // Marked shown from the moment it opened, before any answer.
    EXPECT_EQ(PlayerPrefs::GetInt("showGDPR"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("agreeGDPR"));
    popup->OnClikNoAgree();
    EXPECT_EQ(PlayerPrefs::GetInt("agreeGDPR"), 2);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(popup->gameObject()->activeSelf());

    // The second start goes on at once and leaves the answer alone.
    Restart();
    PopupGDPR* again = make();
    EXPECT_TRUE(again->IsChecked());
    EXPECT_FALSE(again->IsShow());
    EXPECT_FALSE(again->gameObject()->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("agreeGDPR"), 2);

    // Agreeing stores 1.
    PlayerPrefs::DeleteAll();
    PopupGDPR* third = make();
    EXPECT_FALSE(third->IsChecked());
    third->OnClickAgree();
    EXPECT_EQ(PlayerPrefs::GetInt("agreeGDPR"), 1);
    EXPECT_FALSE(third->IsShow());
}

class NoInternetTest : public ScreensTest {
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

TEST_F(NoInternetTest, OfflineFreezesTheGameBehindTheNoticeUntilANetworkIsFound) {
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

TEST_F(NoInternetTest, AGamePausedByThePlayerStaysPausedWhenTheNetworkReturns) {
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

TEST_F(NoInternetTest, NoticeAlreadyDownMeansNothingChangesOnline) {
    Step();
    engine::Time::setTimeScale(0.5f);
    StepSeconds(30.1);
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_GE(reachability->queries.load(), 3);
}

TEST_F(NoInternetTest, TheDesktopNetworkOfTheOfflineFlagAndScriptsIsWatched) {
    // The program's own stand-in, as --offline sets it up; a script switches it back on.
    engine::device::Registry::Reset();
    engine::device::ConfigureDesktopServices({.adsFill = std::nullopt, .offline = true});
    Step();
    StepSeconds(10.1);
    EXPECT_TRUE(Frozen());
    ASSERT_TRUE(engine::device::SetDesktopReachable(true));
    StepSeconds(10);
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    engine::device::ConfigureDesktopServices({});
}

TEST_F(NoInternetTest, WithTheRemoteSwitchOffTheWatcherStopsAfterItsFirstWait) {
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
