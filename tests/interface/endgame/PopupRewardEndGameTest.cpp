// The reward popup made from its template, over the player data, the advertisement layer
// (videos made ready and watched by the test) and the one-line dialog.
#include <gtest/gtest.h>

#include "interface/endgame/RewardPayout.h"

#include <string>
#include <vector>

#include "engine/device/RemoteConfig.h"
#include "engine/store/PlayerPrefs.h"
#include "interface/UiController.h"
#include "interface/endgame/PopupRewardEndGame.h"
#include "tests/interface/RewardsTestSupport.h"

namespace {

using engine::PlayerPrefs;

using rewardstest::Coin;
using rewardstest::Hat;

// Adds nothing to the shared fixture and only gives these tests their own suite name.
class PopupRewardEndGameTest : public rewardstest::RewardPopupTest {};

// Runs the three ways a coin reward of 300 can be answered. Starting from 1000 gold, claim ends at
// 1300, x2 with a video at 1600, and x2 without one stays at 1000 with the popup still open.
TEST_F(PopupRewardEndGameTest, CoinRewardPaysOnceOnClaimOrDoubledAfterAVideoAndAdvancesTheTrack) {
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
        // The case before has paid and moved the track on, so the starting values are written
        // again each time.
        PlayerPrefs::SetInt("GOLD", 1000);
        PlayerPrefs::SetInt("CurrentRewardEndGame", 4);
        PlayerPrefs::SetInt("ProcessReceiveEndGame", 2);
        // Kept in a named variable so that the check further down can tell whether doubling wrote
        // into the caller's record.
        RewardEndGame record = Coin(300);
        Open(record, TypeDialogReward::LUCKY_WHEEL);
        ASSERT_TRUE(Shown(popup->btnClaim.get())) << c.name;
        ASSERT_TRUE(Shown(popup->btnX2.get())) << c.name;
        EXPECT_FALSE(Shown(popup->btnVideo.get())) << c.name;
        EXPECT_FALSE(Shown(popup->btnClose.get())) << c.name;
        EXPECT_EQ(popup->txtCoinReplace->text(), "+300") << c.name;
        EXPECT_EQ(popup->imgIcon->sprite, data->DataTexture->IconCoin) << c.name;

        ads->SetReady(AdUnit::Rewarded, c.videoReady);
        // With the interstitial not ready either, an x2 press without a rewarded video has no ad
        // to show.
        ads->SetReady(AdUnit::Interstitial, false);
        if (c.x2) {
            popup->btnX2->Press();
            // The press only starts the video; the doubled gold comes when it has been watched to
            // the end.
            if (c.videoReady) WatchVideo();
        } else {
            popup->btnClaim->Press();
        }
        EXPECT_EQ(Gold(), 1000 + c.paid) << c.name;
        EXPECT_EQ(popup->IsShow(), !c.closed) << c.name;
        // A paid reward moves the index from 4 to 5 and sets the count of wins back to 0. A failed
        // x2 leaves both as they were.
        EXPECT_EQ(Index(), c.closed ? 5 : 4) << c.name;
        EXPECT_EQ(PlayerPrefs::GetInt("ProcessReceiveEndGame", -1), c.closed ? 0 : 2) << c.name;
        EXPECT_EQ(Dialog(), c.dialog) << c.name;
        EXPECT_EQ(record.NumberCoinReplace, 300) << c.name << ": the caller's record is left alone";
        if (!c.closed) {
            // A later claim pays the single amount.
            popup->btnClaim->Press();
            // 1000 + 300, not 1600: the failed x2 leaves no doubling behind for the later claim.
            EXPECT_EQ(Gold(), 1300) << c.name;
            EXPECT_EQ(Index(), 5) << c.name;
            PopupDialogCanvas::Instance()->Hide();
        }
    }
}

TEST_F(PopupRewardEndGameTest, EndGameModeOffersVideoAndCloseAndCloseLosesTheRewardWhileTheSwitchIsOn) {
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
    // The index goes from 5 to 6 although the gold stays at 1300.
    EXPECT_EQ(Index(), 6);

    // With the switch off the declined reward stays the current one.
    ASSERT_TRUE(remote->AnswerFetch(engine::device::FetchStatus::Success,
                                    {{"next_reward_end_game_user_lose_it", false}}));
    // The fetched value has to be in place before the popup is opened and closed again.
    remote->RunPending();
    Open(Coin(300), TypeDialogReward::END_GAME);
    popup->btnClose->Press();
    EXPECT_FALSE(popup->IsShow());
    // Still 6, where the same close moved it on with the switch on.
    EXPECT_EQ(Index(), 6);
}

TEST_F(PopupRewardEndGameTest, AnItemNotOwnedIsUnlockedAndEquippedAndARewardOfNoGoldOffersNoX2) {
    // The hat must be locked at first, since an owned one would be shown and paid as gold.
    ASSERT_FALSE(data->GetUnlockSkin(TypeEquipment::HAT, 3));
    Open(Hat(3, 0), TypeDialogReward::LUCKY_WHEEL);
    EXPECT_TRUE(Shown(popup->btnClaim.get()));
    EXPECT_FALSE(Shown(popup->btnX2.get())) << "a video would pay nothing";
    // It shows the hat it gives, not a "+0" of gold.
    EXPECT_FALSE(Shown(popup->txtCoinReplace.get()));
    EXPECT_EQ(popup->imgIcon->sprite, rewardpayout::ItemIcon(Hat(3, 0)));
    // Guards the check above, which would also pass if the item's icon were just the coin.
    EXPECT_NE(popup->imgIcon->sprite, rewardpayout::CoinIcon());
    popup->btnClaim->Press();
    EXPECT_TRUE(data->GetUnlockSkin(TypeEquipment::HAT, 3));
    EXPECT_EQ(data->GetIdEquipSkin(TypeEquipment::HAT), 3);
    EXPECT_EQ(Gold(), 1000);
    EXPECT_EQ(Index(), 5);

    // Owned now (the wheel and the gift box unlock before they open the popup): its gold.
    Open(Hat(3, 1000), TypeDialogReward::LUCKY_WHEEL);
    // The same hat now stands for 1000 gold, so there is something to double and x2 is offered.
    EXPECT_TRUE(Shown(popup->btnX2.get()));
    EXPECT_TRUE(Shown(popup->txtCoinReplace.get()));
    EXPECT_EQ(popup->txtCoinReplace->text(), "+1000");
    EXPECT_EQ(popup->imgIcon->sprite, rewardpayout::CoinIcon());
    popup->btnClaim->Press();
    // The 1000 gold left untouched by the unlock, plus the 1000 paid in place of the hat.
    EXPECT_EQ(Gold(), 2000);
}

TEST_F(PopupRewardEndGameTest, OpeningThroughTheControllerWhileShownKeepsTheFirstReward) {
    auto* ui = engine::GameObject::CreateWith<engine::ui::RectTransform>("Ui")->AddComponent<UiController>();
    ui->PopupRewardEndGame = popup;
    ui->OpenPopupReward(Coin(300), TypeDialogReward::LUCKY_WHEEL);
    // The buttons are bound when the popup first runs, so the claim press below needs this step.
    Step();
    // Differs from the first reward in both amount and mode, so a change to either one would show.
    ui->OpenPopupReward(Coin(50), TypeDialogReward::END_GAME);
    EXPECT_EQ(popup->Reward().NumberCoinReplace, 300);
    EXPECT_EQ(popup->Type(), TypeDialogReward::LUCKY_WHEEL);
    popup->btnClaim->Press();
    EXPECT_EQ(Gold(), 1300);
}

}  // namespace
