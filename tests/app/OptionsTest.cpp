/*
 * Checks how command-line arguments become app::Options, by calling the parser directly without
 * starting the program. Good values must land in their fields, and bad ones must be refused with a
 * message. The last test holds the parser's flag table, the usage text and the README together, so
 * a flag added to or dropped from just one of them fails here.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/App.h"

namespace {

// Puts the program's name in front, since the parser expects the layout of main's arguments, with
// the first real flag at index 1. The vector is taken by value, so the caller's list stays as it
// was.
bool Parse(std::vector<const char*> args, app::Options& o, std::string& error) {
    args.insert(args.begin(), "botchase");
    return app::ParseOptions(static_cast<int>(args.size()), const_cast<char**>(args.data()), o, error);
}

TEST(Options, ReadsEveryFlag) {
    app::Options o;
    std::string error;
    ASSERT_TRUE(Parse({"--headless",
                       "--screen",
                       "1920x1080",
                       "--frames",
                       "12",
                       "--seconds",
                       "2.5",
                       "--seed",
                       "7",
                       "--data",
                       "/tmp/d",
                       "--script",
                       "s.json",
                       "--now",
                       "2026-03-04T05:06:07",
                       "--log",
                       "debug",
                       "--strict",
                       "--prefs-set",
                       "Gold=int:5",
                       "--prefs-set",
                       "X=1",
                       "--installed",
                       "com.a.b",
                       "--installed",
                       "x_2",
                       "--promo-server",
                       "https://promo.test:8443/"},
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
    // A repeated flag adds to its list in the order given; the second one does not replace the
    // first.
    EXPECT_EQ(o.prefsSet, (std::vector<std::string>{"Gold=int:5", "X=1"}));
    EXPECT_EQ(o.installed, (std::vector<std::string>{"com.a.b", "x_2"}));
    EXPECT_EQ(o.promoServer, "https://promo.test:8443/");
}

TEST(Options, RejectsBadValues) {
    // --seed, --installed and --promo-server also stand alone, to cover a flag whose value is
    // missing at the end of the line. --headless and --screenshot exclude each other in both
    // orders, so the check cannot depend on which is read first. A promo server needs an http or
    // https scheme: a bare host and port is refused.
    const std::vector<std::vector<const char*>> bad = {
        {"--screen", "1280"},
        {"--screen", "0x720"},
        {"--frames", "-1"},
        {"--frames", "ten"},
        {"--seconds", "x"},
        {"--seed"},
        {"--bogus"},
        {"--headless", "--screenshot", "x.png"},
        {"--screenshot", "x.png", "--headless"},
        {"--installed"},
        {"--installed", "../x"},
        {"--promo-server"},
        {"--promo-server", "file:///etc/passwd"},
        {"--promo-server", "javascript:alert(1)"},
        {"--promo-server", "127.0.0.1:8080"},
    };
    for (auto& args : bad) {
        // Fresh for each case, so a message left by an earlier case cannot satisfy the check
        // below.
        app::Options o;
        std::string error;
        EXPECT_FALSE(Parse(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

// The flags named in the first column of the README's flag table ("| `--frames N`, `--seconds S` |").
std::set<std::string> ReadmeFlags() {
    std::ifstream in(std::string(BOTCHASE_TEST_DATA_DIR) + "/../../README.md");
    EXPECT_TRUE(in.good());
    std::set<std::string> flags;
    static const std::regex flag("`(--[a-z-]+)");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("| `--", 0) != 0) continue;
        // The search for the closing bar starts at 1 to skip the bar that opens the row. The
        // example row above thus yields --frames and --seconds, while flags mentioned in later
        // columns are not collected.
        std::string first = line.substr(0, line.find('|', 1));
        for (std::sregex_iterator m(first.begin(), first.end(), flag), end; m != end; ++m)
            flags.insert((*m)[1]);
    }
    return flags;
}

TEST(Options, TheUsageTextAndTheReadmeListEveryFlagOfTheTable) {
    const std::vector<std::string> names = app::FlagNames();
    const std::set<std::string> table(names.begin(), names.end());
    EXPECT_EQ(ReadmeFlags(), table);
    const std::string usage = app::UsageText();
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // The space after the name keeps a longer flag from standing in for a shorter one:
        // "--screenshot" does not count as "--screen".
        EXPECT_NE(usage.find("\n  " + name + " "), std::string::npos) << usage;
        // Every flag of the table parses (values where it takes one).
        app::Options o;
        std::string error;
        // Relies on the layout of the usage text: two spaces after the name mean a switch, while
        // one space is followed by the name of a value, as in "--frames N".
        const bool switchOnly = usage.find("\n  " + name + "  ") != std::string::npos;
        std::vector<const char*> args{name.c_str()};
        if (!switchOnly)
            args.push_back(name == "--screen"         ? "2x2"
                           : name == "--ads-fill"     ? "0.5"
                           : name == "--installed"    ? "com.example.game"
                           : name == "--promo-server" ? "http://127.0.0.1:8080"
                                                      : "1");
        // A help request also makes the parser return false, with "help" as its error, so that one
        // counts as understood.
        EXPECT_TRUE(Parse(args, o, error) || error == "help") << error;
    }
}

}  // namespace
