// The chest popup made from its template over the player data and the advertisement layer
// (videos made ready and watched by the test), and the lobby of the game's own scenes opening it.
#include <gtest/gtest.h>

#include <string>

#include "engine/store/PlayerPrefs.h"
#include "interface/UiController.h"
#include "interface/lobby/PopupChestKey.h"
#include "tests/interface/RewardsTestSupport.h"
#include "tests/interface/match/HudTestSupport.h"

namespace {

using engine::PlayerPrefs;
using rewardstest::Coin;
using rewardstest::Hat;

// Opens chests in a popup built from its template and checks keys, gold, the prize and which
// buttons are offered. Every test goes through Open, which stores the keys and sets the prize, and
// then presses chests through OpenChest, which reports the gold gained. Keys, gold and the
// position in the prize track live in PlayerPrefs, so the popup and the test's helpers read the
// same values. SetUp starts with no gold and at prize position 1.
class PopupChestKeyTest : public rewardstest::RewardsTest {
  protected:
    void SetUp() override {
        RewardsTest::SetUp();
        popup = Make<PopupChestKey>("Popup/PopupChestKey");
        ASSERT_NE(popup, nullptr);
        PlayerPrefs::SetInt("GOLD", 0);
        PlayerPrefs::SetInt("CurrentRewardEndGame", 1);
    }
    // The keys are stored before the popup is shown, and Init with the prize follows Show. Calling
    // it again on the same popup starts a new round.
    void Open(int keys, const RewardEndGame& prize) {
        PlayerPrefs::SetInt("KEY", keys);
        popup->Show(true, true);
        popup->Init(prize);
        Step();
    }
    // Opens the next closed chest; answers the gold it added.
    int OpenChest() {
        // Chests are taken in list order, so the first call after Open presses chest 0, the next
        // chest 1, and so on; tests rely on this when they index the list.
        for (auto& chest : popup->listChest)
            if (!chest->IsOpen()) {
                int before = Gold();
                chest->btnChest->Press();
                // The difference leaves out gold from earlier chests. It is 0 for a chest that
                // holds an item.
                return Gold() - before;
            }
        ADD_FAILURE() << "no closed chest left";
        return 0;
    }
    int Gold() const { return PlayerPrefs::GetInt("GOLD", 0); }
    int Keys() const { return PlayerPrefs::GetInt("KEY", 0); }
    // Counts the visible icons, which can be fewer than the keys held.
    int KeysShown() const {
        int n = 0;
        for (auto& key : popup->listObjKeys)
            n += Shown(key.get()) ? 1 : 0;
        return n;
    }
    // The placeholder makes a missing label fail the comparison instead of crashing the test.
    std::string CloseText() const { return popup->txtClose ? popup->txtClose->text() : "(none)"; }
    PopupChestKey* popup = nullptr;
};

TEST_F(PopupChestKeyTest, ThreeKeysOpenThreeChestsOf100To249GoldThenVideoAndDoneAreOffered) {
    Open(3, Hat(5, 400));
    // Three keys at the start and three from each of two videos: 3 + 2 * 3 = 9 chests.
    ASSERT_GE(popup->listChest.size(), 9u) << "three keys and two videos of three keys need nine chests";
    ASSERT_EQ(popup->listObjKeys.size(), 3u);
    EXPECT_EQ(KeysShown(), 3);
    EXPECT_TRUE(Shown(popup->btnClose.get()));
    EXPECT_EQ(CloseText(), "NO THANKS");
    EXPECT_FALSE(Shown(popup->btnVideo.get()));
    EXPECT_FALSE(Shown(popup->btnDone.get()));
    EXPECT_EQ(popup->imgIconReward->sprite, data->DataTexture->GetIconHat(5)) << "the prize is not owned";

    for (int i = 0; i < 3; ++i) {
        // The gold is random within the range, so the label is compared with the amount actually
        // added.
        int gold = OpenChest();
        EXPECT_GE(gold, 100);
        EXPECT_LE(gold, 249);
        EXPECT_EQ(popup->listChest[static_cast<size_t>(i)]->txtAmountCoin->text(),
                  "+" + std::to_string(gold));
        EXPECT_FALSE(Shown(popup->listChest[static_cast<size_t>(i)]->btnChest.get()));
        EXPECT_TRUE(Shown(popup->listChest[static_cast<size_t>(i)]->objLight.get()));
        // One icon goes out per chest: 2, 1 and then 0 remain.
        EXPECT_EQ(KeysShown(), 2 - i);
        // After the third chest the close button gives way to the video and done buttons, so its
        // text no longer matters.
        if (i < 2) {
            EXPECT_EQ(CloseText(), "DONE");
        }
    }
    EXPECT_EQ(Keys(), 0);
    EXPECT_TRUE(Shown(popup->btnVideo.get()));
    EXPECT_TRUE(Shown(popup->btnDone.get()));
    EXPECT_FALSE(Shown(popup->btnClose.get()));
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentRewardEndGame", 0), 1) << "no prize came out";

    // A chest pressed with no key left: the dialog, nothing else.
    int gold = Gold();
    // Chest 3 is the first one still closed, since the loop opened 0 to 2.
    popup->listChest[3]->btnChest->Press();
    EXPECT_EQ(Dialog(), "Not Enough Key");
    EXPECT_EQ(Gold(), gold);
    EXPECT_FALSE(popup->listChest[3]->IsOpen());

    popup->btnDone->Press();
    EXPECT_FALSE(popup->IsShow());
    EXPECT_EQ(Keys(), 0);
}

TEST_F(PopupChestKeyTest, AVideoGivesThreeKeysAndTheNextChestHoldsThePrizeOnceAndAThirdVideoIsNeverOffered) {
    struct Case {
        const char* name;
        RewardEndGame prize;
        int prizeGold;
    };
    // A hat is unlocked and adds no gold, while a coin prize pays its 500. The prize chest must
    // answer exactly these amounts, both outside the 100 to 249 of an ordinary chest.
    const Case cases[] = {{"an item not owned", Hat(6, 400), 0}, {"owned: its gold", Coin(500), 500}};
    for (const Case& c : cases) {
        // The previous case moved the position on to 2, so it is put back before the popup opens
        // again.
        PlayerPrefs::SetInt("CurrentRewardEndGame", 1);
        Open(3, c.prize);
        // Uses up the first three keys, because the video is offered only when none are left.
        for (int i = 0; i < 3; ++i)
            OpenChest();
        ASSERT_EQ(Keys(), 0) << c.name;

        // The ad must be ready before the button is pressed.
        VideoReady();
        popup->btnVideo->Press();
        WatchVideo();
        EXPECT_EQ(Keys(), 3) << c.name;
        // The second case expects 1 as well, although the first ended at 2, so opening the popup
        // has to reset the count.
        EXPECT_EQ(popup->NumberWatchVideo, 1) << c.name;
        EXPECT_FALSE(Shown(popup->btnVideo.get())) << c.name;
        EXPECT_FALSE(Shown(popup->btnDone.get())) << c.name;
        EXPECT_EQ(CloseText(), "DONE") << c.name;

        // The fourth chest of the round, the first one after a video, is the one with the prize.
        EXPECT_EQ(OpenChest(), c.prizeGold) << c.name << ": the prize chest";
        EXPECT_TRUE(popup->IsOpenPrize) << c.name;
        // Handing out the prize moves the track from 1 to 2; the later check that it is still 2
        // shows that no other chest does so.
        EXPECT_EQ(PlayerPrefs::GetInt("CurrentRewardEndGame", 0), 2) << c.name;
        if (c.prize.Type == TypeEquipment::HAT) {
            EXPECT_TRUE(data->GetUnlockSkin(TypeEquipment::HAT, 6)) << c.name;
            EXPECT_NE(data->GetIdEquipSkin(TypeEquipment::HAT), 6) << c.name << ": unlocked, not equipped";
        }
        // The two remaining keys of the first video are spent here, which brings the video button
        // back.
        for (int i = 0; i < 2; ++i) {
            int gold = OpenChest();
            EXPECT_GE(gold, 100) << c.name << ": after the prize, gold again";
            EXPECT_LE(gold, 249) << c.name;
        }
        EXPECT_EQ(PlayerPrefs::GetInt("CurrentRewardEndGame", 0), 2) << c.name << ": one prize only";

        // The second video, its three chests, then only the close button.
        VideoReady();
        popup->btnVideo->Press();
        WatchVideo();
        for (int i = 0; i < 3; ++i)
            OpenChest();
        EXPECT_EQ(Keys(), 0) << c.name;
        EXPECT_EQ(popup->NumberWatchVideo, 2) << c.name;
        EXPECT_FALSE(Shown(popup->btnVideo.get())) << c.name << ": no third video";
        EXPECT_FALSE(Shown(popup->btnDone.get())) << c.name;
        EXPECT_TRUE(Shown(popup->btnClose.get())) << c.name;
        popup->btnClose->Press();
        EXPECT_FALSE(popup->IsShow()) << c.name;
    }
}

TEST_F(PopupChestKeyTest, ClosingWithKeysLeftThrowsThemAwayAndMoreKeysThanIconsShowEveryIcon) {
    // Five keys against three icons: the display stays full at 4 keys and first drops once 2 are
    // left.
    Open(5, Coin(100));
    EXPECT_EQ(KeysShown(), 3);
    OpenChest();
    EXPECT_EQ(Keys(), 4);
    EXPECT_EQ(KeysShown(), 3) << "no more icons than there are";
    OpenChest();
    OpenChest();
    EXPECT_EQ(KeysShown(), 2);
    popup->btnClose->Press();
    // Two keys were still unused, so this zero comes from closing and not from opening chests.
    EXPECT_EQ(Keys(), 0);
    EXPECT_FALSE(popup->IsShow());

    // Opened again: every chest is closed and pressable again.
    Open(3, Coin(100));
    // The popup is reused, so the three chests opened before must have been reset along with the
    // rest.
    for (auto& chest : popup->listChest) {
        EXPECT_FALSE(chest->IsOpen());
        EXPECT_TRUE(Shown(chest->btnChest.get()));
        EXPECT_FALSE(Shown(chest->objLight.get()));
    }
    EXPECT_EQ(CloseText(), "NO THANKS");
}

// The game's own scenes up to the lobby.
class PopupChestKeyLobbyTest : public hudtest::HudTest {};

// Starts the game with enough keys for the lobby to open the popup by itself, and with a prize
// position far beyond the track.
TEST_F(PopupChestKeyLobbyTest,
       TheLobbyOpensTheChestPopupWithMoreThanTwoKeysAndThePrizeClampedToTheLastRecord) {
    // Both values must be stored before StartAt, as the lobby reads them on its way up.
    engine::PlayerPrefs::SetInt("KEY", 3);
    engine::PlayerPrefs::SetInt("CurrentRewardEndGame", 99);
    StartAt(1);
    PopupChestKey* chests = ui->PopupChestKey.get();
    ASSERT_NE(chests, nullptr);
    // The popup does not have to be there at once, so the scene is stepped until it shows or the
    // limit is reached.
    ASSERT_TRUE(StepUntil([&] { return chests->IsShow(); }, 3));
    const auto& track = gm->PlayerDataManager()->DataRewardEndGame->Datas;
    ASSERT_FALSE(track.empty());
    // Position 99 lies past the end, so the prize has to be the last record; gold value and id are
    // both compared with it.
    EXPECT_EQ(chests->Prize().NumberCoinReplace, track.back().NumberCoinReplace);
    EXPECT_EQ(chests->Prize().Id, track.back().Id);
    // Closing throws the keys away and shows the lobby again.
    ui->UiMainLobby->Show(false, true);
    chests->btnClose->Press();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("KEY", -1), 0);
    EXPECT_TRUE(ui->UiMainLobby->IsShow());
}

}  // namespace
