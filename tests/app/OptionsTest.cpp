#include <gtest/gtest.h>

#include <vector>

#include "app/App.h"

namespace {

bool Parse(std::vector<const char*> args, app::Options& o, std::string& error) {
    args.insert(args.begin(), "botchase");
    return app::ParseOptions(static_cast<int>(args.size()), const_cast<char**>(args.data()), o, error);
}

TEST(Options, ReadsEveryFlag) {
    app::Options o;
    std::string error;
    ASSERT_TRUE(Parse({"--headless",  "--screen", "1920x1080", "--frames",    "12",
                       "--seconds",   "2.5",      "--seed",    "7",           "--data",
                       "/tmp/d",      "--script", "s.json",    "--now",       "2026-03-04T05:06:07",
                       "--log",       "debug",    "--strict",  "--prefs-set", "Gold=int:5",
                       "--prefs-set", "X=1"},
                      o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.screenWidth, 1920);
    EXPECT_EQ(o.screenHeight, 1080);
    EXPECT_EQ(*o.frames, 12);
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.scriptFile, "s.json");
    EXPECT_EQ(o.now, "2026-03-04T05:06:07");
    EXPECT_EQ(o.logLevel, "debug");
    EXPECT_TRUE(o.strict);
    EXPECT_EQ(o.prefsSet, (std::vector<std::string>{"Gold=int:5", "X=1"}));
}

TEST(Options, RejectsBadValues) {
    const std::vector<std::vector<const char*>> bad = {
        {"--screen", "1280"}, {"--screen", "0x720"}, {"--frames", "-1"},
        {"--frames", "ten"},  {"--seconds", "x"},    {"--seed"},
        {"--bogus"},
    };
    for (auto& args : bad) {
        app::Options o;
        std::string error;
        EXPECT_FALSE(Parse(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
