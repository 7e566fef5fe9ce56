/*
 * Checks the remote configuration from set-up through fetch and activation to the typed getters,
 * and the separate cached table read from the preference store. Most tests start the services and
 * then answer the fetch by hand through the test double, so each stage can be looked at alone; one
 * test uses the desktop service with a real file instead. Getters give the caller's default until
 * fetched values are activated. The configuration state is static, so the fixture resets it around
 * each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "engine/device/DesktopRemoteConfig.h"
#include "engine/store/PlayerPrefs.h"
#include "services/TovaskRemoteConfig.h"
#include "tests/services/ServicesTestSupport.h"
#include "tests/support/LogCapture.h"

using ::testing::Contains;
using ::testing::HasSubstr;
using testsupport::LogCapture;
using testsupport::LoggedText;

namespace {

using engine::device::FetchStatus;

class TovaskRemoteConfigTest : public servicestest::ServicesTest {
  protected:
    // The values the game reads, with the defaults given at their call sites.
    struct Reading {
        bool checkInternet;
        bool nextReward;
        int showRate;
        int maxDay;
        float minRevenue;
        std::string text;
    };
    // Every default given here differs from what the server table yields, except for the "abc"
    // entry, so a reading shows which source it came from.
    static Reading Read() {
        return {TovaskRemoteConfig::GetBoolConfig("config_check_internet", true),
                TovaskRemoteConfig::GetBoolConfig("next_reward_end_game_user_lose_it", true),
                TovaskRemoteConfig::GetIntConfig("config_show_rate_game", 1000),
                TovaskRemoteConfig::GetIntConfig("config_max_day_send_revenue", 1),
                TovaskRemoteConfig::GetFloatConfig("min_value_revenue", 1.f),
                TovaskRemoteConfig::GetStringConfig("some_text", "none")};
    }
    // Also used after failed fetches, where it shows that no server value got through.
    static void ExpectDefaults() {
        Reading r = Read();
        EXPECT_TRUE(r.checkInternet);
        EXPECT_TRUE(r.nextReward);
        EXPECT_EQ(r.showRate, 1000);
        EXPECT_EQ(r.maxDay, 1);
        EXPECT_FLOAT_EQ(r.minRevenue, 1.f);
        EXPECT_EQ(r.text, "none");
    }

    // Mixes JSON types on purpose: a real bool and number beside texts that have to be parsed, and
    // one text that is no number.
    const engine::Json server = {
        {"config_check_internet", false}, {"next_reward_end_game_user_lose_it", "false"},
        {"config_show_rate_game", "5"},   {"config_max_day_send_revenue", "abc"},
        {"min_value_revenue", 0.25},      {"some_text", "hello"}};
};

TEST_F(TovaskRemoteConfigTest, GettersAnswerDefaultsUntilFetchedValuesAreActivated) {
    LogCapture log;
    ExpectDefaults();  // nothing set up at all

    GameService* service = GameService::Instance();
    Step();
    analytics->FinishCheck(true);
    Step();
    EXPECT_THAT(log.lines(), Contains(LoggedText("Fetching data...")));
    // The in-app defaults are not applied yet, and nothing is fetched.
    EXPECT_FALSE(TovaskRemoteConfig::InitSuccess);
    // The availability check has finished, but the set-up callback still waits in the double until
    // RunPending.
    ExpectDefaults();
    remote->RunPending();
    EXPECT_TRUE(TovaskRemoteConfig::InitSuccess);
    EXPECT_THAT(log.lines(), Contains(LoggedText("RemoteConfig configured and ready!")));
    // Being configured is not enough; the getters still answer the callers' defaults.
    ExpectDefaults();

    ASSERT_TRUE(remote->AnswerFetch(FetchStatus::Success, server));
    EXPECT_TRUE(service->IsLoadRemoteConfigSucces);
    EXPECT_THAT(log.lines(), Contains(LoggedText("Fetch completed successfully!")));
    // Activation has been requested but completes only with the next RunPending, which is when the
    // "loaded and ready" line is written.
    EXPECT_EQ(remote->activations, 1);
    remote->RunPending();
    EXPECT_THAT(log.lines(),
                Contains(LoggedText("Remote data loaded and ready (last fetch time 2026-03-01 12:00:00).")));

    Reading r = Read();
    EXPECT_FALSE(r.checkInternet);
    // The server sent the text "false", not a JSON bool, and it is read as false.
    EXPECT_FALSE(r.nextReward);
    EXPECT_EQ(r.showRate, 5);
    EXPECT_EQ(r.maxDay, 1);  // "abc" is no number: the default
    EXPECT_FLOAT_EQ(r.minRevenue, 0.25f);
    EXPECT_EQ(r.text, "hello");
    // A key the server does not hold keeps its caller's default after a successful fetch.
    EXPECT_EQ(TovaskRemoteConfig::GetIntConfig("not_on_server", 33), 33);
}

TEST_F(TovaskRemoteConfigTest, FetchOutcomesAreLoggedAndActivateNothing) {
    struct Case {
        FetchStatus status;
        bool canceled;
        const char* outcome;
        const char* detail;
    };
    for (const Case& c :
         {Case{FetchStatus::Failure, false, "Fetch encountered an error.", "Fetch failed for unknown reason"},
          Case{FetchStatus::Throttled, false, "Fetch encountered an error.", "Fetch throttled until "},
          Case{FetchStatus::Failure, true, "Fetch canceled.", "Fetch failed for unknown reason"}}) {
        // Every case needs a fresh start, because the static configuration and the double's fetch
        // record would carry over from the case before.
        TearDown();
        SetUp();
        LogCapture log;
        GameService* service = StartServices();
        // Set before the answer, since the handler reads it for the throttled message. Only the
        // fixed start of that message is compared, not the time.
        remote->info.throttledUntil = kStart + 600;
        ASSERT_TRUE(remote->AnswerFetch(c.status, server, c.canceled));
        // The flag is set after failed and cancelled fetches too, so it tells that an answer came,
        // not that values were loaded.
        EXPECT_TRUE(service->IsLoadRemoteConfigSucces);
        EXPECT_THAT(log.lines(), Contains(LoggedText(c.outcome))) << c.outcome;
        EXPECT_THAT(log.lines(), Contains(LoggedText(HasSubstr(c.detail)))) << c.detail;
        // The server table is passed along with the failed answer, yet it is never activated.
        EXPECT_EQ(remote->activations, 0);
        ExpectDefaults();
    }
}

TEST_F(TovaskRemoteConfigTest, APendingFetchIsReportedAsPending) {
    LogCapture log;
    StartServices();
    // The service still reports a pending fetch when the answer comes.
    remote->fetches[0].answered = true;
    engine::device::FetchResult result;
    result.status = FetchStatus::Success;
    // The result says Success while the service's own record says Pending. The callback is called
    // directly to keep the two apart, and the outcome shows that the handler goes by the record.
    remote->info.lastStatus = FetchStatus::Pending;
    remote->fetches[0].onDone(result);
    EXPECT_THAT(log.lines(), Contains(LoggedText("Latest Fetch call still pending.")));
    EXPECT_EQ(remote->activations, 0);
}

TEST_F(TovaskRemoteConfigTest, MalformedRemoteFileGivesEveryDefault) {
    struct Case {
        const char* text;
        bool remote;
    };
    // The first text lacks its closing brace and the second is valid JSON but no object. Both
    // count as a failed fetch as a whole: the readable 7 in the first is not used. The third is
    // the first with its brace, and its values arrive.
    for (const Case& c : {Case{"{\"config_show_rate_game\": 7, \"config_check_internet\": false", false},
                          Case{"[1, 2, 3]", false},
                          Case{"{\"config_show_rate_game\": 7, \"config_check_internet\": false}", true}}) {
        TearDown();
        SetUp();
        // The stream is a temporary, so the file is written and closed at the end of this
        // statement, before the service that reads it is made.
        std::ofstream(dataFolder() / engine::device::DesktopRemoteConfig::kFileName, std::ios::binary)
            << c.text;
        Install<engine::device::IRemoteConfig>(std::make_unique<engine::device::DesktopRemoteConfig>(
            dataFolder() / engine::device::DesktopRemoteConfig::kFileName));
        // The double was owned by the registry and has just been replaced. Clearing the pointer
        // also makes StartServices skip RunPending, which only the double has.
        remote = nullptr;
        LogCapture log;
        StartServices();
        Step(10);  // the desktop service answers during frames
        EXPECT_TRUE(TovaskRemoteConfig::InitSuccess);
        if (c.remote) {
            EXPECT_EQ(TovaskRemoteConfig::GetIntConfig("config_show_rate_game", 1000), 7);
            EXPECT_FALSE(TovaskRemoteConfig::GetBoolConfig("config_check_internet", true));
        } else {
            // The log has to name the file, so a broken one can be found.
            EXPECT_THAT(log.lines(), Contains(LoggedText(HasSubstr("remote_config.json")))) << c.text;
            EXPECT_THAT(log.lines(), Contains(LoggedText("Fetch failed for unknown reason"))) << c.text;
            ExpectDefaults();
        }
    }
}

TEST_F(TovaskRemoteConfigTest, CachedTableComesFromThePreferenceStore) {
    // Stored before the services start, because the table is read during their set-up.
    engine::PlayerPrefs::SetString("CONFIG_CACHED",
                                   R"({"a": "12", "b": "0.5", "c": "1", "d": "true", "e": 3})");
    StartServices();
    EXPECT_EQ(TovaskRemoteConfig::CachedStringConfig("a", "x"), "12");
    EXPECT_EQ(TovaskRemoteConfig::CachedStringConfig("missing", "x"), "x");
    EXPECT_EQ(TovaskRemoteConfig::CachedIntConfig("a", 0), 12);
    // "0.5" does not parse as an int, so the default 4 comes back rather than a truncated 0.
    EXPECT_EQ(TovaskRemoteConfig::CachedIntConfig("b", 4), 4);
    EXPECT_FLOAT_EQ(TovaskRemoteConfig::CachedFloatConfig("b", 0.f), 0.5f);
    EXPECT_TRUE(TovaskRemoteConfig::CachedBoolConfig("c", false));
    // Only a text that reads as the int 1 is true; "true" does not read as an int.
    EXPECT_FALSE(TovaskRemoteConfig::CachedBoolConfig("d", false));
    // The value is a JSON number, not a text, and is still readable as an int.
    EXPECT_EQ(TovaskRemoteConfig::CachedIntConfig("e", 0), 3);

    std::map<std::string, std::string> replacement{{"z", "9"}};
    TovaskRemoteConfig::OnLoadConfig(&replacement);
    EXPECT_EQ(TovaskRemoteConfig::CachedIntConfig("z", 0), 9);
    // The new table replaces the old one and is not merged into it: "a" was 12 and is now missing.
    EXPECT_EQ(TovaskRemoteConfig::CachedIntConfig("a", 0), 0);
    // Null is a valid argument and empties the table.
    TovaskRemoteConfig::OnLoadConfig(nullptr);
    EXPECT_TRUE(TovaskRemoteConfig::cachedConfig.empty());
}

// A broken table must not stop the start-up or overwrite the stored text.
TEST_F(TovaskRemoteConfigTest, UnreadableCachedTableIsLoggedAndLeftEmpty) {
    engine::PlayerPrefs::SetString("CONFIG_CACHED", "{not json");
    LogCapture log;
    StartServices();
    EXPECT_THAT(log.lines(), Contains(LoggedText(HasSubstr("CONFIG_CACHED"))));
    EXPECT_TRUE(TovaskRemoteConfig::cachedConfig.empty());
    EXPECT_EQ(engine::PlayerPrefs::GetString("CONFIG_CACHED", ""), "{not json");  // nothing is lost
    // The rest of the set-up went on.
    EXPECT_TRUE(TovaskRemoteConfig::InitSuccess);
}

}  // namespace
