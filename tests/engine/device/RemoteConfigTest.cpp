/*
 * Follows remote config values from a JSON file in the data folder, which plays the server, to the
 * typed getters. Fetch reads the file without changing what the getters answer, and Activate then
 * makes the fetched values current. A getter looks for an active remote value that fits its type,
 * then for the in-app default, then takes the default its caller passed. Completions come on a
 * later frame, so FetchNow and ActivateNow step once before they check them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "engine/base/Reflect.h"
#include "engine/device/DesktopRemoteConfig.h"
#include "engine/device/Reachability.h"
#include "engine/device/Registry.h"
#include "engine/device/RemoteConfigValues.h"
#include "tests/engine/device/DeviceTest.h"
#include "tests/support/LogCapture.h"

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using testsupport::LogCapture;
using testsupport::LoggedAtLeast;

namespace engine::device {
namespace {

using testing::DeviceTest;

class RemoteConfigTest : public DeviceTest {
  protected:
    void WriteServer(const std::string& text) {
        // Replaces the whole file. The stream is a temporary, so it is flushed and closed at the
        // end of this statement, before a fetch can read the file.
        std::ofstream(dataFolder() / "remote_config.json", std::ios::binary) << text;
    }
    // Fetches and waits for the completion, which must not come inside the call.
    FetchResult FetchNow(IRemoteConfig& config, double expiry = 3 * 3600) {
        std::optional<FetchResult> result;
        // The expiry is the age in seconds up to which the last fetch may answer in place of a new
        // read; the default is 3 hours.
        config.Fetch(expiry, [&](const FetchResult& r) { result = r; });
        EXPECT_FALSE(result.has_value());
        EXPECT_EQ(config.Info().lastStatus, FetchStatus::Pending);
        Step();
        EXPECT_TRUE(result.has_value());
        return result.value_or(FetchResult{});
    }
    // Leaves the reported bool unchecked, so it also serves after a failed fetch, when there may
    // be nothing new to activate.
    void ActivateNow(IRemoteConfig& config) {
        bool done = false;
        config.Activate([&](bool) { done = true; });
        EXPECT_FALSE(done);
        Step();
        EXPECT_TRUE(done);
    }
    static Json Defaults() {
        return Json::parse(R"({"config_check_internet": true, "config_show_rate_game": 1000,
                               "min_value_revenue": 1.0, "title": "in-app"})");
    }
};

TEST_F(RemoteConfigTest, DefaultsBeforeActivationAndServerValuesAfter) {
    // One number comes as the text "3", and only_remote has no in-app default and a value above
    // the largest int, 2147483647.
    WriteServer(R"({"config_check_internet": false, "config_show_rate_game": "3",
                    "min_value_revenue": 0.25, "title": "remote", "only_remote": 9000000000})");
    IRemoteConfig& config = Registry::Get<IRemoteConfig>();
    bool defaultsDone = false;
    config.SetDefaults(Defaults(), [&] { defaultsDone = true; });
    EXPECT_FALSE(defaultsDone);
    Step();
    EXPECT_TRUE(defaultsDone);

    FetchResult fetched = FetchNow(config);
    EXPECT_EQ(fetched.status, FetchStatus::Success);
    EXPECT_FALSE(fetched.fromCache);
    EXPECT_EQ(config.Info().lastStatus, FetchStatus::Success);
    EXPECT_EQ(config.Info().lastFetchTime, start);
    // Fetched, not active yet: in-app defaults, then the caller's.
    EXPECT_TRUE(config.GetBool("config_check_internet", false));
    // 1000 is the in-app default and wins over the 5 passed here; only_remote has none, so the
    // next line gets its 7 back.
    EXPECT_EQ(config.GetInt("config_show_rate_game", 5), 1000);
    EXPECT_EQ(config.GetLong("only_remote", 7), 7);
    EXPECT_FALSE(config.HasRemoteValue("title"));

    ActivateNow(config);
    EXPECT_FALSE(config.GetBool("config_check_internet", true));
    // The server's text "3" is read as a number.
    EXPECT_EQ(config.GetInt("config_show_rate_game", 5), 3);
    EXPECT_DOUBLE_EQ(config.GetDouble("min_value_revenue", 1), 0.25);
    EXPECT_EQ(config.GetString("title", "x"), "remote");
    EXPECT_EQ(config.GetLong("only_remote", 7), 9000000000);
    EXPECT_EQ(config.GetInt("only_remote", 7), 7);  // out of an int's range
    EXPECT_TRUE(config.HasRemoteValue("only_remote"));
    EXPECT_FALSE(config.HasRemoteValue("config_max_day_send_revenue"));
    EXPECT_EQ(config.GetInt("config_max_day_send_revenue", 1), 1);
}

TEST_F(RemoteConfigTest, FileThatDoesNotParseIsIgnoredAndEveryGetterAnswersItsDefault) {
    // The last: valid JSON, but past the size a fetch reads.
    const std::string huge = "{\"config_show_rate_game\": 3, \"pad\": \"" +
                             std::string(DesktopRemoteConfig::kMaxBytes, 'p') + "\"}";
    // A cut-off object, an array, an empty file, a bare text and an oversized object. The array
    // and the text are valid JSON, so a fetch needs an object at the top level.
    for (const std::string& text : {std::string("{\"config_show_rate_game\": 3"), std::string("[1, 2]"),
                                    std::string(), std::string("\"text\""), huge}) {
        SCOPED_TRACE(text.substr(0, 40));
        // Each round gets a new service, so values or a cached fetch from the round before cannot
        // answer.
        Registry::Reset();
        WriteServer(text);
        // Opened anew in each round, so an earlier warning cannot satisfy the check below.
        LogCapture log;
        IRemoteConfig& config = Registry::Get<IRemoteConfig>();
        config.SetDefaults(Defaults(), nullptr);
        FetchResult fetched = FetchNow(config);
        EXPECT_EQ(fetched.status, FetchStatus::Failure);
        EXPECT_THAT(log.lines(), Contains(LoggedAtLeast(LogLevel::Warning, HasSubstr("remote_config.json"))));
        // Activating after a failed fetch must not bring up anything from the rejected text, such
        // as the 3 in the cut-off object.
        ActivateNow(config);
        EXPECT_FALSE(config.HasRemoteValue("config_show_rate_game"));
        EXPECT_EQ(config.GetInt("config_show_rate_game", 5), 1000);
        EXPECT_TRUE(config.GetBool("config_check_internet", false));
        EXPECT_EQ(config.GetString("title"), "in-app");
        EXPECT_EQ(config.GetInt("missing", 42), 42);
    }
}

TEST_F(RemoteConfigTest, CacheExpiryAnswersFromTheLastFetchUntilItRunsOut) {
    WriteServer(R"({"config_show_rate_game": 3})");
    IRemoteConfig& config = Registry::Get<IRemoteConfig>();
    FetchNow(config, 60);
    ActivateNow(config);
    // The file changes while the last fetch is less than 60 s old, so the next one answers from
    // the cache and the active value stays 3.
    WriteServer(R"({"config_show_rate_game": 4})");
    FetchResult cached = FetchNow(config, 60);
    EXPECT_TRUE(cached.fromCache);
    ActivateNow(config);
    EXPECT_EQ(config.GetInt("config_show_rate_game"), 3);

    // One second past the expiry of 60, so the next fetch has to read the file again and finds the
    // 4.
    StepSeconds(61);
    FetchResult fresh = FetchNow(config, 60);
    EXPECT_FALSE(fresh.fromCache);
    ActivateNow(config);
    EXPECT_EQ(config.GetInt("config_show_rate_game"), 4);

    // A fetch that fails (no network) leaves the active values as they are.
    Registry::Set<IReachability>(std::make_unique<DesktopReachability>(false));
    WriteServer(R"({"config_show_rate_game": 5})");
    // An expiry of 0 rules out the cache; otherwise the recent fetch could answer and the missing
    // network would go unnoticed.
    FetchResult offline = FetchNow(config, 0);
    EXPECT_EQ(offline.status, FetchStatus::Failure);
    EXPECT_EQ(offline.message, "no network");
    ActivateNow(config);
    EXPECT_EQ(config.GetInt("config_show_rate_game"), 4);
}

TEST_F(RemoteConfigTest, ValuesConvertOnlyWhenTheirFormFits) {
    struct Case {
        const char* json;
        // In all four fields nullopt means that the value has no reading of that type.
        std::optional<bool> asBool;
        std::optional<int64_t> asLong;
        std::optional<double> asDouble;
        std::optional<std::string> asString;
    };
    // As a bool, 1 is true but 2 has no reading. Spaces around a number in a text are accepted,
    // letters after it are not, and the string reading keeps the spaces. 3.0 is whole and reads as
    // 3, while 3.5 is only a double. An empty text is still a string, null is nothing. The last
    // row is 2^64 - 1, above the int64 limit of 2^63 - 1, so it fits only a double or a string.
    const Case cases[] = {
        {"true", true, std::nullopt, std::nullopt, "true"},
        {"\"TRUE\"", true, std::nullopt, std::nullopt, "TRUE"},
        {"\"off\"", false, std::nullopt, std::nullopt, "off"},
        {"1", true, 1, 1.0, "1"},
        {"2", std::nullopt, 2, 2.0, "2"},
        {"\" 12 \"", std::nullopt, 12, 12.0, " 12 "},
        {"\"12abc\"", std::nullopt, std::nullopt, std::nullopt, "12abc"},
        {"3.0", std::nullopt, 3, 3.0, "3.0"},
        {"3.5", std::nullopt, std::nullopt, 3.5, "3.5"},
        {"\"0.5\"", std::nullopt, std::nullopt, 0.5, "0.5"},
        {"\"\"", std::nullopt, std::nullopt, std::nullopt, ""},
        {"null", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"18446744073709551615", std::nullopt, std::nullopt, 18446744073709551615.0, "18446744073709551615"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Json v = Json::parse(c.json);
        EXPECT_EQ(RemoteAsBool(v), c.asBool);
        EXPECT_EQ(RemoteAsLong(v), c.asLong);
        EXPECT_EQ(RemoteAsDouble(v), c.asDouble);
        EXPECT_EQ(RemoteAsString(v), c.asString);
    }
    // A remote value of the wrong form falls back to the in-app default, not to zero.
    RemoteConfigValues values;
    values.SetDefaults(Json::parse(R"({"n": 10})"));
    values.SetFetched(Json::parse(R"({"n": "ten"})"));
    values.Activate();
    // Presence does not depend on the form: "ten" counts as a remote value although GetInt cannot
    // read it and answers 10, ahead of the caller's 1.
    EXPECT_TRUE(values.HasRemoteValue("n"));
    EXPECT_EQ(values.GetInt("n", 1), 10);
}

}  // namespace
}  // namespace engine::device
