// The chest popup that the lobby opens for three saved keys, on the game's own master scene:
// it lies over the lobby, so a finger on Play lands on the popup; once it is closed, Play
// starts the match and no popup stays open in play.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/UiPath.h"
#include "interface/UiController.h"
#include "interface/endgame/PopupRewardEndGame.h"
#include "interface/lobby/PopupChestKey.h"
#include "interface/lobby/UiMainLobby.h"
#include "tests/scenarios/OfficeMatchSupport.h"

namespace {

class LobbyPopupTest : public coretest::OfficeMatchTestBase {
  protected:
    // A finger down and up at the element's centre; false (with what is on top) when the
    // element is not the one a finger there would press.
    bool Tap(const std::string& path, std::string& problem) {
        engine::Vec2 at;
        if (!engine::ui::CheckPointerTap(path, at, problem)) return false;
        const int finger = engine::Input::AcquireFingerId();
        engine::Input::InjectTouchDown(finger, at);
        engine::Input::InjectTouchUp(finger, at);
        Step(3);
        return true;
    }
};

TEST_F(LobbyPopupTest, TheChestPopupIsOnTopAndPlayWaitsForItToClose) {
    engine::PlayerPrefs::SetInt("KEY", 3);
    OpenOffice();
    StepSeconds(1.5);  // the lobby shows once the camera has arrived
    UiController* ui = gm->UiController();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(ui->PopupChestKey && ui->PopupChestKey->IsShow());
    ASSERT_TRUE(ui->UiMainLobby && ui->UiMainLobby->IsShow());

    std::string problem;
    EXPECT_FALSE(Tap("UiController/UiMainLobby/BtnPlay", problem));
    EXPECT_NE(problem.find("covered by 'UiController/PopupChestKey"), std::string::npos) << problem;
    // Even a press that reached Play some other way waits for the popup.
    ui->UiMainLobby->OnClickBtnPlay();
    Step();
    EXPECT_EQ(State(), GameState::LOBBY);

    ASSERT_TRUE(Tap("UiController/PopupChestKey/Panel/BtnClose", problem)) << problem;
    EXPECT_FALSE(ui->PopupChestKey->IsShow());
    ASSERT_TRUE(Tap("UiController/UiMainLobby/BtnPlay", problem)) << problem;
    StepSeconds(4.3);
    EXPECT_EQ(State(), GameState::IN_GAME);
    EXPECT_FALSE(ui->PopupChestKey->IsShow());
    EXPECT_FALSE(ui->PopupRewardEndGame && ui->PopupRewardEndGame->IsShow());
}

}  // namespace
