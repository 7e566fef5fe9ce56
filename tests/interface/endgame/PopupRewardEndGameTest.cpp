// The reward popup and the chest popup made from their templates, over the player data, the
// advertisement layer (videos made ready and watched by the test) and the one-line dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/RemoteConfig.h"
#include "engine/store/PlayerPrefs.h"
#include "interface/UiController.h"
#include "interface/endgame/PopupRewardEndGame.h"
#include "interface/endgame/PopupShowRewards.h"
#include "interface/lobby/PopupChestKey.h"
#include "tests/interface/RewardsTestSupport.h"

namespace {

using engine::PlayerPrefs;

RewardEndGame Coin(int gold) {
    RewardEndGame r;
    r.Type = TypeEquipment::COIN;
    r.NumberCoinReplace = gold;
    return r;
}
RewardEndGame Hat(int id, int gold) {
    RewardEndGame r;
    r.Type = TypeEquipment::HAT;
    r.Id = id;
    r.NumberCoinReplace = gold;
    return r;
}

class RewardPopupTest : public rewardstest::RewardsTest {
  protected:
    void SetUp() override {
        RewardsTest::SetUp();
        popup = Make<PopupRewardEndGame>("Popup/PopupRewardEndGame");
        ASSERT_NE(popup, nullptr);
        PlayerPrefs::SetInt("GOLD", 1000);
        PlayerPrefs::SetInt("CurrentRewardEndGame", 4);
        PlayerPrefs::SetInt("ProcessReceiveEndGame", 2);
    }
    void Open(const RewardEndGame& reward, TypeDialogReward type) {
        popup->Show(true, true);
        popup->Init(reward, type);
        Step();  // the buttons are bound when the popup first runs
    }
    int Gold() const { return PlayerPrefs::GetInt("GOLD", 0); }
    int Index() const { return PlayerPrefs::GetInt("CurrentRewardEndGame", 0); }
    PopupRewardEndGame* popup = nullptr;
};

TEST_F(RewardPopupTest, CoinRewardPaysOnceOnClaimOrDoubledAfterAVideoAndAdvancesTheTrack) {
    struct Case {
        const char* name;
        bool x2;
        bool videoReady;
        int paid;
        bool closed;
        std::string dialog;
    };
    const Case cases[] = {
        {"claim", false, false, 300, true, ""},
        {"x2 with a video", true, true, 600, true, ""},
        {"x2 without a video", true, false, 0, false, "No Video!"},
    };
    for (const Case& c : cases) {
        PlayerPrefs::SetInt("GOLD", 1000);
        PlayerPrefs::SetInt("CurrentRewardEndGame", 4);
        PlayerPrefs::SetInt("ProcessReceiveEndGame", 2);
        RewardEndGame record = Coin(300);
        Open(record, TypeDialogReward::LUCKY_WHEEL);
        ASSERT_TRUE(Shown(popup->btnClaim.get())) << c.name;
        ASSERT_TRUE(Shown(popup->btnX2.get())) << c.name;
        EXPECT_FALSE(Shown(popup->btnVideo.get())) << c.name;
        EXPECT_FALSE(Shown(popup->btnClose.get())) << c.name;
        EXPECT_EQ(popup->txtCoinReplace->text(), "+300") << c.name;
        EXPECT_EQ(popup->imgIcon->sprite, data->DataTexture->IconCoin) << c.name;

        ads->SetReady(AdUnit::Rewarded, c.videoReady);
        ads->SetReady(AdUnit::Interstitial, false);
        if (c.x2) {
            popup->btnX2->Press();
            if (c.videoReady) WatchVideo();
        } else {
            popup->btnClaim->Press();
        }
        EXPECT_EQ(Gold(), 1000 + c.paid) << c.name;
        EXPECT_EQ(popup->IsShow(), !c.closed) << c.name;
        EXPECT_EQ(Index(), c.closed ? 5 : 4) << c.name;
        EXPECT_EQ(PlayerPrefs::GetInt("ProcessReceiveEndGame", -1), c.closed ? 0 : 2) << c.name;
        EXPECT_EQ(Dialog(), c.dialog) << c.name;
        EXPECT_EQ(record.NumberCoinReplace, 300) << c.name << ": the caller's record is left alone";
        if (!c.closed) {
            // A later claim pays the single amount.
            popup->btnClaim->Press();
            EXPECT_EQ(Gold(), 1300) << c.name;
            EXPECT_EQ(Index(), 5) << c.name;
            PopupDialogCanvas::Instance()->Hide();
        }
    }
}

TEST_F(RewardPopupTest, EndGameModeOffersVideoAndCloseAndCloseLosesTheRewardWhileTheSwitchIsOn) {
    Open(Coin(300), TypeDialogReward::END_GAME);
    EXPECT_FALSE(Shown(popup->btnClaim.get()));
    EXPECT_FALSE(Shown(popup->btnX2.get()));
    EXPECT_TRUE(Shown(popup->btnVideo.get()));
    EXPECT_TRUE(Shown(popup->btnClose.get()));
    EXPECT_FALSE(Shown(popup->objParentRewards.get()));

    VideoReady();
    popup->btnVideo->Press();
    EXPECT_EQ(Gold(), 1000) << "nothing pays before the video does";
    WatchVideo();
    EXPECT_EQ(Gold(), 1300);
    EXPECT_EQ(Index(), 5);
    EXPECT_FALSE(popup->IsShow());

    // Declined: no gold, and the track moves on (remote default).
    Open(Coin(300), TypeDialogReward::END_GAME);
    popup->btnClose->Press();
    EXPECT_FALSE(popup->IsShow());
    EXPECT_EQ(Gold(), 1300);
    EXPECT_EQ(Index(), 6);

    // With the switch off the declined reward stays the current one.
    ASSERT_TRUE(remote->AnswerFetch(engine::device::FetchStatus::Success,
                                    {{"next_reward_end_game_user_lose_it", false}}));
    remote->RunPending();
    Open(Coin(300), TypeDialogReward::END_GAME);
    popup->btnClose->Press();
    EXPECT_FALSE(popup->IsShow());
    EXPECT_EQ(Index(), 6);
}

TEST_F(RewardPopupTest, AnItemNotOwnedIsUnlockedAndEquippedAndARewardOfNoGoldOffersNoX2) {
    ASSERT_FALSE(data->GetUnlockSkin(TypeEquipment::HAT, 3));
    Open(Hat(3, 0), TypeDialogReward::LUCKY_WHEEL);
    EXPECT_TRUE(Shown(popup->btnClaim.get()));
    EXPECT_FALSE(Shown(popup->btnX2.get())) << "a video would pay nothing";
    EXPECT_EQ(popup->txtCoinReplace->text(), "+0");
    popup->btnClaim->Press();
    EXPECT_TRUE(data->GetUnlockSkin(TypeEquipment::HAT, 3));
    EXPECT_EQ(data->GetIdEquipSkin(TypeEquipment::HAT), 3);
    EXPECT_EQ(Gold(), 1000);
    EXPECT_EQ(Index(), 5);

    // Owned now (the wheel and the gift box unlock before they open the popup): its gold.
    Open(Hat(3, 1000), TypeDialogReward::LUCKY_WHEEL);
    EXPECT_TRUE(Shown(popup->btnX2.get()));
    popup->btnClaim->Press();
    EXPECT_EQ(Gold(), 2000);
}

TEST_F(RewardPopupTest, OpeningThroughTheControllerWhileShownKeepsTheFirstReward) {
    auto* ui = engine::GameObject::CreateWith<engine::ui::RectTransform>("Ui")->AddComponent<UiController>();
    ui->PopupRewardEndGame = popup;
    ui->OpenPopupReward(Coin(300), TypeDialogReward::LUCKY_WHEEL);
    Step();
    ui->OpenPopupReward(Coin(50), TypeDialogReward::END_GAME);
    EXPECT_EQ(popup->Reward().NumberCoinReplace, 300);
    EXPECT_EQ(popup->Type(), TypeDialogReward::LUCKY_WHEEL);
    popup->btnClaim->Press();
    EXPECT_EQ(Gold(), 1300);
}

// ---------------------------------------------------------------- chests

class ChestPopupTest : public rewardstest::RewardsTest {
  protected:
    void SetUp() override {
        RewardsTest::SetUp();
        popup = Make<PopupChestKey>("Popup/PopupChestKey");
        ASSERT_NE(popup, nullptr);
        PlayerPrefs::SetInt("GOLD", 0);
        PlayerPrefs::SetInt("CurrentRewardEndGame", 1);
    }
    void Open(int keys, const RewardEndGame& prize) {
        PlayerPrefs::SetInt("KEY", keys);
        popup->Show(true, true);
        popup->Init(prize);
        Step();
    }
    // Opens the next closed chest; answers the gold it added.
    int OpenChest() {
        for (auto& chest : popup->listChest)
            if (!chest->IsOpen()) {
                int before = Gold();
                chest->btnChest->Press();
                return Gold() - before;
            }
        ADD_FAILURE() << "no closed chest left";
        return 0;
    }
    int Gold() const { return PlayerPrefs::GetInt("GOLD", 0); }
    int Keys() const { return PlayerPrefs::GetInt("KEY", 0); }
    int KeysShown() const {
        int n = 0;
        for (auto& key : popup->listObjKeys)
            n += Shown(key.get()) ? 1 : 0;
        return n;
    }
    std::string CloseText() const { return popup->txtClose ? popup->txtClose->text() : "(none)"; }
    PopupChestKey* popup = nullptr;
};

TEST_F(ChestPopupTest, ThreeKeysOpenThreeChestsOf100To249GoldThenVideoAndDoneAreOffered) {
    Open(3, Hat(5, 400));
    ASSERT_GE(popup->listChest.size(), 9u) << "three keys and two videos of three keys need nine chests";
    ASSERT_EQ(popup->listObjKeys.size(), 3u);
    EXPECT_EQ(KeysShown(), 3);
    EXPECT_TRUE(Shown(popup->btnClose.get()));
    EXPECT_EQ(CloseText(), "NO THANKS");
    EXPECT_FALSE(Shown(popup->btnVideo.get()));
    EXPECT_FALSE(Shown(popup->btnDone.get()));
    EXPECT_EQ(popup->imgIconReward->sprite, data->DataTexture->GetIconHat(5)) << "the prize is not owned";

    for (int i = 0; i < 3; ++i) {
        int gold = OpenChest();
        EXPECT_GE(gold, 100);
        EXPECT_LE(gold, 249);
        EXPECT_EQ(popup->listChest[static_cast<size_t>(i)]->txtAmountCoin->text(),
                  "+" + std::to_string(gold));
        EXPECT_FALSE(Shown(popup->listChest[static_cast<size_t>(i)]->btnChest.get()));
        EXPECT_TRUE(Shown(popup->listChest[static_cast<size_t>(i)]->objLight.get()));
        EXPECT_EQ(KeysShown(), 2 - i);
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
    popup->listChest[3]->btnChest->Press();
    EXPECT_EQ(Dialog(), "Not Enough Key");
    EXPECT_EQ(Gold(), gold);
    EXPECT_FALSE(popup->listChest[3]->IsOpen());

    popup->btnDone->Press();
    EXPECT_FALSE(popup->IsShow());
    EXPECT_EQ(Keys(), 0);
}

TEST_F(ChestPopupTest, AVideoGivesThreeKeysAndTheNextChestHoldsThePrizeOnceAndAThirdVideoIsNeverOffered) {
    struct Case {
        const char* name;
        RewardEndGame prize;
        int prizeGold;
    };
    const Case cases[] = {{"an item not owned", Hat(6, 400), 0}, {"owned: its gold", Coin(500), 500}};
    for (const Case& c : cases) {
        PlayerPrefs::SetInt("CurrentRewardEndGame", 1);
        Open(3, c.prize);
        for (int i = 0; i < 3; ++i)
            OpenChest();
        ASSERT_EQ(Keys(), 0) << c.name;

        VideoReady();
        popup->btnVideo->Press();
        WatchVideo();
        EXPECT_EQ(Keys(), 3) << c.name;
        EXPECT_EQ(popup->NumberWatchVideo, 1) << c.name;
        EXPECT_FALSE(Shown(popup->btnVideo.get())) << c.name;
        EXPECT_FALSE(Shown(popup->btnDone.get())) << c.name;
        EXPECT_EQ(CloseText(), "DONE") << c.name;

        EXPECT_EQ(OpenChest(), c.prizeGold) << c.name << ": the prize chest";
        EXPECT_TRUE(popup->IsOpenPrize) << c.name;
        EXPECT_EQ(PlayerPrefs::GetInt("CurrentRewardEndGame", 0), 2) << c.name;
        if (c.prize.Type == TypeEquipment::HAT) {
            EXPECT_TRUE(data->GetUnlockSkin(TypeEquipment::HAT, 6)) << c.name;
            EXPECT_NE(data->GetIdEquipSkin(TypeEquipment::HAT), 6) << c.name << ": unlocked, not equipped";
        }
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

TEST_F(ChestPopupTest, ClosingWithKeysLeftThrowsThemAwayAndMoreKeysThanIconsShowEveryIcon) {
    Open(5, Coin(100));
    EXPECT_EQ(KeysShown(), 3);
    OpenChest();
    EXPECT_EQ(Keys(), 4);
    EXPECT_EQ(KeysShown(), 3) << "no more icons than there are";
    OpenChest();
    OpenChest();
    EXPECT_EQ(KeysShown(), 2);
    popup->btnClose->Press();
    EXPECT_EQ(Keys(), 0);
    EXPECT_FALSE(popup->IsShow());

    // Opened again: every chest is closed and pressable again.
    Open(3, Coin(100));
    for (auto& chest : popup->listChest) {
        EXPECT_FALSE(chest->IsOpen());
        EXPECT_TRUE(Shown(chest->btnChest.get()));
        EXPECT_FALSE(Shown(chest->objLight.get()));
    }
    EXPECT_EQ(CloseText(), "NO THANKS");
}

// ---------------------------------------------------------------- progress popup

TEST_F(RewardPopupTest, ProgressPopupCountsTowardTheRewardAndOpensItWhenReached) {
    auto* progress = Make<PopupShowRewards>("Popup/PopupShowRewards");
    ASSERT_NE(progress, nullptr);
    auto* ui = engine::GameObject::CreateWith<engine::ui::RectTransform>("Ui")->AddComponent<UiController>();
    ui->PopupRewardEndGame = popup;
    // Past the end of the track: back to the first record (a hat needing 2 wins, 200 gold).
    PlayerPrefs::SetInt("CurrentRewardEndGame", 99);
    PlayerPrefs::SetInt("ProcessReceiveEndGame", 0);
    const RewardEndGame& first = data->DataRewardEndGame->Datas.at(0);
    ASSERT_EQ(first.NumberWin, 2);

    progress->Show(true, true);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentRewardEndGame", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("ProcessReceiveEndGame", -1), 1);
    StepSeconds(1.1);
    EXPECT_EQ(progress->txtProcessReward->text(), "50%");
    EXPECT_FALSE(popup->IsShow());
    progress->Show(false, true);

    progress->Show(true, true);
    EXPECT_EQ(PlayerPrefs::GetInt("ProcessReceiveEndGame", -1), 0) << "reached: counting starts again";
    StepSeconds(1.1);
    EXPECT_EQ(progress->txtProcessReward->text(), "100%");
    ASSERT_TRUE(popup->IsShow()) << "the reward popup opens a second later";
    EXPECT_EQ(popup->Type(), TypeDialogReward::END_GAME);
    EXPECT_EQ(popup->Reward().NumberCoinReplace, first.NumberCoinReplace);
}

}  // namespace
