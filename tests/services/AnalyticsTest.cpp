/*
 * Checks that analytics events reach the device only once the services are up, and that the
 * once-only events stay so. The first logging call creates the service starter, whose availability
 * check runs over several frames; until it succeeds, events are dropped, not queued. Success sets
 * the user properties and starts remote configuration. Once-only events rest on flags in the saved
 * preferences, some of them shared between events, so the order of the calls decides what goes
 * out.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/data/PlayerDataManager.h"
#include "core/sound/SoundManager.h"
#include "engine/scene/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "services/Analytics.h"
#include "services/GameService.h"
#include "tests/services/ServicesTestSupport.h"
#include "tests/support/LogCapture.h"

using ::testing::Contains;
using ::testing::HasSubstr;
using testsupport::LogCapture;
using testsupport::LoggedText;

namespace {

using engine::device::AnalyticsParameters;
using Names = std::vector<std::string>;

class AnalyticsTest : public servicestest::ServicesTest {};

TEST_F(AnalyticsTest, FirstCallMakesTheStarterFromItsTemplateAndEventsWaitForTheServices) {
    EXPECT_FALSE(GameService::Instantiated());
    // This call creates the starter, and its own event is lost, because the check has not even
    // begun.
    Analytics::LogTapToPlay();
    ASSERT_TRUE(GameService::Instantiated());
    GameService* service = GameService::Instance();
    EXPECT_EQ(service->dependencyStatus, VerifyService::Verifying);

    Step();
    EXPECT_EQ(analytics->checksStarted, 1);
    // The check takes a few frames: everything in between is dropped, once-only flags too.
    Analytics::LogFirstLogJoystick();
    Analytics::LogEndGameWin(3);
    Step(5);
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_FALSE(service->ServiceInitialized);
    // A dropped event must leave its flag unset; otherwise the first joystick use would never be
    // reported on this install.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("first_use_joystik", 0), 0);

    analytics->FinishCheck(true);
    // The starter picks up the result of the check on a frame, not inside FinishCheck.
    Step();
    EXPECT_EQ(service->dependencyStatus, VerifyService::Done);
    EXPECT_TRUE(service->ServiceInitialized);
    Analytics::LogFirstLogJoystick();
    EXPECT_EQ(analytics->EventNames(), Names{"first_use_joystik"});
}

TEST_F(AnalyticsTest, UnavailableServicesDropEverythingForTheRun) {
    LogCapture log;
    GameService* service = StartServices(false);
    EXPECT_EQ(service->dependencyStatus, VerifyService::Error);
    EXPECT_FALSE(service->ServiceInitialized);
    EXPECT_THAT(log.lines(), Contains(LoggedText(HasSubstr("could not resolve all service dependencies"))));
    // Many frames later nothing has changed: a failed check is not tried again during the run.
    Step(30);
    Analytics::LogTapToPlay();
    Analytics::SetUserProperty("k", "v");
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_TRUE(analytics->properties.empty());
    EXPECT_TRUE(remote->fetches.empty());
    EXPECT_FALSE(TovaskRemoteConfig::InitSuccess);
}

TEST_F(AnalyticsTest, StartUpSetsTheUserPropertiesAndStartsRemoteConfiguration) {
    // The player data must be in place before the services start, because the level property is
    // read at that moment.
    auto* data = engine::GameObject::Create("PlayerData")->AddComponent<PlayerDataManager>();
    DataLevel record;
    // The two levels differ on purpose: the property must be 12, the real level, and not the
    // displayed 15.
    record.level = 12;
    record.displayLevel = 15;
    data->SetDataLevel(record);
    StartServices();
    using Property = std::pair<std::string, std::string>;
    EXPECT_EQ(
        analytics->properties,
        (std::vector<Property>{{"last_login", "60"}, {"app_version", "20015"}, {"current_level", "12"}}));
    EXPECT_DOUBLE_EQ(analytics->sessionTimeout, 1800.0);
    ASSERT_EQ(remote->fetches.size(), 1u);
    // Fetched values may be up to three hours old before they are asked for again.
    EXPECT_DOUBLE_EQ(remote->fetches[0].cacheExpirySeconds, 3 * 3600.0);
    ASSERT_EQ(remote->defaultsSet.size(), 1u);
    EXPECT_EQ(remote->defaultsSet[0], engine::Json::object());
    EXPECT_TRUE(TovaskRemoteConfig::InitSuccess);
}

// A remote configuration whose fetch throws: the set-up fails as a whole.
class ThrowingRemoteConfig : public engine::device::TestRemoteConfig {
  public:
    void Fetch(double, std::function<void(const engine::device::FetchResult&)>) override {
        throw std::runtime_error("fetch refused");
    }
};

TEST_F(AnalyticsTest, AFailingSetUpTurnsTheServicesOffAgain) {
    LogCapture log;
    // Has to replace the normal fake before StartServices, since the fetch happens during the
    // set-up.
    remote = Install<engine::device::IRemoteConfig>(std::make_unique<ThrowingRemoteConfig>());
    GameService* service = StartServices();
    EXPECT_FALSE(service->ServiceInitialized);
    // Stays true although the fetch threw, so this flag alone does not say that remote values
    // arrived.
    EXPECT_TRUE(service->IsLoadRemoteConfigSucces);
    EXPECT_THAT(log.lines(), Contains(LoggedText(HasSubstr("fetch refused"))));
    // The check itself had passed, yet a failed set-up drops events just as a failed check does.
    Analytics::LogTapToPlay();
    EXPECT_TRUE(analytics->events.empty());
}

// Three digits is a minimum width: 7 becomes 007, while 1000 and 123456 keep all their digits.
TEST_F(AnalyticsTest, LevelEventsPadToThreeDigitsAndNeverCut) {
    StartServices();
    struct Case {
        int level;
        const char* win;
        const char* lose;
    };
    for (const Case& c :
         {Case{7, "level_win_007", "level_lose_007"}, Case{42, "level_win_042", "level_lose_042"},
          Case{999, "level_win_999", "level_lose_999"}, Case{1000, "level_win_1000", "level_lose_1000"},
          Case{123456, "level_win_123456", "level_lose_123456"}}) {
        analytics->events.clear();
        Analytics::LogEndGameWin(c.level);
        Analytics::LogEndGameLose(c.level);
        EXPECT_EQ(analytics->EventNames(), (Names{c.win, c.lose})) << c.level;
    }
}

TEST_F(AnalyticsTest, EventsCarryTheirParameters) {
    StartServices();
    Analytics::LogTapToPlay();
    Analytics::LogEventWatchVideo("video_speed");
    Analytics::LogEventByName("Monetize_no_reward");
    Analytics::LogCollectCoinLevel1(35);
    Analytics::LogTimeWinLevel1(61);
    Analytics::LogTimeLoseLevel1(12);
    // Guards the indexed reads below, which would otherwise run past the end if an event were
    // missing.
    ASSERT_EQ(analytics->events.size(), 6u);
    EXPECT_EQ(analytics->EventNames(),
              (Names{"tap_to_play", "event_watch_video", "Monetize_no_reward", "collect_coin_lvl_1",
                     "time_win_level_1", "time_lose_level_1"}));
    EXPECT_TRUE(analytics->events[0].parameters.empty());
    EXPECT_EQ(analytics->events[1].parameters, (AnalyticsParameters{{"watch_video", "video_speed"}}));
    // Coins and times are sent as numbers, not as text.
    EXPECT_EQ(analytics->events[3].parameters, (AnalyticsParameters{{"coin", 35}}));
    EXPECT_EQ(analytics->events[4].parameters, (AnalyticsParameters{{"time", 61}}));
    EXPECT_EQ(analytics->events[5].parameters, (AnalyticsParameters{{"time", 12}}));
}

TEST_F(AnalyticsTest, FirstJoystickUseIsReportedOncePerInstallAcrossStarts) {
    StartServices();
    Analytics::LogFirstLogJoystick();
    Analytics::LogFirstLogJoystick();
    EXPECT_EQ(analytics->EventNames(), Names{"first_use_joystik"});
    EXPECT_EQ(engine::PlayerPrefs::GetInt("first_use_joystik", 0), 1);

    // The next start: a new world and store session on the same data folder.
    ResetWorld();
    // Reopening the store proves that the flag was written to the data folder and not just held in
    // memory.
    ReopenStore();
    // A new fake starts with an empty list, so whatever it holds afterwards was sent in the second
    // start.
    analytics = Install<engine::device::IAnalytics>(std::make_unique<engine::device::TestAnalytics>());
    StartServices();
    Analytics::LogFirstLogJoystick();
    EXPECT_TRUE(analytics->EventNames().empty());
}

TEST_F(AnalyticsTest, BothRainbowEventsGoOutInTheFirstCollectionThenNeverAgain) {
    StartServices();
    // As the fleeing pick-up reports a collection: the first, then the second at once.
    Analytics::LogLevelCollectRainBowTheFirst(4);
    Analytics::LogLevelCollectRainBowTheSecond(4);
    // Level 9 gets nothing, as both flags were set at level 4; the level is only part of the
    // event's name, not of the flag.
    Analytics::LogLevelCollectRainBowTheFirst(9);
    Analytics::LogLevelCollectRainBowTheSecond(9);
    EXPECT_EQ(analytics->EventNames(),
              (Names{"collect_rain_bow_first_lvl_4", "collect_rain_bow_second_lvl_4"}));
    // The first rainbow is remembered under the key's flag, which ties the two kinds of pick-up
    // together.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("collect_key_the_first", 0), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("collect_rain_bow_the_second", 0), 1);
}

// There is one "first" flag for both kinds but a separate "second" flag for each. Whichever kind
// comes first uses up the shared flag and opens the way for both second events.
TEST_F(AnalyticsTest, TheFirstFlagIsSharedByKeysAndRainbowsAndGatesTheSecondEvents) {
    StartServices();
    // No first event yet: the second ones wait for it.
    Analytics::LogLevelCollectKeyTheSecond(2);
    Analytics::LogLevelCollectRainBowTheSecond(2);
    EXPECT_TRUE(analytics->events.empty());

    Analytics::LogLevelCollectKeyTheFirst(3);
    // The key closed the first rainbow event too.
    Analytics::LogLevelCollectRainBowTheFirst(3);
    Analytics::LogLevelCollectKeyTheSecond(5);
    // Stopped by the key's own second flag, set at level 5. The rainbow's is still unset, so the
    // call at level 7 goes out.
    Analytics::LogLevelCollectKeyTheSecond(6);
    Analytics::LogLevelCollectRainBowTheSecond(7);
    EXPECT_EQ(analytics->EventNames(), (Names{"collect_key_first_lvl_3", "collect_key_second_lvl_5",
                                              "collect_rain_bow_second_lvl_7"}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("collect_key_the_second", 0), 1);
}

}  // namespace

namespace {

class FootStepAnalyticsTest : public servicestest::ServicesTest {};

// The footstep loop stands for the first joystick use: starting it sends the event, without any
// direct call to Analytics here.
TEST_F(FootStepAnalyticsTest, TheFirstFootstepLoopReportsTheFirstJoystickUse) {
    StartServices();
    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    Step();
    sound->PlayFootStep();
    sound->PlayFootStep();  // the loop runs already: nothing new
    sound->StopFootStep();
    // The loop really starts again here, but the saved flag holds the event back, so one event is
    // left in all.
    sound->PlayFootStep();
    EXPECT_EQ(analytics->EventNames(), Names{"first_use_joystik"});
}

}  // namespace
