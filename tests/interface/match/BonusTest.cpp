// The bonus buttons' shared steps in a real match, pressed with a finger: the first use of a
// bonus is free and saved, later uses ask for the revive video, and a refused one grants
// nothing and says why.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/interface/match/BonusMatchSupport.h"

namespace {

using engine::device::AdUnit;

using bonusmatch::BonusMatchTest;

TEST_F(BonusMatchTest, TheFirstPressIsFreeAndSavedLaterPressesAskForAVideo) {
    Start(Role::Pistol);
    if (HasFatalFailure()) return;
    Collector* collector = Collector::Of(*player);
    ASSERT_NE(collector, nullptr);
    EXPECT_FLOAT_EQ(X(stealth), stealth->showX) << "slid in before play";
    EXPECT_FALSE(BadgeShown(stealth)) << "a fresh store: the first use is free";

    Tap(stealth);
    EXPECT_TRUE(network->shows.empty()) << "no video for the free use";
    EXPECT_EQ(collector->GetResource(CollectibleType::Stealth), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("bonus_stealth"), 1);
    EXPECT_TRUE(BadgeShown(stealth));
    StepSeconds(0.35);
    EXPECT_FLOAT_EQ(X(stealth), stealth->hideX) << "slides out after use";

    // Back in view (as the next start or revive slides it in): the press now asks for the
    // revive video, and only a watched one grants.
    stealth->OnStart();
    StepSeconds(0.35);
    EXPECT_FLOAT_EQ(X(stealth), stealth->showX);
    network->SetReady(AdUnit::Rewarded, true);
    Tap(stealth);
    ASSERT_EQ(network->shows.size(), 1u);
    EXPECT_EQ(network->shows.back(),
              (std::pair<AdUnit, std::string>{AdUnit::Rewarded, "video_reward_revive"}));
    StepSeconds(0.35);
    EXPECT_FLOAT_EQ(X(stealth), stealth->showX) << "nothing before the video pays";
    network->FinishShow(true);
    StepSeconds(0.35);
    EXPECT_FLOAT_EQ(X(stealth), stealth->hideX) << "granted, and out again";
}

// Once the free use is spent, only a watched video grants; a refused one says why and leaves
// the button in view.
TEST_F(BonusMatchTest, ARefusedVideoGrantsNothingAndLeavesTheButtonInView) {
    struct Case {
        const char* name;
        bool online;
        bool videoReady;
        bool granted;
        std::string dialog;
    };
    const Case cases[] = {
        {"watched video", true, true, true, ""},
        {"no video and no interstitial", true, false, false, "No Video!"},
        {"offline", false, true, false, "No Internet!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        engine::device::Registry::Set<engine::device::IReachability>(
            std::make_unique<engine::device::TestReachability>(c.online));
        engine::PlayerPrefs::SetInt("bonus_invisible", 1);
        Start(Role::Pistol);
        if (HasFatalFailure()) return;
        EXPECT_TRUE(BadgeShown(invisible)) << "the free use was spent in an earlier run";
        network->SetReady(AdUnit::Rewarded, c.videoReady);
        Tap(invisible);
        if (c.online && c.videoReady) {
            ASSERT_EQ(network->shows.size(), 1u);
            EXPECT_EQ(network->shows.back().second, "video_reward_revive");
            network->FinishShow(true);
        }
        StepSeconds(0.35);
        Collector* collector = Collector::Of(*player);
        ASSERT_NE(collector, nullptr);
        EXPECT_EQ(collector->GetResource(CollectibleType::Invisible), c.granted ? 1 : 0);
        EXPECT_EQ(std::isinf(collector->GetResource(CollectibleType::ReduceDetectRange)), c.granted);
        EXPECT_FLOAT_EQ(X(invisible), c.granted ? invisible->hideX : invisible->showX);
        const bool shown = PopupDialogCanvas::Instantiated() && PopupDialogCanvas::Instance()->isShow;
        EXPECT_EQ(shown ? PopupDialogCanvas::Instance()->text->text() : std::string(), c.dialog);
    }
}

}  // namespace
