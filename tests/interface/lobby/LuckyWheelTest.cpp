// The lucky wheel on the game's own master scene, opened from the lobby and spun by finger
// taps: the free spin and its 7-hour countdown, one spin at a time, the spin bar and its
// milestones, which wait while another reward popup is open.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/data/DataLuckyWheel.h"
#include "core/data/PlayerDataManager.h"
#include "core/helpers/Helper.h"
#include "engine/base/Random.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/WallClock.h"
#include "interface/endgame/PopupRewardEndGame.h"
#include "interface/lobby/LuckyWheel.h"
#include "tests/interface/lobby/LobbyScreensSupport.h"
#include "tests/support/RandomSources.h"

namespace {

using engine::PlayerPrefs;

// Prefix for the paths of the wheel's buttons; the trailing slash lets a button name be appended
// directly.
constexpr const char* kWheel = "UiController/LuckyWheel/Panel/";

// Spins the lucky wheel by finger taps and checks payout, countdown, spin count and milestones. A
// test stores its starting values, opens the lobby and then the wheel, and fixes the drawn slot
// with NextSlot just before the tap that spins. Draws has to follow once the slot is drawn, so
// that the fixed values do not leak into later draws. After that the scene is stepped past the end
// of the spin, and the saved values are compared with the reward data.
class LuckyWheelTest : public lobbytest::LobbyScreensTest {
  protected:
    // Needs OpenLobby first, which sets ui. It can be used again within a test once the wheel has
    // been closed. It checks with EXPECT because ASSERT cannot be used in a function that returns
    // a value; callers test the pointer themselves.
    LuckyWheel* OpenWheel() {
        Tap("UiController/UiMainLobby/BtnLuckySpin");
        LuckyWheel* wheel = ui->LuckeyWheel.get();
        EXPECT_TRUE(wheel && wheel->IsShow());
        return wheel;
    }
    static bool Pressable(const engine::Ref<engine::ui::Button>& b) { return b && b->IsInteractable(); }
    // The next slot drawn is `slot` (the draw takes the first value; a few more cover any
    // other draw of those frames).
    static void NextSlot(int slot) {
        auto queue = std::make_unique<testsupport::QueueSource>();
        for (int i = 0; i < 64; ++i)
            queue->values.push_back(static_cast<uint32_t>(slot));
        engine::Random::SetSource(std::move(queue));
    }
    // Takes the fixed queue away; the constant seed keeps the draws after it the same from run to
    // run.
    static void Draws() {
        engine::Random::SetSource(nullptr);
        engine::Random::Seed(99);
    }
    // Expected amounts come from the game's own data, so changed rewards need no change here. An
    // index out of range throws.
    const DataRewardLuckyWheel& Slot(int i) const {
        return PlayerDataManager::Instance()->DataLuckyWheel->ListDataRewrds.at(static_cast<size_t>(i));
    }
    // The wheel's rotation about z, in 0..360.
    static float WheelAngle(LuckyWheel* wheel) {
        float z = wheel->wheel->localEulerAngles().z;
        // The inner fmod keeps the sign, so 360 is added before the second one. For example -2070
        // gives -270, then 90, and 90 stays.
        return std::fmod(std::fmod(z, 360.f) + 360.f, 360.f);
    }
};

TEST(LuckyWheelTexts, TheCountdownShowsHoursAndMinutes) {
    // Seconds are dropped, not rounded: 3725 is 1 hour, 2 minutes and 5 seconds and shows "01H
    // 02M", and one second under seven hours already shows "06H 59M".
    const std::pair<float, const char*> cases[] = {
        {3725, "01H 02M"}, {125, "00H 02M"}, {42, "00H 00M"}, {25200, "07H 00M"}, {25199, "06H 59M"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(LuckyWheel::ClockText(seconds), text) << seconds;
}

TEST(LuckyWheelTexts, TheEndAngleStopsTheSlotUnderThePointer) {
    for (int slot = 0; slot < LuckyWheel::NUMBER_PIECE_OF_WHEEL; ++slot) {
        float angle = LuckyWheel::CalculateAngle(LuckyWheel::NUMBER_PIECE_OF_WHEEL - slot);
        // A slot spans 45 degrees and 2160 is six full turns. Slot 0 ends at -2160 and slot 2 at
        // -2070, which is the same position as 90.
        EXPECT_FLOAT_EQ(angle, 45.f * slot - 2160.f) << slot;
    }
}

TEST_F(LuckyWheelTest, TheBarFillsTowardTwentySpinsAndStopsFull) {
    OpenLobby();
    struct Case {
        int spins;
        float fill;
    };
    // The fill is the count over twenty, capped at one: 10 gives 0.5, while 25 would give 1.25 and
    // stays at 1.
    for (const Case& c : {Case{0, 0.f}, Case{10, 0.5f}, Case{25, 1.f}}) {
        SCOPED_TRACE(c.spins);
        // Stored before the wheel opens, since each opening shows the count saved by then.
        PlayerPrefs::SetInt("NumberWatchVideoSpin", c.spins);
        LuckyWheel* wheel = OpenWheel();
        ASSERT_NE(wheel, nullptr);
        EXPECT_FLOAT_EQ(wheel->imgBarProcessWatchVideo->fillAmount(), c.fill);
        EXPECT_FLOAT_EQ(wheel->rectPointNumberWatchVideoSpin->anchoredPosition().x, c.fill * wheel->WidthBar);
        EXPECT_FLOAT_EQ(wheel->WidthBar, 767.f) << "measured from the bar";
        EXPECT_EQ(wheel->txtNumberWatchVideo->text(), std::to_string(c.spins));
        // The 20-spin marker sits at the bar's end.
        auto* last = dynamic_cast<engine::ui::RectTransform*>(wheel->listItemFreeSpin.back()->transform());
        EXPECT_FLOAT_EQ(last->anchoredPosition().x, 767.f);
        // A milestone reached opens its popup: it goes before the next case.
        if (ui->PopupRewardEndGame->IsShow()) ui->PopupRewardEndGame->Show(false, true);
        // The lobby's spin button must be reachable again for the next round's OpenWheel.
        Tap(std::string(kWheel) + "BtnClose");
    }
}

TEST_F(LuckyWheelTest, AFreshStoresFreeSpinPaysOnceAndStartsTheSevenHourCountdown) {
    PlayerPrefs::SetInt("GOLD", 0);
    OpenLobby();
    LuckyWheel* wheel = OpenWheel();
    ASSERT_NE(wheel, nullptr);
    ASSERT_TRUE(Pressable(wheel->btnFreeSpin)) << "the first free spin is ready";
    NextSlot(2);
    Tap(std::string(kWheel) + "BtnFreeSpin");
    Draws();
    ASSERT_EQ(wheel->slotWheel, 2);
    EXPECT_TRUE(wheel->IsRotating());
    EXPECT_FALSE(Pressable(wheel->btnFreeSpin));
    EXPECT_FALSE(Pressable(wheel->btnVideoSpin));
    // The fallback is 1, so a 0 shows that the used-up free spin was really saved.
    EXPECT_EQ(PlayerPrefs::GetInt("FreeSpin", 1), 0);
    // A free spin raises this count as well, not just one paid for with a video.
    EXPECT_EQ(PlayerPrefs::GetInt("NumberWatchVideoSpin", 0), 1);
    EXPECT_EQ(LuckyReminders(), 1);
    // The spin is checked on both sides of its end: still unpaid after about 2.5 seconds, stopped
    // and paid after about 3.1.
    StepSeconds(2.5);
    EXPECT_EQ(PlayerPrefs::GetInt("GOLD", -1), 0) << "nothing is paid before the wheel stops";
    StepSeconds(0.6);
    EXPECT_FALSE(wheel->IsRotating());
    // Slot 2 ends at 45 * 2 - 2160 = -2070 degrees, which WheelAngle reports as 90.
    EXPECT_NEAR(WheelAngle(wheel), 90.f, 0.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("GOLD", -1), Slot(2).Amount);
    const std::string clock = wheel->txtClockFreeSpin->text();
    // Either text is right, because the countdown may have lost its first second by now: 25200
    // seconds show as 07H 00M, 25199 as 06H 59M.
    EXPECT_TRUE(clock == "07H 00M" || clock == "06H 59M") << clock;
    EXPECT_TRUE(wheel->objClockFreeSpin->activeSelf());
    EXPECT_FALSE(wheel->txtFreeSpin->activeSelf());
    EXPECT_TRUE(Pressable(wheel->btnVideoSpin));
    // More time passes to catch a second payout, a second reminder or a free button that comes
    // back too early.
    StepSeconds(3);
    EXPECT_FALSE(Pressable(wheel->btnFreeSpin));
    EXPECT_EQ(PlayerPrefs::GetInt("GOLD", -1), Slot(2).Amount) << "paid once";
    EXPECT_EQ(LuckyReminders(), 1);
}

TEST_F(LuckyWheelTest, AFreeSpinWhoseSevenHoursPassedIsPressableWithinASecond) {
    OpenLobby();
    PlayerPrefs::SetInt("FreeSpin", 0);
    // Eight hours is one more than the wait, so the free spin is due by a clear margin.
    const int64_t eightHoursAgo = engine::WallClock::NowLocalSeconds() - 8 * 3600;
    PlayerPrefs::SetString("TimeSpinFreeWheel",
                           Helper::FormatDateTime(engine::DateTime::FromLocalSeconds(eightHoursAgo)));
    LuckyWheel* wheel = OpenWheel();
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(wheel->txtFreeSpin->activeSelf());
    EXPECT_FALSE(wheel->objClockFreeSpin->activeSelf());
    EXPECT_TRUE(Pressable(wheel->btnVideoSpin));
    // The button is switched on by a countdown tick rather than by the opening itself, so a little
    // over a second has to pass.
    StepSeconds(1.1);
    EXPECT_TRUE(Pressable(wheel->btnFreeSpin));

    // An unreadable time counts as long past, with a log line.
    Tap(std::string(kWheel) + "BtnClose");
    PlayerPrefs::SetString("TimeSpinFreeWheel", "yesterday");
    wheel = OpenWheel();
    StepSeconds(1.1);
    EXPECT_TRUE(Pressable(wheel->btnFreeSpin));
    EXPECT_EQ(PlayerPrefs::GetString("TimeSpinFreeWheel", ""), "yesterday") << "nothing saved is lost";
}

TEST_F(LuckyWheelTest, AFreePressDuringAVideoSpinStartsNothing) {
    PlayerPrefs::SetInt("GOLD", 0);
    OpenLobby();
    LuckyWheel* wheel = OpenWheel();
    ASSERT_NE(wheel, nullptr);
    // The rewarded ad has to be ready before the tap, or there would be no video to watch.
    network->SetReady(AdUnit::Rewarded, true);
    NextSlot(0);
    Tap(std::string(kWheel) + "BtnVideoSpin");
    // The slot is drawn only after the video has ended, so the fixed queue must stay in place
    // until WatchVideo returns.
    WatchVideo();
    Draws();
    ASSERT_TRUE(wheel->IsRotating());
    // About half of the three-second spin, so the presses that follow meet a turning wheel.
    StepSeconds(1.5);
    // The countdown's ticks ran meanwhile; the free button stays off, and a press reaching
    // the handler some other way starts nothing.
    EXPECT_FALSE(Pressable(wheel->btnFreeSpin));
    Tap(std::string(kWheel) + "BtnFreeSpin");
    wheel->OnClickBtnFreeSpin();
    // A repeated reward callback must not start a spin either.
    wheel->OnRewardVideo(1);
    StepSeconds(2);
    EXPECT_FALSE(wheel->IsRotating());
    EXPECT_EQ(PlayerPrefs::GetInt("GOLD", -1), Slot(0).Amount) << "one payout";
    EXPECT_EQ(PlayerPrefs::GetInt("NumberWatchVideoSpin", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("FreeSpin", 1), 1) << "the free spin is still ready";
    EXPECT_TRUE(Pressable(wheel->btnFreeSpin));
    // The reminder belongs to a used free spin; a video spin schedules none.
    EXPECT_EQ(LuckyReminders(), 0);
}

TEST_F(LuckyWheelTest, AMilestoneReachedWithAnItemsPopupOpenIsGrantedAtTheNextOpening) {
    PlayerPrefs::SetInt("GOLD", 0);
    // One short of the first milestone, so the single spin below brings the count to 5.
    PlayerPrefs::SetInt("NumberWatchVideoSpin", 4);
    OpenLobby();
    const RewardEndGame milestone = PlayerDataManager::Instance()->DataLuckyWheel->ListDataReceiveFrees.at(0);
    // The scenario rests on the reward data: a milestone at 5 spins that is not coins, and a hat
    // in slot 1 whose popup is open when the milestone falls due. The test stops here if the data
    // no longer fits.
    ASSERT_EQ(milestone.NumberWin, 5);
    ASSERT_NE(milestone.Type, TypeEquipment::COIN);
    ASSERT_EQ(Slot(1).Type, TypeGift::HAT);
    LuckyWheel* wheel = OpenWheel();
    ASSERT_NE(wheel, nullptr);
    NextSlot(1);
    Tap(std::string(kWheel) + "BtnFreeSpin");
    Draws();
    StepSeconds(3.2);
    PlayerDataManager* data = PlayerDataManager::Instance();
    ASSERT_TRUE(ui->PopupRewardEndGame->IsShow());
    EXPECT_TRUE(data->GetUnlockSkin(TypeEquipment::HAT, Slot(1).IdType)) << "unlocked before the claim";
    EXPECT_FALSE(data->GetUnlockSkin(milestone.Type, milestone.Id)) << "the milestone waits, locked";
    Tap("UiController/PopupRewardEndGame/Panel/BtnClaim");
    EXPECT_FALSE(ui->PopupRewardEndGame->IsShow());
    // The hat adds no gold, so gold found after the second claim can come only from the milestone.
    EXPECT_EQ(PlayerPrefs::GetInt("GOLD", -1), 0);

    Tap(std::string(kWheel) + "BtnClose");
    // No spin happens this time; opening the wheel is enough to hand out the waiting milestone.
    OpenWheel();
    ASSERT_TRUE(ui->PopupRewardEndGame->IsShow()) << "granted at the next opening";
    EXPECT_TRUE(data->GetUnlockSkin(milestone.Type, milestone.Id));
    Tap("UiController/PopupRewardEndGame/Panel/BtnClaim");
    EXPECT_EQ(PlayerPrefs::GetInt("GOLD", -1), ItemFreeReward::ClaimGold);
    // Granted once.
    Tap(std::string(kWheel) + "BtnClose");
    OpenWheel();
    EXPECT_FALSE(ui->PopupRewardEndGame->IsShow());
}

}  // namespace
