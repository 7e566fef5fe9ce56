// The bonus buttons of the match screen in a real match, pressed with a finger: the first use
// of each is free and saved, later ones ask for a video; the see-through bonus counts down
// 10 s of game time and the end of the match cancels it at once; a NextBot player is never
// offered the weapon bonus.
#include <gtest/gtest.h>

#include <string>

#include "core/hub/EventBroker.h"
#include "engine/device/TestAdNetwork.h"
#include "engine/input/Input.h"
#include "engine/render/RenderPipeline.h"
#include "engine/scene/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "interface/match/EyeBonus.h"
#include "interface/match/InvisibleBonusUI.h"
#include "interface/match/StealthUI.h"
#include "interface/match/WeaponBonusUI.h"
#include "services/AdManager.h"
#include "services/MediationController.h"
#include "tests/weapons/match/WeaponMatchSupport.h"
#include "world/Collector.h"

namespace {

using engine::device::AdUnit;
using TovaskTeam::Sdk::Services::Ads::AdManager;

class BonusMatchTest : public weaponmatch::WeaponMatchTest {
  protected:
    void Start(Role role) {
        network = static_cast<engine::device::TestAdNetwork*>(
            &engine::device::Registry::Get<engine::device::IAdNetwork>());
        Record(1, 3);
        OpenLevel("Office1");
        if (HasFatalFailure()) return;
        eye = engine::FindObjectOfType<EyeBonus>(true);
        stealth = engine::FindObjectOfType<StealthUI>(true);
        weapon = engine::FindObjectOfType<WeaponBonusUI>(true);
        invisible = engine::FindObjectOfType<InvisibleBonusUI>(true);
        ASSERT_TRUE(eye && stealth && weapon && invisible) << "the master scene holds the four bonus buttons";
        EXPECT_FLOAT_EQ(X(eye), eye->hideX) << "out of view in the lobby";
        StartAlone(role);
        if (HasFatalFailure()) return;
        engine::GameObject* root = engine::GameObject::Create("AdManager");
        AdManager* facade = root->AddComponent<AdManager>();
        engine::GameObject::Create("Mediation", root->transform())->AddComponent<MediationController>();
        facade->Init();
        network->SetReady(AdUnit::Interstitial, false);
    }
    static float X(Bonus* b) {
        return static_cast<engine::ui::RectTransform*>(b->transform())->anchoredPosition().x;
    }
    void Tap(Bonus* b) {
        const engine::Vec3 at = b->transform()->position();
        engine::Input::InjectTouchDown(3, {at.x, at.y});
        Step();
        engine::Input::InjectTouchUp(3, {at.x, at.y});
        Step();
    }
    static bool BadgeShown(Bonus* b) { return b->transform()->GetChild(0)->gameObject()->activeSelf(); }

    engine::device::TestAdNetwork* network = nullptr;
    EyeBonus* eye = nullptr;
    StealthUI* stealth = nullptr;
    WeaponBonusUI* weapon = nullptr;
    InvisibleBonusUI* invisible = nullptr;
};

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

TEST_F(BonusMatchTest, TheSeeThroughBonusLastsTenSecondsAndTheMatchEndCancelsIt) {
    Start(Role::Pistol);
    if (HasFatalFailure()) return;
    ASSERT_NE(eye->eyeAsset.get(), nullptr);
    ASSERT_NE(eye->defaultAsset.get(), nullptr);
    Tap(eye);
    EXPECT_EQ(engine::GraphicsSettings::renderPipeline(), eye->eyeAsset.get());
    EXPECT_EQ(eye->txtTime->text(), "10") << "the countdown shows 10 first";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("bonus_Eye"), 1);
    EXPECT_FALSE(eye->button->interactable()) << "it stays in view, not pressable";
    StepSeconds(9.8);
    EXPECT_TRUE(eye->isActive);
    StepSeconds(0.4);
    EXPECT_FALSE(eye->isActive) << "10 s of game time";
    EXPECT_EQ(engine::GraphicsSettings::renderPipeline(), eye->defaultAsset.get());
    EXPECT_TRUE(eye->button->interactable()) << "usable again";
    EXPECT_TRUE(BadgeShown(eye)) << "now with a video";

    network->SetReady(AdUnit::Rewarded, true);
    Tap(eye);
    ASSERT_EQ(network->shows.size(), 1u);
    network->FinishShow(true);
    Step();
    EXPECT_TRUE(eye->isActive);
    StepSeconds(4);
    Level()->EndGame(LevelResult::Lose);
    Step();
    EXPECT_FALSE(eye->isActive) << "the end of the match cancels it at once";
    EXPECT_EQ(engine::GraphicsSettings::renderPipeline(), eye->defaultAsset.get());
    StepSeconds(0.35);
    EXPECT_FLOAT_EQ(X(eye), eye->hideX);
}

TEST_F(BonusMatchTest, TheWeaponBonusGivesAMeleeOrRifleRoleAndIsNeverOfferedToANextBot) {
    struct Case {
        Role role;
        bool offered;
    };
    for (const Case& c : {Case{Role::Pistol, true}, Case{Role::NextBot, false}}) {
        SCOPED_TRACE(static_cast<int>(c.role));
        TearDown();
        SetUp();
        Start(c.role);
        if (HasFatalFailure()) return;
        EXPECT_FLOAT_EQ(X(weapon), c.offered ? weapon->showX : weapon->hideX);
        if (!c.offered) continue;
        Tap(weapon);
        const Role now = player->GetRole();
        EXPECT_TRUE(now == Role::Bat || now == Role::Sword || now == Role::M16) << static_cast<int>(now);
        StepSeconds(0.35);
        EXPECT_FLOAT_EQ(X(weapon), weapon->hideX);
    }
}

}  // namespace
