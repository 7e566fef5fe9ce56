// The character shop and the lucky wheel through the real program headless on the game's
// own content, driven by --script taps: what a run bought, unlocked or spun is read back from
// its saved keys and its log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/base/Reflect.h"
#include "tests/support/RunProgram.h"

namespace {

using testsupport::RunProgram;
using testsupport::RunResult;

// Opens the script's array and has no leading comma, while each TapAt entry brings its own, so it
// has to stay the first entry.
constexpr const char* kAgree = R"({"at": 0.5, "tap": "PopupGDPR/BtnAgree"})";
// Wall clock at the start of a run. Expected stamps are this plus the press time with the fraction
// dropped: a press at 6.5 s is saved as 12:00:06.
constexpr const char* kNow = "2027-03-01T12:00:00";
const std::string kSkins = "UiController/ShopCharacter/Panel/";
const std::string kSkin1 = kSkins + "ContentSkin/Scroll/Content/Page0/Item1/";
const std::string kSkin5 = kSkins + "ContentSkin/Scroll/Content/Page0/Item5/";
const std::string kWheel = "UiController/LuckyWheel/Panel/";

// The path goes into the JSON as it is, so it must hold no quotes or backslashes.
std::string TapAt(double at, const std::string& path) {
    return ",\n{\"at\": " + std::to_string(at) + ", \"tap\": \"" + path + "\"}";
}

// Each test owns one folder that holds its script and the game's data. Run writes the script and
// plays it; Saved then starts the program again on the same data, so a check sees only what
// reached the disk.
class ShopRun : public ::testing::Test {
  protected:
    // Process id and test name keep parallel runs apart. Leftovers go first, because the tests
    // count on starting with nothing saved.
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("botchase-shop-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Runs the game from --now with consent given and these taps (each ",\n{...}").
    RunResult Run(const std::string& taps, double seconds, const std::string& flags = "") {
        // The unnamed stream closes at the end of this statement, so the script is fully written
        // before the program opens it.
        std::ofstream(dir / "script.json") << "[" << kAgree << taps << "]";
        return RunProgram("--headless --log info --now " + std::string(kNow) + " --data " +
                          (dir / "data").string() + " --script " + (dir / "script.json").string() +
                          " --seconds " + std::to_string(seconds) + " " + flags);
    }
    // Gives null for a key that is not in the dump, which lets a test tell "never written" from a
    // stored 0.
    engine::Json Saved(const std::string& key) {
        RunResult dump = RunProgram("--prefs-dump --data " + (dir / "data").string());
        engine::Json all = engine::Json::parse(dump.out, nullptr, false);
        if (all.is_discarded() || !all.contains(key)) return nullptr;
        return all[key]["value"];
    }
    // The reminders are stored as JSON text inside a string value, hence the second parse. A
    // missing key, or text that does not parse, counts as no reminder.
    int LuckyReminders() {
        engine::Json saved = Saved("device.notifications");
        if (!saved.is_string()) return 0;
        engine::Json all = engine::Json::parse(saved.get<std::string>(), nullptr, false);
        int n = 0;
        if (!all.is_discarded())
            for (const engine::Json& item : all["items"])
                n += item.value("channel", "") == "channel_lucky";
        return n;
    }
    // Looked for in the log so that a tap that found no target fails the test, instead of passing
    // for a press the game ignored.
    static constexpr const char* kNothingToTap = "script: nothing to tap";
    std::filesystem::path dir;
};

TEST_F(ShopRun, ASkinAtAllTheGoldIsBoughtAndUsed) {
    RunResult r = Run(TapAt(6.0, "UiController/UiMainLobby/BtnSkin") + TapAt(6.3, kSkins + "TabSkins") +
                          TapAt(6.6, kSkin1 + "BtnCoin") + TapAt(6.9, kSkin1 + "BtnUse") +
                          TapAt(7.2, kSkins + "BtnClose") + TapAt(7.5, "UiController/UiMainLobby/BtnSkin"),
                      8, "--prefs-set GOLD=300");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.out.find(kNothingToTap), std::string::npos) << r.out;
    // The run started with exactly 300 gold, so a price equal to the whole purse is accepted and
    // leaves a stored 0.
    EXPECT_EQ(Saved("GOLD"), 0);
    EXPECT_EQ(Saved("DataTypeSkinSKIN1"), 1);
    EXPECT_EQ(Saved("DataEquipSkinSKIN"), 1);
}

// The presses are 7 s apart: 5 s of card and 1 s of loading leave about 1 s to spare.
TEST_F(ShopRun, ThreePaidVideosUnlockAGoldOrVideoSkin) {
    std::string taps = TapAt(6.0, "UiController/UiMainLobby/BtnSkin") + TapAt(6.3, kSkins + "TabSkins");
    // A video card lasts 5 s; the next video is loaded a second after it.
    for (double at : {6.6, 13.6, 20.6})
        taps += TapAt(at, kSkin5 + "BtnVideo");
    // The third card opens at 20.6 and ends at about 25.6, so the skin is unlocked before this
    // press.
    taps += TapAt(27.0, kSkin5 + "BtnUse");
    RunResult r = Run(taps, 28, "--ads-fill 1");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.out.find(kNothingToTap), std::string::npos) << r.out;
    EXPECT_EQ(Saved("DataNumberWatchVideoSKIN5"), 3);
    EXPECT_EQ(Saved("DataTypeSkinSKIN5"), 1);
    EXPECT_EQ(Saved("DataEquipSkinSKIN"), 5);
}

TEST_F(ShopRun, AVideoThatCannotBeShownTellsWhenAndSavesNothing) {
    // The press at 12 s; the network, when it goes, goes just before (the no-network notice
    // looks every 10 s and would cover the shop).
    struct Case {
        const char* name;
        const char* flags;
        // Script entry placed just before the press, with its own leading comma; empty leaves the
        // network up.
        const char* offline;
        const char* told;
        // Run length, and so the moment the log ends: 13.9 is 1.9 s after the press at 12.
        double seconds;
        // Whether the message must be in the log by then. The two no-fill rows pin its delay
        // between 1.9 and 2.1 s.
        bool toldYet;
    };
    const Case cases[] = {
        {"no fill, 1.9 s after", "--ads-fill 0", "", "none to show", 13.9, false},
        {"no fill, 2.1 s after", "--ads-fill 0", "", "none to show", 14.1, true},
        {"offline, at once", "", R"(,{"at": 11.9, "network": false})", "no network", 12.1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row needs an empty data folder, and the folder's name is the same for all rows of
        // one test.
        TearDown();
        SetUp();
        RunResult r = Run(TapAt(6.0, "UiController/UiMainLobby/BtnSkin") + TapAt(6.3, kSkins + "TabSkins") +
                              c.offline + TapAt(12.0, kSkin5 + "BtnVideo"),
                          c.seconds, c.flags);
        ASSERT_EQ(r.exitCode, 0) << r.out;
        EXPECT_EQ(r.out.find(kNothingToTap), std::string::npos) << r.out;
        const std::string line = std::string("rewarded video for video_shop_skin: ") + c.told;
        EXPECT_EQ(r.out.find(line) != std::string::npos, c.toldYet) << r.out;
        // Null, not 0: a press that showed no video must not even create the keys.
        EXPECT_TRUE(Saved("DataNumberWatchVideoSKIN5").is_null());
        EXPECT_TRUE(Saved("DataTypeSkinSKIN5").is_null());
    }
}

// The wheel turns for 3 s from the press at 6.5, so the one at 7.5 lands while it is still moving.
TEST_F(ShopRun, AFreshStoresFreeSpinIsSavedAndRemindedOnce) {
    RunResult r =
        Run(TapAt(6.0, "UiController/UiMainLobby/BtnLuckySpin") + TapAt(6.5, kWheel + "BtnFreeSpin") +
                TapAt(7.5, kWheel + "BtnFreeSpin") + TapAt(10.0, kWheel + "BtnClose"),
            11);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.out.find(kNothingToTap), std::string::npos) << r.out;
    EXPECT_EQ(Saved("FreeSpin"), 0);
    // This count goes up for a free spin too, although no video was watched here.
    EXPECT_EQ(Saved("NumberWatchVideoSpin"), 1) << "the press mid-spin started nothing";
    EXPECT_EQ(Saved("TimeSpinFreeWheel"), "2027-03-01 12:00:06");
    EXPECT_EQ(LuckyReminders(), 1);
    EXPECT_GT(Saved("GOLD").get<int>(), 0) << "paid";
}

TEST_F(ShopRun, AFreeSpinEightHoursOldIsPressableWithinASecond) {
    // From 04:00:00 to the start at 12:00:00 is exactly eight hours. The single quotes keep the
    // date, which has a space in it, in one argument.
    const std::string flags =
        "--prefs-set FreeSpin=0 --prefs-set 'TimeSpinFreeWheel=str:2027-03-01 04:00:00'";
    // This run presses 0.5 s after the wheel is opened, the later one 1.1 s after; the button has
    // to become pressable between the two.
    RunResult early = Run(
        TapAt(6.0, "UiController/UiMainLobby/BtnLuckySpin") + TapAt(6.5, kWheel + "BtnFreeSpin"), 7.5, flags);
    ASSERT_EQ(early.exitCode, 0) << early.out;
    EXPECT_TRUE(Saved("NumberWatchVideoSpin").is_null()) << "not yet pressable half a second in";
    // The first run left data behind; a fresh folder makes the flags the whole starting state
    // again.
    TearDown();
    SetUp();
    RunResult r = Run(
        TapAt(6.0, "UiController/UiMainLobby/BtnLuckySpin") + TapAt(7.1, kWheel + "BtnFreeSpin"), 8, flags);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(Saved("NumberWatchVideoSpin"), 1);
    EXPECT_EQ(Saved("TimeSpinFreeWheel"), "2027-03-01 12:00:07");
}

// With the press at 6.5 the card ends at about 11.5 and the wheel turns until about 14.5, so the
// free press at 13.0 falls inside the spin.
TEST_F(ShopRun, AFreePressDuringAVideoSpinStartsNothing) {
    // The video card ends 5 s after the press; the spin then turns for 3 s.
    RunResult r = Run(TapAt(6.0, "UiController/UiMainLobby/BtnLuckySpin") +
                          TapAt(6.5, kWheel + "BtnVideoSpin") + TapAt(13.0, kWheel + "BtnFreeSpin"),
                      16, "--ads-fill 1");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.out.find(kNothingToTap), std::string::npos) << r.out;
    EXPECT_EQ(Saved("NumberWatchVideoSpin"), 1);
    EXPECT_TRUE(Saved("FreeSpin").is_null()) << "the free spin is still ready";
    EXPECT_EQ(LuckyReminders(), 0);
}

}  // namespace
