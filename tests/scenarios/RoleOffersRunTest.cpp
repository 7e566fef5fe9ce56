// The role offers and the mid-match break in the real program, headless, driven by injected
// scripts: the choose-role popup of a level that offers a choice (paid, refused, no video, no
// network) and the breaks of a level that has them, up to a change of weapon in the middle of
// the match.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/RunProgram.h"

namespace {

using testsupport::RunProgram;
using testsupport::RunResult;

const std::vector<std::string> kHuman = {"Pistol",  "ShotGun", "M16", "SMG",  "Sniper",
                                         "Gatling", "Vector",  "Bat", "Sword"};

bool IsHuman(const std::string& role) {
    return std::find(kHuman.begin(), kHuman.end(), role) != kHuman.end();
}

class RoleOffersRun : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("botchase-roles-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // A run on a fresh data folder with consent given and the record on that normal level.
    RunResult Run(const std::string& steps, double seconds, int level, int displayLevel,
                  const std::string& flags) {
        std::filesystem::remove_all(dir / "data");
        std::ofstream(dir / "script.json") << steps;
        return RunProgram(
            "--headless --seed 3 --log info --data " + (dir / "data").string() + " --script " +
            (dir / "script.json").string() + " --seconds " + std::to_string(seconds) +
            " --prefs-set showGDPR=1 --prefs-set 'DataLevel=str:{\"level\":" + std::to_string(level) +
            ",\"levelType\":2,\"levelCountToBonus\":5,\"bonusStepInterstitialIndex\":0,"
            "\"bonusLevelIndex\":0,\"displayLevel\":" +
            std::to_string(displayLevel) + ",\"isKeyCollected\":false}' " + flags);
    }
    // The captures of the first line matching `pattern`, empty when none does.
    static std::smatch Find(const std::string& out, const std::string& pattern) {
        std::smatch m;
        std::regex_search(out, m, std::regex(pattern));
        return m;
    }
    std::filesystem::path dir;
};

constexpr const char* kOffers = R"(PopupChooseRole: offers (\w+), (\w+), (\w+))";

TEST_F(RoleOffersRun, TheChooseRolePopupOfALevelWithAChoice) {
    struct Case {
        const char* name;
        const char* flags;
        const char* tap;     // the button tapped at 8 s
        const char* dialog;  // the one-line message, or null
        bool showsRole;      // the match went on to the role display
    };
    const Case cases[] = {
        {"a paid choice of offer 1", "--ads-fill 1", "Offer1", nullptr, true},
        {"a refusal", "--ads-fill 1", "BtnNoThanks", nullptr, true},
        {"no video and no interstitial", "--ads-fill 0", "Offer1", "No Video!", false},
        {"no network", "--offline", "Offer1", "No Internet!", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunResult r = Run(std::string(R"([{"at": 6.5, "tap": "UiController/UiMainLobby/BtnPlay"},
                                           {"at": 8.0, "tap": "UiController/PopupChooseRole/Panel/)") +
                              c.tap + R"("}])",
                          20, 7, 6, c.flags);
        ASSERT_EQ(r.exitCode, 0) << r.out;
        ASSERT_NE(r.out.find("loaded scenes: Master, House2"), std::string::npos) << r.out;
        std::smatch offers = Find(r.out, kOffers);
        ASSERT_FALSE(offers.empty()) << "Play opens the popup in CHOOSE_ROLE\n" << r.out;
        EXPECT_TRUE(IsHuman(offers[1])) << offers[1];
        EXPECT_FALSE(IsHuman(offers[2])) << offers[2];
        std::smatch shown = Find(r.out, R"(ShowRoleAction: the player is (\w+) \(weapon model (-?\d+)\))");
        EXPECT_EQ(!shown.empty(), c.showsRole) << r.out;
        if (c.dialog) {
            EXPECT_NE(r.out.find(std::string("PopupDialogCanvas: ") + c.dialog), std::string::npos) << r.out;
            EXPECT_EQ(r.out.find("PopupChooseRole: chose"), std::string::npos) << "the popup stays";
        }
        if (std::string(c.tap) == "Offer1") {
            if (!c.showsRole) continue;
            std::smatch chose = Find(r.out, R"(PopupChooseRole: chose (\w+) \(weapon model (-?\d+)\))");
            ASSERT_FALSE(chose.empty()) << r.out;
            EXPECT_EQ(chose[1], offers[2]);
            EXPECT_EQ(shown[1], offers[2]) << "the player has the offer's role";
            EXPECT_EQ(shown[2], chose[2]) << "and its weapon model";
        } else if (c.showsRole) {
            EXPECT_NE(r.out.find("PopupChooseRole: refused"), std::string::npos) << r.out;
        }
    }
}

TEST_F(RoleOffersRun, TheBreaksOfALevelWithBreaksUpToAChangeOfWeapon) {
    // Play starts at about 10.5 s; the change-role popup opens 89 s of play later.
    RunResult r = Run(R"([{"at": 6.5, "tap": "UiController/UiMainLobby/BtnPlay"},
                          {"at": 101, "tap": "UiController/PopupChangeRole/Panel/RoleSection/Offer0"}])",
                      160, 9, 2, "--ads-fill 1");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    ASSERT_NE(r.out.find("loaded scenes: Master, Tower2"), std::string::npos) << r.out;
    std::smatch player = Find(r.out, R"(ShowRoleAction: the player is (\w+))");
    ASSERT_FALSE(player.empty()) << r.out;
    ASSERT_TRUE(IsHuman(player[1])) << "this seed gives a human player\n" << r.out;
    const std::vector<std::string> order = {
        "InterIngame: Ads in 5 seconds", "InterIngame: break over",  "InterIngame: Breaktime in 4 seconds",
        "InterIngame: break over",       "PopupChangeRole: offers ", "PopupChangeRole: the player is now ",
        "InterIngame: Ads in 5 seconds"};
    size_t at = 0;
    for (const std::string& line : order) {
        at = r.out.find(line, at);
        ASSERT_NE(at, std::string::npos) << "missing, in this order: " << line << "\n" << r.out;
        ++at;
    }
    std::smatch offers = Find(r.out, R"(PopupChangeRole: offers (\w+), (\w+), (\w+))");
    ASSERT_FALSE(offers.empty());
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NE(offers[i], player[1]) << "never the player's own role";
        EXPECT_NE(offers[i], "Vector");
        EXPECT_TRUE(IsHuman(offers[i]));
    }
    std::smatch now = Find(r.out, R"(PopupChangeRole: the player is now (\w+))");
    EXPECT_EQ(now[1], offers[1]) << "offer 0 was tapped";
    // The one advertisement of the run is the video paying for the offer: no break shows one.
    const size_t shown = r.out.find("DesktopAdNetwork: showing ");
    ASSERT_NE(shown, std::string::npos);
    EXPECT_EQ(r.out.find("DesktopAdNetwork: showing ", shown + 1), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("DesktopAdNetwork: showing rewarded for \"video_reward_choose_role\""),
              std::string::npos);
}

}  // namespace
