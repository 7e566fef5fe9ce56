// The progress popup of the end-game track: it counts the wins toward the next reward and opens
// the reward popup once it is reached.
#include <gtest/gtest.h>

#include "engine/store/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "interface/UiController.h"
#include "interface/endgame/PopupShowRewards.h"
#include "tests/interface/RewardsTestSupport.h"

namespace {

using engine::PlayerPrefs;

class PopupShowRewardsTest : public rewardstest::RewardPopupTest {};

TEST_F(PopupShowRewardsTest, ProgressPopupCountsTowardTheRewardAndOpensItWhenReached) {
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
