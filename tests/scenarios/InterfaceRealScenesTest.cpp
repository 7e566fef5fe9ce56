// The lobby, top bar, settings, pause, win and lose screens and the rating prompt, in the
// game's own start-up and master scenes and levels, on a stepped clock with a fresh data
// folder and test doubles for the ad network and the review prompt.
#include <gtest/gtest.h>

#include <string>

#include "core/data/PlayerDataManager.h"
#include "core/helpers/Helper.h"
#include "core/sound/SoundManager.h"
#include "core/ui/PopupDialogCanvas.h"
#include "core/ui/PopupGDPR.h"
#include "core/ui/WaitingCanvas.h"
#include "engine/device/TestReviewPrompt.h"
#include "engine/device/TestUrlOpener.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "interface/lobby/PopupRateGame.h"
#include "interface/lobby/UISetting.h"
#include "tests/core/match/RoadTestSupport.h"

namespace {

using engine::device::AdUnit;
using engine::device::ReviewError;

// Drives the real start-up, master and level scenes frame by frame through their own buttons, with
// doubles standing in for ads, the review prompt and links. A test may first call SaveRecord to
// choose the level, then Boot to reach the lobby, then PlayToInGame or EndMatch to reach the
// screen it checks. Ads and review requests stay open until the test answers them, so a test
// decides what happens in between. WaitForRealLobby marks the arrival at the next level's lobby,
// and the screens reached through ui are used across those level changes.
class InterfaceRealScenesTest : public roadtest::RoadTest {
  protected:
    // The base set-up comes first, then the content root, which has to be known before the build
    // list is loaded. Each double is handed over as a unique_ptr, and the raw pointer kept here is
    // only for the test to drive and inspect it.
    void SetUp() override {
        RoadTest::SetUp();
        engine::Content::SetRoot(BOTCHASE_CONTENT_DIR);
        engine::SceneManager::LoadBuildList();
        review = Install<engine::device::IReviewPrompt>(std::make_unique<engine::device::TestReviewPrompt>());
        opener = Install<engine::device::IUrlOpener>(std::make_unique<engine::device::TestUrlOpener>());
    }
    // Consent, start-up and the master scene, up to the first level's lobby.
    void Boot() {
        // A saved record has to be in the preferences before this point, since start-up picks the
        // level from it.
        engine::SceneManager::LoadScene(0);
        Step(2);
        // The consent button is looked up only after the pending check has been answered and has
        // finished.
        analytics->FinishCheck(true);
        auto* agree = Find<engine::ui::Button>("BtnAgree");
        ASSERT_NE(agree, nullptr);
        agree->Press();
        ASSERT_TRUE(WaitForRealLobby());
        // The pointer form of dynamic_cast gives null when the registered network is some other
        // class, so the assertion below fails cleanly instead of the tests driving the wrong
        // object.
        ads = dynamic_cast<engine::device::TestAdNetwork*>(
            &engine::device::Registry::Get<engine::device::IAdNetwork>());
        ASSERT_NE(ads, nullptr);
        // Ads count as initialised only from here; the step after it lets the game take in the
        // answer before any test asks for a video.
        ads->FinishInit();
        Step();
        ui = gm->UiController();
        ASSERT_NE(ui, nullptr);
        data = PlayerDataManager::Instance();
        ASSERT_NE(data, nullptr);
    }
    bool WaitForRealLobby() {
        // At most 1200 frames are stepped, so a level that fails to load gives false and a failed
        // assertion in the caller, not a hang. The step comes before the check, so at least one
        // frame passes on every call.
        for (int i = 0; i < 1200; ++i) {
            Step();
            // Looked up again on each frame because the manager does not exist early in start-up.
            // The null checks stand before State() and the lobby check, which need a loaded level
            // and its screens.
            gm = GameManager::Instance();
            if (gm && gm->CurrentLevelManager() && State() == GameState::LOBBY && !gm->IsLevelLoading &&
                gm->UiController() && gm->UiController()->UiMainLobby->IsShow())
                return true;
        }
        return false;
    }
    // Play, the role display and the countdown, up to IN_GAME.
    void PlayToInGame() {
        auto* play = Find<engine::ui::Button>("BtnPlay");
        ASSERT_NE(play, nullptr);
        ASSERT_TRUE(play->Press());
        // The loop ends on IN_GAME or after 600 frames; the assertion after it tells the two
        // apart.
        for (int i = 0; i < 600 && State() != GameState::IN_GAME; ++i)
            Step();
        ASSERT_EQ(State(), GameState::IN_GAME);
    }
    // A match ended with the result, and the end-of-match screen 0.5 s later.
    void EndMatch(LevelResult result) {
        PlayToInGame();
        Level()->EndGame(result);
        // Slightly more than the 0.5 s delay, so the screen is already up when it is checked.
        // Tests that time something from the screen's opening start about 0.05 s into it.
        StepSeconds(0.55);
        if (result == LevelResult::Win)
            ASSERT_TRUE(ui->UiWin->IsShow());
        else
            ASSERT_TRUE(ui->UiLose->IsShow());
    }
    // The object of that name that is on screen, else the first one of that name: several
    // screens have a button of the same name.
    template <class T>
    static T* Find(const std::string& name) {
        // Inactive objects are searched too, and the first of them is kept as a fallback, so a
        // test can still reach a button whose screen is hidden. The result is null only when no
        // object has the name.
        T* any = nullptr;
        for (T* t : engine::FindObjectsOfType<T>(true)) {
            if (t->name() != name) continue;
            if (t->gameObject()->activeInHierarchy()) return t;
            if (!any) any = t;
        }
        return any;
    }
    static engine::ui::Button* ButtonNamed(const std::string& name) { return Find<engine::ui::Button>(name); }
    // A missing label gives a visible placeholder, so a comparison fails with readable text
    // instead of dereferencing null.
    static std::string TextOf(const engine::Ref<engine::ui::Text>& t) { return t ? t->text() : "<none>"; }
    static int Gold() { return engine::PlayerPrefs::GetInt(Helper::GOLD, 0); }
    // An absent dialog, a hidden one and one without a text all give an empty string, which tests
    // read as "no message on screen".
    static std::string DialogText() {
        PopupDialogCanvas* d = PopupDialogCanvas::Instance();
        return d && d->isShow && d->text ? d->text->text() : "";
    }
    float HandleX() const { return ui->UiWin->forceBar->handle->anchoredPosition().x; }
    // Starts the run from this saved level record.
    static void SaveRecord(int level, LevelType type, int displayLevel) {
        // Must be called before Boot. The level and the displayed level are separate numbers:
        // SaveRecord(2, NormalLevel, 3) starts level 2 shown as level 3.
        DataLevel record;
        record.level = level;
        record.levelType = type;
        record.levelCountToBonus = 5;
        record.bonusStepInterstitialIndex = 0;
        record.displayLevel = displayLevel;
        engine::PlayerPrefs::SetString(Helper::DataLevel, engine::ToJsonText(record));
    }

    // Null until Boot has run, as is ui; review and opener are set earlier, in SetUp.
    engine::device::TestAdNetwork* ads = nullptr;
    engine::device::TestReviewPrompt* review = nullptr;
    engine::device::TestUrlOpener* opener = nullptr;
    UiController* ui = nullptr;
};

TEST_F(InterfaceRealScenesTest, CollectPaysTheGoldOnceEvenWhenAVideoWasAskedForAndLoadsTheNextLevel) {
    Boot();
    // Read after start-up, so the checks below compare differences and do not depend on the
    // starting balance.
    int gold = Gold();
    EndMatch(LevelResult::Win);
    UiWin* win = ui->UiWin.get();
    EXPECT_EQ(TextOf(win->txtCoin), "COLLECT 100");
    EXPECT_EQ(TextOf(win->txtCoinBonus), "+300");
    // The video is asked for and plays; the player collects before it pays.
    ads->SetReady(AdUnit::Rewarded, true);
    ASSERT_TRUE(ButtonNamed("BtnX3Coin")->Press());
    // Guards the back() call below, which is undefined on an empty list.
    ASSERT_FALSE(ads->shows.empty());
    EXPECT_EQ(ads->shows.back().second, "video_x3_gold_end_game");
    StepSeconds(0.2);
    ASSERT_TRUE(ButtonNamed("BtnCollectGold")->Press());
    EXPECT_EQ(Gold(), gold + 100);
    EXPECT_FALSE(win->btnX3Coin->gameObject()->activeSelf()) << "the video button goes with Collect";
    EXPECT_FALSE(ButtonNamed("BtnCollectGold")->Press()) << "Collect pays once";
    // The gold counter is shown over the win screen and runs to the new balance.
    EXPECT_TRUE(ui->UICoin->activeInHierarchy());
    StepSeconds(0.2);
    // The video opened before Collect is still running; it ends here as fully watched, which would
    // normally earn the reward.
    ads->FinishShow(true);
    EXPECT_EQ(Gold(), gold + 100) << "the video's reward after Collect pays nothing";
    ASSERT_TRUE(WaitForRealLobby());
    EXPECT_EQ(Level()->gameObject()->scene()->name(), "Tutorial2");
    EXPECT_EQ(Gold(), gold + 100);
    EXPECT_EQ(TextOf(ui->UiTop->txtGold), std::to_string(gold + 100));
    EXPECT_EQ(TextOf(ui->UiMainLobby->txtCurrentLevel), "Level 2");
}

TEST_F(InterfaceRealScenesTest, AVideoPaysTheCellUnderTheStoppedHandleAndTheNextLevelLoadsOnce) {
    Boot();
    int gold = Gold();
    EndMatch(LevelResult::Win);
    UiWin* win = ui->UiWin.get();
    // The handle moves; wait for the middle cell.
    float x0 = HandleX();
    // The bar's value changes as the handle moves, so frames are stepped until it reads 6, for at
    // most 600 frames. The plain win is 100 gold, so the label then shows 100 x 6 = +600.
    int frames = 0;
    while (win->forceBar->GetValue() != 6 && frames++ < 600)
        Step();
    ASSERT_EQ(win->forceBar->GetValue(), 6);
    EXPECT_NE(HandleX(), x0);
    EXPECT_EQ(TextOf(win->txtValue), "+600");
    ads->SetReady(AdUnit::Rewarded, true);
    ASSERT_TRUE(ButtonNamed("BtnX3Coin")->Press());
    // Taken right after the press and compared exactly half a second later: a handle that moved on
    // by even one frame would fail.
    float stoppedAt = HandleX();
    StepSeconds(0.5);
    EXPECT_EQ(HandleX(), stoppedAt) << "the bar stops at the press";
    ads->FinishShow(true);
    EXPECT_EQ(Gold(), gold + 600);
    EXPECT_EQ(win->ratioBonus, 6);
    EXPECT_FALSE(win->btnX3Coin->gameObject()->activeSelf());
    EXPECT_FALSE(ButtonNamed("BtnCollectGold")->Press()) << "a paid video leaves nothing to collect";
    ASSERT_TRUE(WaitForRealLobby());
    LevelManager* next = Level();
    EXPECT_EQ(next->gameObject()->scene()->name(), "Tutorial2");
    // A second load started by mistake would show within this second, as a different level manager
    // or as a third scene beside the master scene and the level.
    StepSeconds(1);
    EXPECT_EQ(Level(), next) << "one load only";
    EXPECT_EQ(engine::SceneManager::sceneCount(), 2);
    EXPECT_EQ(Gold(), gold + 600);
}

TEST_F(InterfaceRealScenesTest, WithoutAVideoTheBarStaysStoppedAndCollectPaysThePlainGold) {
    Boot();
    int gold = Gold();
    EndMatch(LevelResult::Win);
    UiWin* win = ui->UiWin.get();
    // Both kinds of ad are off, so no ad of either kind can answer the press.
    ads->SetReady(AdUnit::Rewarded, false);
    ads->SetReady(AdUnit::Interstitial, false);
    StepSeconds(0.3);
    ASSERT_TRUE(ButtonNamed("BtnX3Coin")->Press());
    EXPECT_EQ(DialogText(), "No Video!");
    float stoppedAt = HandleX();
    std::string shown = TextOf(win->txtValue);
    StepSeconds(1);
    EXPECT_EQ(HandleX(), stoppedAt);
    EXPECT_EQ(TextOf(win->txtValue), shown);
    // The label must match the cell the handle stopped on, whichever it is: a value of 3 reads
    // "+300". Collect below still pays only 100.
    EXPECT_EQ(shown, "+" + std::to_string(win->forceBar->GetValue() * 100));
    EXPECT_TRUE(win->btnX3Coin->gameObject()->activeSelf()) << "the video may be tried again";
    ASSERT_TRUE(ButtonNamed("BtnCollectGold")->Press());
    EXPECT_EQ(Gold(), gold + 100);
    ASSERT_TRUE(WaitForRealLobby());
}

TEST_F(InterfaceRealScenesTest, TheBonusRatioFollowsTheLevelJustWonNotTheAdvancedRecord) {
    struct Case {
        LevelType type;
        const char* bonus;
    };
    for (Case c : {Case{LevelType::Bonus, "+500"}, Case{LevelType::NormalLevel, "+300"}}) {
        // The framework has already run SetUp once, so each case first tears that game down and
        // starts a fresh one. The last case is torn down by the framework itself.
        TearDown();
        SetUp();
        SaveRecord(1, c.type, 6);
        Boot();
        EndMatch(LevelResult::Win);
        // By now the saved record describes the next level, which is not a bonus level in either
        // case. A ratio read from it would therefore give the wrong label in the Bonus case, where
        // +500 is expected.
        EXPECT_NE(gm->DataLevel.levelType == LevelType::Bonus, true) << "the record has moved on";
        EXPECT_EQ(TextOf(ui->UiWin->txtCoinBonus), c.bonus);
    }
}

TEST_F(InterfaceRealScenesTest, FirstLevelLoseScreenRevivesFreeOnceAndPlayGoesOnTwoSecondsLater) {
    Boot();
    EndMatch(LevelResult::Lose);
    UiLose* lose = ui->UiLose.get();
    EXPECT_TRUE(lose->btnRevive->gameObject()->activeSelf());
    EXPECT_FALSE(lose->btnRetry->gameObject()->activeSelf());
    EXPECT_FALSE(lose->imgVideo->activeSelf());
    StepSeconds(1);
    // Compared exactly: after a full second even a slowly filling bar would be above zero.
    EXPECT_EQ(lose->imgSkipLevelBg->fillAmount(), 0.f) << "no bar on the first level";
    int revives = 0;
    // Counts the events themselves, since the state alone would look the same after one revive or
    // two.
    EventBroker::Instance()->OnReviveLevel.AddListener(gm, [&] { ++revives; });
    // Two taps inside the 0.2 s wait: one revive.
    ASSERT_TRUE(ButtonNamed("BtnRevive")->Press());
    Step(3);
    // The result is not checked, because the second tap may be accepted or refused as long as the
    // count stays at one.
    ButtonNamed("BtnRevive")->Press();
    EXPECT_TRUE(ads->shows.empty()) << "free: no video";
    StepSeconds(0.25);
    EXPECT_EQ(revives, 1);
    EXPECT_EQ(State(), GameState::REVIVE);
    EXPECT_FALSE(lose->IsShow());
    StepSeconds(2.1);
    EXPECT_EQ(State(), GameState::IN_GAME);
    EXPECT_EQ(revives, 1);
}

TEST_F(InterfaceRealScenesTest, LaterLoseScreensRunTheBarReviveByVideoAndRetryTheSameLevel) {
    // Any level after the first brings the retry button and the video icon, which the first
    // level's lose screen does not show.
    SaveRecord(2, LevelType::Tutorial, 2);
    Boot();
    std::string levelName = Level()->gameObject()->scene()->name();
    EndMatch(LevelResult::Lose);
    UiLose* lose = ui->UiLose.get();
    EXPECT_TRUE(lose->btnRetry->gameObject()->activeSelf());
    EXPECT_TRUE(lose->imgVideo->activeSelf());
    StepSeconds(5);
    // Half full after 5 s means a 10 s bar. The tolerance of 0.03 equals 0.3 s, enough for the
    // 0.05 s that EndMatch has already let pass.
    EXPECT_NEAR(lose->imgSkipLevelBg->fillAmount(), 0.5f, 0.03f);
    // No video: the message, and the bar goes on.
    ASSERT_TRUE(ButtonNamed("BtnRevive")->Press());
    EXPECT_EQ(DialogText(), "No Video!");
    // Brings the total to about 10.15 s, just past the end of the bar, although the failed video
    // request came halfway.
    StepSeconds(5.1);
    EXPECT_EQ(lose->imgSkipLevelBg->fillAmount(), 1.f);
    EXPECT_FALSE(lose->btnRevive->gameObject()->activeSelf()) << "the bar's end hides revive";
    EXPECT_TRUE(lose->btnRetry->gameObject()->activeSelf());
    // The handler is called directly because the button is now hidden. The 0.3 s that follow
    // outlast the 0.2 s a revive waits before it takes effect.
    lose->OnClickBtnRevive();
    StepSeconds(0.3);
    EXPECT_EQ(State(), GameState::END_GAME) << "a revive at the bar's end does nothing";
    ASSERT_TRUE(ButtonNamed("BtnRetry")->Press());
    EXPECT_FALSE(lose->IsShow());
    ASSERT_TRUE(WaitForRealLobby());
    EXPECT_EQ(Level()->gameObject()->scene()->name(), levelName);

    // The next lose: a video revive while the bar runs.
    EndMatch(LevelResult::Lose);
    ads->SetReady(AdUnit::Rewarded, true);
    StepSeconds(1);
    ASSERT_TRUE(ButtonNamed("BtnRevive")->Press());
    ASSERT_FALSE(ads->shows.empty());
    EXPECT_EQ(ads->shows.back().second, "video_reward_revive");
    StepSeconds(1);
    // About 2.05 s have run, so the bar stands near 0.2. Had it stopped at the press it would be
    // near 0.1, below the limit.
    EXPECT_GT(lose->imgSkipLevelBg->fillAmount(), 0.15f) << "the bar runs during the video";
    ads->FinishShow(true);
    StepSeconds(0.25);
    EXPECT_EQ(State(), GameState::REVIVE);
    StepSeconds(2.1);
    EXPECT_EQ(State(), GameState::IN_GAME);
}

TEST_F(InterfaceRealScenesTest, RatingPromptOnDisplayedLevelFourNotFiveAndFiveStarsStartTheReview) {
    // Winning advances the displayed level from 3 to 4 before the prompt is decided, so the record
    // starts one below the level under test.
    SaveRecord(2, LevelType::NormalLevel, 3);
    Boot();
    EndMatch(LevelResult::Win);
    EXPECT_EQ(gm->DataLevel.displayLevel, 4);
    PopupRateGame* popup = PopupRateGame::Instance();
    // The popup may not exist yet or may exist hidden; either counts as not shown. Its delay runs
    // from the win screen, so it is still down about 0.55 s after the match ended and up at about
    // 1.1 s.
    EXPECT_TRUE(popup == nullptr || !popup->gameObject()->activeSelf()) << "not before 0.5 s";
    StepSeconds(0.55);
    popup = PopupRateGame::Instance();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_FALSE(popup->btnConfirm->gameObject()->activeSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("showRate", 0), 0);
    ASSERT_TRUE(popup->btnNoThanks->Press());
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("showRate", 0), 0) << "no thanks asks again on level 7";
    ButtonNamed("BtnCollectGold")->Press();
    ASSERT_TRUE(WaitForRealLobby());

    // Displayed level 5: no prompt.
    EndMatch(LevelResult::Win);
    EXPECT_EQ(gm->DataLevel.displayLevel, 5);
    StepSeconds(1);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    ButtonNamed("BtnCollectGold")->Press();
    ASSERT_TRUE(WaitForRealLobby());

    // Straight to displayed level 4 again (another player): five stars and Confirm.
    popup->Show();
    // Star i is button i - 1 in the list; the fifth press leaves the rating at 5 and brings up
    // Confirm.
    for (int i = 1; i <= 5; ++i)
        ASSERT_TRUE(popup->listBtnStar[static_cast<size_t>(i - 1)]->Press());
    EXPECT_EQ(popup->star, 5);
    EXPECT_TRUE(popup->btnConfirm->gameObject()->activeSelf());
    ASSERT_TRUE(popup->btnConfirm->Press());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("showRate", 0), 1);
    // The review has two stages, a ticket request and then a launch with that ticket. The waiting
    // screen and the popup stay up until the test has answered both.
    EXPECT_EQ(review->requests, 1);
    EXPECT_TRUE(WaitingCanvas::Instance()->isShow);
    EXPECT_TRUE(popup->gameObject()->activeSelf()) << "up until the flow ends";
    review->AnswerTicket();
    Step();
    ASSERT_EQ(review->launchedTickets.size(), 1u);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    // An error at launch still ends the flow and closes both screens, so the player is not left
    // waiting.
    review->AnswerLaunch(ReviewError::FlowBusy);
    Step(2);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_FALSE(WaitingCanvas::Instance()->isShow);
}

TEST_F(InterfaceRealScenesTest, RatingAnswersFewerStarsTicketErrorsAndLevelSevenStopTheOffer) {
    Boot();
    PopupRateGame* popup = PopupRateGame::Instance();
    ASSERT_NE(popup, nullptr);
    // Four stars: closed without a review, never offered again.
    popup->Show();
    popup->OnClickStar(4);
    int filled = 0;
    // A filled star is told by its full opacity; after a tap on the fourth star exactly four have
    // it.
    for (auto& img : popup->listImgStar)
        filled += img->color.a == 1.f ? 1 : 0;
    EXPECT_EQ(filled, 4);
    popup->Confirm();
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(review->requests, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("showRate", 0), 1);

    // A ticket error ends the flow quietly.
    popup->Show();
    // Show opens the popup although showRate is already 1: the flag is not checked here, which
    // lets the test reuse the popup.
    popup->OnClickStar(5);
    popup->Confirm();
    review->AnswerTicket(ReviewError::NoNetwork);
    Step(2);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_FALSE(WaitingCanvas::Instance()->isShow);
    // With no ticket there is nothing to launch, so the second stage must not have been reached.
    EXPECT_TRUE(review->launchedTickets.empty());
}

TEST_F(InterfaceRealScenesTest, ShowRateIsSetOnDisplayedLevelSevenWhateverTheAnswer) {
    SaveRecord(2, LevelType::NormalLevel, 6);
    Boot();
    EndMatch(LevelResult::Win);
    // Checked before the popup has appeared, which proves that the flag does not depend on an
    // answer.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("showRate", 0), 1);
    StepSeconds(0.55);
    ASSERT_NE(PopupRateGame::Instance(), nullptr);
    EXPECT_TRUE(PopupRateGame::Instance()->gameObject()->activeSelf());
}

TEST_F(InterfaceRealScenesTest, LobbyLabelsSettingsAndTheRateLink) {
    struct Case {
        int display;
        const char* label;
        engine::Vec2 size;
    };
    for (Case c : {Case{1, "Level 1", UiMainLobby::BigPlaySize}, Case{2, "Level 2", UiMainLobby::BigPlaySize},
                   Case{3, "Level 3", UiMainLobby::SmallPlaySize}}) {
        TearDown();
        SetUp();
        // The first case saves nothing, so "Level 1" also covers a player with no record.
        if (c.display > 1) SaveRecord(1, LevelType::NormalLevel, c.display);
        Boot();
        EXPECT_EQ(TextOf(ui->UiMainLobby->txtCurrentLevel), c.label);
        EXPECT_EQ(ui->UiMainLobby->txtBtnPlay->sizeDelta(), c.size) << c.display;
    }
    // The settings panel from the lobby's button; each switch saved at once.
    ASSERT_TRUE(ButtonNamed("BtnSetting")->Press());
    UISetting* settings = engine::FindObjectOfType<UISetting>(true);
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->IsShow());
    struct Switch {
        const char* button;
        const char* key;
        const char* offText;
        // A pointer to member names the label each switch changes, so one loop can check all
        // three.
        engine::Ref<engine::ui::Text> UISetting::*text;
    };
    for (Switch s : {Switch{"BtnMusic", "MusicSetting", "Music Off", &UISetting::txtMusic},
                     Switch{"BtnSound", "SoundSetting", "Sound Off", &UISetting::txtSound},
                     Switch{"BtnVibrate", "VibrateSetting", "Not Vibrate", &UISetting::txtVibrate}}) {
        ASSERT_TRUE(ButtonNamed(s.button)->Press()) << s.button;
        // The default is 1, so a switch that saved nothing fails here. The check after switching
        // the music back on uses a default of 0 for the same reason.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(s.key, 1), 0) << s.key;
        EXPECT_EQ(TextOf(settings->*s.text), s.offText);
    }
    EXPECT_FALSE(settings->bgMusic->activeSelf());
    ASSERT_NE(SoundManager::Instance(), nullptr);
    EXPECT_EQ(SoundManager::Instance()->bgVol, 0.f) << "the music goes silent at once";
    ButtonNamed("BtnMusic")->Press();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("MusicSetting", 0), 1);
    EXPECT_EQ(TextOf(settings->txtMusic), "Music On");
    ASSERT_TRUE(ButtonNamed("BtnRateUs")->Press());
    EXPECT_EQ(opener->urls, std::vector<std::string>{"market://details?id=com.botchase.game"});
    ASSERT_TRUE(ButtonNamed("BtnClose")->Press());
    EXPECT_FALSE(settings->IsShow());
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(InterfaceRealScenesTest, TopBarCountsTheGoldAndShowsTheKeys) {
    Boot();
    UiTop* top = ui->UiTop.get();
    int gold = Gold();
    EXPECT_EQ(TextOf(top->txtGold), std::to_string(gold));
    gm->Profile->AddGold(300, "test");
    // Six frames land in the middle of the count, so the label must lie strictly between the old
    // and new balance; 0.4 s later it has to be exact.
    Step(6);
    int shown = std::stoi(TextOf(top->txtGold));
    EXPECT_GT(shown, gold);
    EXPECT_LT(shown, gold + 300) << "the counter runs";
    EXPECT_GT(top->transCoin->localScale().x, 1.f) << "the coin pulses";
    StepSeconds(0.4);
    EXPECT_EQ(TextOf(top->txtGold), std::to_string(gold + 300));
    EXPECT_EQ(top->transCoin->localScale().x, 1.f);

    struct Case {
        int keys;
        int filled;
    };
    // The row has three key icons, so five keys fill three and the surplus is not drawn.
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{5, 3}}) {
        data->SetKey(c.keys);
        top->UpdateLayoutKey(false);
        int filled = 0;
        for (auto& img : top->listImgKeys)
            filled += img->color.a == 1.f ? 1 : 0;
        EXPECT_EQ(filled, c.filled) << c.keys;
    }
    // A single key won: the key bar drops in and leaves again.
    gm->Profile->AddKey(1, "test");
    // The bar needs about a second to drop in; 2.1 s later it has stayed and gone up again. The
    // positions allow one unit of error for the end of the movement.
    StepSeconds(1.1);
    EXPECT_NEAR(top->objKey->anchoredPosition().y, UiTop::KeyBarShownY, 1.f);
    StepSeconds(2.1);
    EXPECT_NEAR(top->objKey->anchoredPosition().y, UiTop::KeyBarHiddenY, 1.f);
}

TEST_F(InterfaceRealScenesTest, PauseHoldsTheMatchResumeGoesOnAndHomeLeavesIt) {
    Boot();
    PlayToInGame();
    UIPauseGame* pause = ui->UIPauseGame.get();
    ASSERT_TRUE(ui->PauseButton->Press());
    EXPECT_TRUE(pause->IsShow());
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    float clock = Level()->GameTime();
    Step(30);
    // Exact equality is meant: with a time scale of 0, thirty frames must not move the clock at
    // all.
    EXPECT_EQ(Level()->GameTime(), clock);
    ASSERT_TRUE(ButtonNamed("ResumeBtn")->Press());
    EXPECT_FALSE(pause->IsShow());
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    Step(30);
    // The match clock counts down, so a smaller value shows that play has resumed.
    EXPECT_LT(Level()->GameTime(), clock);

    ASSERT_TRUE(ui->PauseButton->Press());
    LevelManager* before = Level();
    // The name is copied now because Home unloads this level; the reloaded one is compared by
    // scene name.
    std::string name = before->gameObject()->scene()->name();
    ASSERT_TRUE(ButtonNamed("HomeBtn")->Press());
    EXPECT_FALSE(pause->IsShow());
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    ASSERT_TRUE(WaitForRealLobby());
    EXPECT_EQ(Level()->gameObject()->scene()->name(), name);
    EXPECT_EQ(Stored().displayLevel, 1) << "leaving is no win";
}

TEST_F(InterfaceRealScenesTest, TheGiftBoxPaysGoldWhenNoItemIsLeftAndThenGoes) {
    Boot();
    // Every skin and hat already owned.
    for (const DataShop& item : ui->UiMainLobby->dataShopSkin->listDataShopSkins)
        data->SetUnlockSkin(TypeEquipment::SKIN, item.idSkin);
    for (const DataShop& item : ui->UiMainLobby->dataShopSkin->listDataShopHats)
        data->SetUnlockSkin(TypeEquipment::HAT, item.idSkin);
    // -1 means there is no skin or hat left to win, which is what makes the box pay gold.
    EXPECT_EQ(ui->UiMainLobby->GetIdSkin(), -1);
    int gold = Gold();
    ads->SetReady(AdUnit::Rewarded, false);
    ads->SetReady(AdUnit::Interstitial, false);
    ASSERT_TRUE(ButtonNamed("BtnGift")->Press());
    EXPECT_TRUE(WaitingCanvas::Instance()->isShow);
    // The retries last 2 s: at 1.5 s there is no message yet, and 0.7 s later, at 2.2 s, they have
    // given up.
    StepSeconds(1.5);
    EXPECT_EQ(DialogText(), "") << "retries for 2 s before giving up";
    StepSeconds(0.7);
    EXPECT_EQ(DialogText(), "No Video!");
    EXPECT_FALSE(WaitingCanvas::Instance()->isShow);

    ads->SetReady(AdUnit::Rewarded, true);
    ASSERT_TRUE(ButtonNamed("BtnGift")->Press());
    Step(2);
    ASSERT_FALSE(ads->shows.empty());
    EXPECT_EQ(ads->shows.back().second, "video_reward_gift_box");
    EXPECT_FALSE(WaitingCanvas::Instance()->isShow);
    ads->FinishShow(true);
    // The amount varies between two limits, both included, so only the range is checked.
    EXPECT_GE(Gold(), gold + UiMainLobby::GiftGoldMin);
    EXPECT_LE(Gold(), gold + UiMainLobby::GiftGoldMax);
    EXPECT_FALSE(ui->UiMainLobby->btnGift->gameObject()->activeSelf());
}

TEST_F(InterfaceRealScenesTest, TheFirstGiftBoxGivesAnItemAndPlayWaitsForTheLevel) {
    Boot();
    UiMainLobby* lobby = ui->UiMainLobby.get();
    int gold = Gold();
    int skin = lobby->GetIdSkin();
    ASSERT_GE(skin, 0) << "a fresh player has skins to win";
    ads->SetReady(AdUnit::Rewarded, true);
    ASSERT_TRUE(ButtonNamed("BtnGift")->Press());
    Step(2);
    ads->FinishShow(true);
    EXPECT_FALSE(lobby->isFistOpen);
    EXPECT_EQ(Gold(), gold) << "the first gift is an item, not gold";
    int owned = 0;
    // Id 0 is left out of the count, so only a skin won from the box can make it 1.
    for (const DataShop& item : lobby->dataShopSkin->listDataShopSkins)
        owned += item.idSkin != 0 && data->GetUnlockSkin(TypeEquipment::SKIN, item.idSkin) ? 1 : 0;
    EXPECT_EQ(owned, 1) << "one skin unlocked";
    EXPECT_FALSE(lobby->btnGift->gameObject()->activeSelf());

    // Play while the next level still loads does nothing.
    gm->LoadLevel();
    // One frame into the load there is no current level manager, and the assertion confirms that
    // before Play is tried.
    Step();
    ASSERT_EQ(gm->CurrentLevelManager(), nullptr);
    // Puts the lobby on screen during the load, then both play handlers are called directly; the
    // state must stay LOBBY and the load must still finish.
    lobby->Show(true, true);
    lobby->OnClickBtnPlay();
    lobby->OnClickBtnImposter();
    EXPECT_EQ(State(), GameState::LOBBY);
    ASSERT_TRUE(WaitForRealLobby());
}

}  // namespace
