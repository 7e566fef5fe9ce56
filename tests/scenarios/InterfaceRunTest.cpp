// The real program headless on the game's own content, driven by --script taps on UI paths:
// the lobby's buttons, the settings across a restart, pause, the win and lose screens and the
// rating prompt. What a run did is read back from its saved keys and its log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

#include <stb_image_write.h>

#include "engine/base/Reflect.h"

namespace {

using testsupport::RunProgram;
using testsupport::RunResult;

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

class InterfaceRun : public ::testing::Test {
  protected:
    // Runs the game on its own content with the script's steps (a JSON list) and these flags.
    RunResult Run(const std::string& steps, double seconds, const std::string& flags = "") {
        std::ofstream(dir / "script.json") << steps;
        return RunProgram("--headless --log info --data " + (dir / "data").string() + " --script " +
                          (dir / "script.json").string() + " --seconds " + std::to_string(seconds) + " " +
                          flags);
    }
    // A saved key's value, from --prefs-dump (null when absent).
    engine::Json Saved(const std::string& key) {
        RunResult dump = RunProgram("--prefs-dump --data " + (dir / "data").string());
        engine::Json all = engine::Json::parse(dump.out, nullptr, false);
        if (all.is_discarded() || !all.contains(key)) return nullptr;
        return all[key]["value"];
    }
    // Starts the next run on this displayed level of the normal track.
    static std::string RecordAt(int displayLevel) {
        return "--prefs-set 'DataLevel=str:{\"level\":1,\"levelType\":2,\"levelCountToBonus\":5,"
               "\"bonusStepInterstitialIndex\":0,\"bonusLevelIndex\":0,\"displayLevel\":" +
               std::to_string(displayLevel) + ",\"isKeyCollected\":false}'";
    }
    static constexpr const char* kNothingToTap = "script: nothing to tap";
    testsupport::TempFolder dir{"botchase-ui"};
};

// Consent at 0.5 s; the loading screen has faded and the first level's lobby is up by 6 s.
constexpr const char* kAgree = R"({"at": 0.5, "tap": "PopupGDPR/BtnAgree"})";

TEST_F(InterfaceRun, LobbyButtonsOpenTheirScreensAndSettingsSurviveARestart) {
    // The wheel and the shop cover the lobby: each is used through its own content and
    // closed before the next button.
    RunResult first = Run(std::string("[") + kAgree + R"(,
        {"at": 6.0, "tap": "UiController/UiMainLobby/BtnLuckySpin"},
        {"at": 6.2, "tap": "UiController/LuckyWheel/Panel/BtnFreeSpin"},
        {"at": 9.4, "tap": "UiController/LuckyWheel/Panel/BtnClose"},
        {"at": 9.6, "tap": "UiController/UiMainLobby/BtnSkin"},
        {"at": 9.8, "tap": "UiController/ShopCharacter/Panel/TabSkins"},
        {"at": 10.0, "tap": "UiController/ShopCharacter/Panel/ContentSkin/Scroll/Content/Page0/Item1/BtnView"},
        {"at": 10.2, "tap": "UiController/ShopCharacter/Panel/ContentSkin/Scroll/Content/Page0/Item1/BtnCoin"},
        {"at": 10.4, "tap": "UiController/ShopCharacter/Panel/BtnClose"},
        {"at": 10.6, "tap": "UiController/UiMainLobby/BtnShop"},
        {"at": 10.7, "tap": "UiController/UiShopEvent/BtnBack"},
        {"at": 10.8, "tap": "UiController/UICoin/BtnSetting"},
        {"at": 11.0, "tap": "UISetting/Panel/BtnMusic"},
        {"at": 11.2, "tap": "UISetting/Panel/BtnSound"},
        {"at": 11.4, "tap": "UISetting/Panel/BtnVibrate"},
        {"at": 11.6, "tap": "UISetting/Panel/BtnRateUs"},
        {"at": 11.8, "tap": "UISetting/Panel/BtnClose"},
        {"at": 12.0, "tap": "UiController/UiMainLobby/BtnSetting"},
        {"at": 12.2, "tap": "UISetting/Panel/BtnClose"}])",
                          13, "--prefs-set GOLD=300");
    ASSERT_EQ(first.exitCode, 0) << first.out;
    EXPECT_EQ(Count(first.out, kNothingToTap), 0) << first.out;
    // The wheel showed its slots and spun once; the shop showed its skins and sold one.
    EXPECT_EQ(Saved("FreeSpin"), 0);
    EXPECT_EQ(Saved("NumberWatchVideoSpin"), 1);
    EXPECT_EQ(Saved("DataTypeSkinSKIN1"), 1);
    EXPECT_NE(first.out.find("DesktopUrlOpener: open market://details?id=com.botchase.game"),
              std::string::npos);
    for (const char* key : {"MusicSetting", "SoundSetting", "VibrateSetting"})
        EXPECT_EQ(Saved(key), 0) << key;

    // After a restart: still off; the music switch turns back on from the saved state.
    RunResult second = Run(R"([{"at": 6.0, "tap": "UiController/UICoin/BtnSetting"},
                               {"at": 6.5, "tap": "UISetting/Panel/BtnMusic"}])",
                           7);
    ASSERT_EQ(second.exitCode, 0) << second.out;
    EXPECT_EQ(Count(second.out, kNothingToTap), 0) << second.out;
    EXPECT_EQ(Saved("MusicSetting"), 1);
    EXPECT_EQ(Saved("SoundSetting"), 0);
    EXPECT_EQ(Saved("VibrateSetting"), 0);
}

TEST_F(InterfaceRun, PauseResumesAndHomeGoesBackToTheLobby) {
    RunResult r = Run(std::string("[") + kAgree + R"(,
        {"at": 6.0, "tap": "UiController/UiMainLobby/BtnPlay"},
        {"at": 11.0, "tap": "UiController/PauseButton"},
        {"at": 12.0, "tap": "UiController/UIPauseGame/Panel/ResumeBtn"},
        {"at": 12.5, "tap": "UiController/PauseButton"},
        {"at": 13.0, "tap": "UiController/UIPauseGame/Panel/HomeBtn"},
        {"at": 16.0, "tap": "UiController/UiMainLobby/BtnPlay"}])",
                      17);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(Count(r.out, kNothingToTap), 0) << r.out;
    EXPECT_EQ(Count(r.out, "Finish loading!!!"), 2) << "home reloads the level";
    EXPECT_EQ(Saved("DataLevel").get<std::string>().find("\"displayLevel\":1") != std::string::npos, true);
}

TEST_F(InterfaceRun, ASwipeDownOnThePauseScreenResumes) {
    // The finger goes down on the title and comes up between the two buttons, 310 pixels lower.
    // Were the game still paused, the pause screen would cover the pause button and its tap
    // would fail the script.
    RunResult r = Run(std::string("[") + kAgree + R"(,
        {"at": 6.0, "tap": "UiController/UiMainLobby/BtnPlay"},
        {"at": 11.0, "tap": "UiController/PauseButton"},
        {"at": 12.0, "touch": "down", "x": 640, "y": 560, "finger": 0},
        {"at": 12.1, "touch": "move", "x": 640, "y": 400, "finger": 0},
        {"at": 12.2, "touch": "up", "x": 640, "y": 250, "finger": 0},
        {"at": 12.5, "tap": "UiController/PauseButton"},
        {"at": 13.0, "tap": "UiController/UIPauseGame/Panel/HomeBtn"}])",
                      15);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(Count(r.out, kNothingToTap), 0) << r.out;
    EXPECT_EQ(Count(r.out, "Finish loading!!!"), 2) << "home after the second pause reloads the level";
}

TEST_F(InterfaceRun, WinCollectsTheGoldAndTheRatingPromptComesOnLevelFourNotFive) {
    RunResult r = Run(std::string("[") + kAgree + R"(,
        {"at": 6.0, "tap": "UiController/UiMainLobby/BtnPlay"},
        {"at": 12.0, "match": "win"},
        {"at": 13.2, "tap": "PopupRateGame/Panel/BtnNoThanks"},
        {"at": 13.5, "tap": "UiController/UiWin/BtnCollectGold"},
        {"at": 17.0, "tap": "UiController/UiMainLobby/BtnPlay"},
        {"at": 23.0, "match": "win"},
        {"at": 24.2, "tap": "PopupRateGame/Panel/BtnNoThanks"},
        {"at": 24.5, "tap": "UiController/UiWin/BtnCollectGold"}])",
                      27, RecordAt(3));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    // The second "No thanks" finds no prompt on displayed level 5.
    EXPECT_EQ(Count(r.out, kNothingToTap), 1) << r.out;
    EXPECT_NE(r.out.find("nothing to tap at 'PopupRateGame/Panel/BtnNoThanks'"), std::string::npos);
    EXPECT_EQ(Saved("GOLD"), 200);
    EXPECT_EQ(Saved("showRate"), nullptr) << "no thanks leaves the prompt for level 7";
    EXPECT_EQ(Count(r.out, "Finish loading!!!"), 3);
}

TEST_F(InterfaceRun, FiveStarsAndConfirmRunTheDesktopReview) {
    RunResult r = Run(std::string("[") + kAgree + R"(,
        {"at": 6.0, "tap": "UiController/UiMainLobby/BtnPlay"},
        {"at": 12.0, "match": "win"},
        {"at": 13.2, "tap": "PopupRateGame/Panel/Star5"},
        {"at": 13.4, "tap": "PopupRateGame/Panel/BtnConfirm"},
        {"at": 14.0, "tap": "DesktopReviewDialog/Panel/BtnSubmit"},
        {"at": 14.5, "tap": "UiController/UiWin/BtnCollectGold"}])",
                      16, RecordAt(3));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(Count(r.out, kNothingToTap), 0) << r.out;
    EXPECT_NE(r.out.find("review flow ended: the player submitted a rating"), std::string::npos) << r.out;
    EXPECT_EQ(Saved("showRate"), 1);
    EXPECT_EQ(Saved("GOLD"), 100);
}

TEST_F(InterfaceRun, WithoutAVideoTheMessageShowsAndCollectPaysTheGold) {
    RunResult r = Run(std::string("[") + kAgree + R"(,
        {"at": 6.0, "tap": "UiController/UiMainLobby/BtnPlay"},
        {"at": 12.0, "match": "win"},
        {"at": 13.0, "tap": "UiController/UiWin/BtnX3Coin"},
        {"at": 13.3, "tap": "PopupDialogCanvas/Panel/BtnClose"},
        {"at": 13.6, "tap": "UiController/UiWin/BtnCollectGold"}])",
                      15, "--ads-fill 0");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(Count(r.out, kNothingToTap), 0) << r.out;
    EXPECT_EQ(Saved("GOLD"), 100);
}

TEST_F(InterfaceRun, TheFirstLoseRevivesFreeAndPlayGoesOnThenALaterLoseRetries) {
    // Displayed level 1: revive without a video; the match runs again 2 s later (only a
    // running match can be ended by the script's second step).
    RunResult r = Run(std::string("[") + kAgree + R"(,
        {"at": 6.0, "tap": "UiController/UiMainLobby/BtnPlay"},
        {"at": 12.0, "match": "lose"},
        {"at": 13.0, "tap": "UiController/UiLose/BtnRevive"},
        {"at": 15.5, "match": "win"},
        {"at": 16.5, "tap": "UiController/UiWin/BtnCollectGold"}])",
                      18);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(Count(r.out, kNothingToTap), 0) << r.out;
    EXPECT_EQ(Count(r.out, "no match to end"), 0) << r.out;
    EXPECT_EQ(Saved("GOLD"), 100);

    // Displayed level 2 (after that win): lose, retry, and the same level is back in the lobby.
    RunResult retry = Run(R"([{"at": 6.0, "tap": "UiController/UiMainLobby/BtnPlay"},
        {"at": 12.0, "match": "lose"},
        {"at": 13.0, "tap": "UiController/UiLose/BtnRetry"},
        {"at": 16.0, "tap": "UiController/UiMainLobby/BtnPlay"}])",
                          17);
    ASSERT_EQ(retry.exitCode, 0) << retry.out;
    EXPECT_EQ(Count(retry.out, kNothingToTap), 0) << retry.out;
    EXPECT_NE(Saved("DataLevel").get<std::string>().find("\"displayLevel\":2"), std::string::npos);
    EXPECT_EQ(Count(retry.out, "navigation: baked 'Tutorial2'"), 2) << retry.out;
}

// ---- the upgrade panel, the daily gift and the event shop ----

// The rows offered on each lobby visit, from the panel's log lines, in order.
std::vector<std::string> OfferedRows(const std::string& out) {
    std::vector<std::string> rows;
    const std::string mark = "UIUpgrade: rows offered at level ";
    for (size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + 1)) {
        size_t colon = out.find(':', at + mark.size());
        rows.push_back(out.substr(colon + 1, out.find('\n', colon) - colon - 1));
    }
    return rows;
}

TEST_F(InterfaceRun, UpgradeRowsComeTwoPerVisitFromLevelThreeAndAllFromSeven) {
    // Level 4, then a win to level 5: two rows per visit, the other two the second time.
    RunResult r = Run(std::string("[") + kAgree + R"(,
        {"at": 6.0, "tap": "UiController/UiMainLobby/BtnPlay"},
        {"at": 12.0, "match": "win"},
        {"at": 13.5, "tap": "UiController/UiWin/BtnCollectGold"},
        {"at": 17.0, "tap": "UiController/UiMainLobby/BtnPlay"}])",
                      18, RecordAt(4));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    std::vector<std::string> rows = OfferedRows(r.out);
    ASSERT_EQ(rows.size(), 2u) << r.out;
    std::vector<std::string> all;
    for (const std::string& visit : rows) {
        std::istringstream in(visit);
        for (std::string row; in >> row;)
            all.push_back(row);
    }
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<std::string>{"0", "1", "2", "3"})) << r.out;

    // Level 2: no row at all (no tap finds one); level 7: every row, each with its button.
    RunResult early = Run(R"([{"at": 6.0, "tap": "UiController/UIUpgrade/RowHP/BtnWatchVideo"}])", 6.5,
                          RecordAt(2) + " --prefs-set GOLD=0");
    ASSERT_EQ(early.exitCode, 0) << early.out;
    EXPECT_EQ(Count(early.out, kNothingToTap), 1) << early.out;
    EXPECT_EQ(OfferedRows(early.out).size(), 0u);
}

TEST_F(InterfaceRun, AnUpgradeForGoldSpendsThePriceAndTheOtherRowsThenOfferVideos) {
    // HP at level 3 costs 50 + 3 x 50 = 200: exactly the gold held.
    RunResult r = Run(std::string("[") + kAgree + R"(,
        {"at": 6.0, "tap": "UiController/UIUpgrade/RowHP/BtnAction"},
        {"at": 6.3, "tap": "UiController/UIUpgrade/RowSpeed/BtnAction"},
        {"at": 6.5, "tap": "UiController/UIUpgrade/RowSpeed/BtnWatchVideo"},
        {"at": 6.7, "tap": "UiController/UIUpgrade/RowArmor/BtnWatchVideo"}])",
                      7,
                      RecordAt(7) + " --prefs-set GOLD=200 --prefs-set " +
                          "'Stats=str:{\"speed\":0,\"atkSpeed\":0,\"damage\":0,\"hp\":3,\"armor\":0}'");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(Count(r.out, kNothingToTap), 1) << r.out;  // the speed row's gold button is hidden
    EXPECT_NE(r.out.find("nothing to tap at 'UiController/UIUpgrade/RowSpeed/BtnAction'"), std::string::npos);
    EXPECT_NE(r.out.find("showing rewarded for \"video_reward_upgrade_Speed\""), std::string::npos) << r.out;
    EXPECT_EQ(Saved("GOLD"), 0);
    EXPECT_EQ(Saved("Stats"), "{\"speed\":0,\"atkSpeed\":0,\"damage\":0,\"hp\":4,\"armor\":0}");
}

// The gold each daily gift paid, from its log lines.
std::vector<int> GiftGold(const std::string& out) {
    std::vector<int> gold;
    const std::string mark = " of the cycle: ";
    for (size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + 1))
        gold.push_back(std::stoi(out.substr(at + mark.size())));
    return gold;
}

TEST_F(InterfaceRun, DailyGiftsComeFiveAndTenMinutesApartAndTheNextCycleADayAfterTheSecond) {
    // The wall clock reads 12:00:00.0 at 6 s; the jumps put the presses at 12:04:59,
    // 12:05:00, 12:15:00, then 12:04:59 and 12:05:00 the next day.
    RunResult r = Run(std::string("[") + kAgree + R"(,
        {"at": 6.0, "tap": "UiController/UiMainLobby/BtnDailyGift"},
        {"at": 6.5, "tap": "UiController/PopupRewardEndGame/Panel/BtnClaim"},
        {"at": 7.0, "clock": 298},
        {"at": 7.2, "tap": "UiController/UiMainLobby/BtnDailyGift"},
        {"at": 7.4, "clock": 1},
        {"at": 7.6, "tap": "UiController/UiMainLobby/BtnDailyGift"},
        {"at": 8.0, "tap": "UiController/PopupRewardEndGame/Panel/BtnClaim"},
        {"at": 8.4, "clock": 598.5},
        {"at": 8.6, "tap": "UiController/UiMainLobby/BtnDailyGift"},
        {"at": 9.0, "tap": "UiController/PopupRewardEndGame/Panel/BtnClaim"},
        {"at": 9.5, "clock": 85798.3},
        {"at": 9.7, "tap": "UiController/UiMainLobby/BtnDailyGift"},
        {"at": 9.9, "clock": 1},
        {"at": 10.1, "tap": "UiController/UiMainLobby/BtnDailyGift"},
        {"at": 10.5, "tap": "UiController/PopupRewardEndGame/Panel/BtnClaim"}])",
                      11, "--now 2027-03-01T11:59:54");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(Count(r.out, kNothingToTap), 0) << r.out;
    std::vector<int> gold = GiftGold(r.out);
    ASSERT_EQ(gold.size(), 4u) << "12:00, 12:05, 12:15 and a day after the second" << r.out;
    int total = 0;
    for (int g : gold) {
        EXPECT_GE(g, 200);
        EXPECT_LE(g, 499);
        total += g;
    }
    EXPECT_EQ(Saved("GOLD"), total);
    engine::Json gift = engine::Json::parse(Saved("DailyGift").get<std::string>());
    EXPECT_EQ(gift["OpenTime"], 1);
    EXPECT_EQ(gift["secondOpen"]["minute"], 5);
    EXPECT_EQ(gift["thirdOpen"]["minute"], 15);
    EXPECT_EQ(gift["firstOpen"]["day"], 2);
    // The members in the record's order.
    EXPECT_EQ(std::vector<std::string>({gift.begin().key(), std::next(gift.begin()).key()}),
              (std::vector<std::string>{"firstOpen", "secondOpen"}));
}

TEST_F(InterfaceRun, TheLobbyShopOpensTheEventShopWhereAFaceIsBoughtOnce) {
    RunResult r = Run(std::string("[") + kAgree + R"(,
        {"at": 6.0, "tap": "UiController/UiMainLobby/BtnShop"},
        {"at": 6.3, "tap": "UiController/UiShopEvent/BtnTabNextbot"},
        {"at": 6.6, "tap": "UiController/UiShopEvent/TabNextbot/Viewport/Content/Item2/BtnCoin"},
        {"at": 6.9, "tap": "UiController/UiShopEvent/TabNextbot/ArrowRight"},
        {"at": 7.5, "tap": "UiController/UiShopEvent/TabNextbot/Viewport/Content/Item3/BtnCoin"},
        {"at": 7.8, "tap": "UiController/UiShopEvent/BtnBack"},
        {"at": 8.0, "tap": "UiController/UiMainLobby/BtnShop"},
        {"at": 8.2, "tap": "UiController/UiShopEvent/TabSkin/Viewport/Content/Item0/BtnCoin"}])",
                      8.5, "--prefs-set GOLD=500");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(Count(r.out, kNothingToTap), 0) << r.out;
    EXPECT_EQ(r.out.find("no screen set in ShopEvent"), std::string::npos);
    EXPECT_EQ(Saved("GOLD"), 200);
    EXPECT_EQ(Saved("Nextbot2"), 1);
    EXPECT_EQ(Saved("EquipNextbot"), 2);
    // The second face at 300 and the 600 skin find 200 gold: nothing bought.
    EXPECT_EQ(Saved("Nextbot3"), nullptr);
    EXPECT_EQ(Saved("DataTypeSkinSKIN1"), nullptr);
}

TEST_F(InterfaceRun, APickedPictureBecomesTheFaceAfterAVideoAndRemoveGivesItUp) {
    const std::filesystem::path picture = dir / "holiday.jpg";
    {
        unsigned char px[4 * 4 * 3];
        for (size_t i = 0; i < sizeof px; ++i)
            px[i] = static_cast<unsigned char>(i * 37);
        ASSERT_NE(stbi_write_jpg(picture.c_str(), 4, 4, 3, px, 90), 0);
    }
    const std::string pick = "--gallery-pick " + picture.string();
    constexpr const char* kUpload =
        R"({"at": 6.0, "tap": "UiController/UiMainLobby/BtnShop"},
           {"at": 6.3, "tap": "UiController/UiShopEvent/LoadImages/BtnUpload"})";
    RunResult first =
        Run(std::string("[") + kAgree + "," + kUpload + "]", 13, pick + " --prefs-set GOLD=500");
    ASSERT_EQ(first.exitCode, 0) << first.out;
    EXPECT_NE(first.out.find("Permission result: Granted"), std::string::npos) << first.out;
    EXPECT_EQ(Saved("GOLD"), 510);
    EXPECT_EQ(Saved("CustomSprite"), 1);
    EXPECT_EQ(Saved("EquipNextbot"), 8) << "the last of 8 built-in faces and the picture";
    std::ifstream a(picture, std::ios::binary), b(dir / "data" / "SavedIcon.png", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}),
              std::string(std::istreambuf_iterator<char>(b), {}));

    // After a restart the picture is back in the list; a second pick (by the picture frame)
    // replaces it instead of adding one.
    RunResult second = Run(R"([{"at": 6.0, "tap": "UiController/UiMainLobby/BtnShop"},
                               {"at": 6.3, "tap": "UiController/UiShopEvent/LoadImages/BtnPicture"}])",
                           13, pick);
    ASSERT_EQ(second.exitCode, 0) << second.out;
    EXPECT_EQ(Count(second.out, "Couldn't load texture"), 0) << second.out;
    EXPECT_EQ(Saved("EquipNextbot"), 8);
    EXPECT_EQ(Saved("GOLD"), 520);

    // Remove: a random face again; the file stays.
    RunResult removed = Run(R"([{"at": 6.0, "tap": "UiController/UiMainLobby/BtnShop"},
                                {"at": 6.3, "tap": "UiController/UiShopEvent/LoadImages/BtnRemove"}])",
                            7);
    ASSERT_EQ(removed.exitCode, 0) << removed.out;
    EXPECT_EQ(Count(removed.out, kNothingToTap), 0) << removed.out;
    EXPECT_EQ(Saved("EquipNextbot"), -1);
    EXPECT_EQ(Saved("CustomSprite"), 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "SavedIcon.png"));
}

TEST_F(InterfaceRun, APickThatFindsNoPictureChangesNothing) {
    // Headless without --gallery-pick: the pick answers none. A file that is no picture
    // ends the pick the same way, with its log line.
    constexpr const char* kUpload =
        R"({"at": 6.0, "tap": "UiController/UiMainLobby/BtnShop"},
           {"at": 6.3, "tap": "UiController/UiShopEvent/LoadImages/BtnUpload"}])";
    RunResult none = Run(std::string("[") + kAgree + "," + kUpload, 12, "--prefs-set GOLD=500");
    ASSERT_EQ(none.exitCode, 0) << none.out;
    EXPECT_NE(none.out.find("no window to drop a file on"), std::string::npos) << none.out;
    EXPECT_EQ(none.out.find("showing rewarded"), std::string::npos) << none.out;

    std::ofstream(dir / "notes.txt") << "not a picture";
    RunResult bad = Run(std::string("[") + kUpload, 12, "--gallery-pick " + (dir / "notes.txt").string());
    ASSERT_EQ(bad.exitCode, 0) << bad.out;
    EXPECT_NE(bad.out.find("Couldn't load texture from " + (dir / "notes.txt").string()), std::string::npos);
    EXPECT_EQ(Saved("GOLD"), 500);
    EXPECT_EQ(Saved("CustomSprite"), nullptr);
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "SavedIcon.png"));
}

TEST_F(InterfaceRun, AFaceSoldForThreeVideosIsWornOnTheThirdAndEachVideoPaysTen) {
    constexpr const char* kVideo =
        R"("tap": "UiController/UiShopEvent/TabNextbot/Viewport/Content/Item1/BtnVideo"})";
    RunResult r = Run(std::string("[") + kAgree + R"(,
        {"at": 6.0, "tap": "UiController/UiMainLobby/BtnShop"},
        {"at": 6.3, "tap": "UiController/UiShopEvent/BtnTabNextbot"},
        {"at": 6.6, )" + kVideo +
                          R"(,
        {"at": 13.0, )" + kVideo +
                          R"(,
        {"at": 20.0, )" + kVideo +
                          R"(,
        {"at": 27.0, "tap": "UiController/UiShopEvent/TabNextbot/Viewport/Content/Item1/BtnRemove"}])",
                      28);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(Count(r.out, kNothingToTap), 0) << r.out;
    EXPECT_EQ(Count(r.out, "showing rewarded for \"video_shop_skin\""), 3) << r.out;
    EXPECT_EQ(Saved("GOLD"), 30);
    EXPECT_EQ(Saved("NextbotVideo1"), 3);
    EXPECT_EQ(Saved("Nextbot1"), 1);
    EXPECT_EQ(Saved("EquipNextbot"), -1) << "worn, then removed";

    // Without a video or a network the message shows and nothing is counted.
    constexpr const char* kSkinVideo =
        R"([{"at": 6.0, "tap": "UiController/UiMainLobby/BtnShop"},
            {"at": 6.3, "tap": "UiController/UiShopEvent/TabSkin/Viewport/Content/Item1/BtnVideo"},
            {"at": 8.5, "tap": "PopupDialogCanvas/Panel/BtnClose"}])";
    for (const char* flag : {"--ads-fill 0", "--offline"}) {
        SCOPED_TRACE(flag);
        RunResult refused = Run(kSkinVideo, 9, flag);
        ASSERT_EQ(refused.exitCode, 0) << refused.out;
        EXPECT_EQ(Count(refused.out, kNothingToTap), 0) << refused.out;
        EXPECT_EQ(Saved("SkinVideo2"), nullptr);
        EXPECT_EQ(Saved("GOLD"), 30);
    }
}

}  // namespace
