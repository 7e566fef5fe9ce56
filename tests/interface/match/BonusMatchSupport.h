/*
 * Puts a test into a running match with the four bonus buttons found and an advertisement layer
 * that answers from the test network. Start does all of it and has to be called first, as the
 * pointers to the network and the buttons are null until then. After it a test presses a button
 * with Tap, lets the network answer, and reads the result from the button's position, its badge or
 * the match.
 */
#pragma once
// Real matches for the bonus buttons: Office1 of the master scene at displayed level 3 with a
// forced role, the advertisement layer as the start-up scene holds it, and a finger tap
// through the pointer path.
#include <cmath>
#include <string>

#include "characters/PlayerController.h"
#include "characters/TouchButton.h"
#include "core/hub/EventBroker.h"
#include "core/ui/PopupDialogCanvas.h"
#include "engine/device/TestAdNetwork.h"
#include "engine/device/TestReachability.h"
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
#include "world/MinimapIconManager.h"
#include "world/VisionButton.h"

namespace bonusmatch {

using engine::device::AdUnit;
using TovaskTeam::Sdk::Services::Ads::AdManager;

class BonusMatchTest : public weaponmatch::WeaponMatchTest {
  protected:
    void Start(Role role) {
        network = static_cast<engine::device::TestAdNetwork*>(
            &engine::device::Registry::Get<engine::device::IAdNetwork>());
        // The level record has to be written before the level opens, as it decides which displayed
        // level the match has.
        Record(1, 3);
        OpenLevel("Office1");
        if (HasFatalFailure()) return;
        // The search takes in inactive objects too, so a button that is switched off at this point
        // is still found.
        eye = engine::FindObjectOfType<EyeBonus>(true);
        stealth = engine::FindObjectOfType<StealthUI>(true);
        weapon = engine::FindObjectOfType<WeaponBonusUI>(true);
        invisible = engine::FindObjectOfType<InvisibleBonusUI>(true);
        ASSERT_TRUE(eye && stealth && weapon && invisible) << "the master scene holds the four bonus buttons";
        // Only true before the match starts, so it is read ahead of StartAlone.
        EXPECT_FLOAT_EQ(X(eye), eye->hideX) << "out of view in the lobby";
        StartAlone(role);
        if (HasFatalFailure()) return;
        engine::GameObject* root = engine::GameObject::Create("AdManager");
        AdManager* facade = root->AddComponent<AdManager>();
        // The mediation object is placed under the AdManager object before Init, so Init runs with
        // both in place.
        engine::GameObject::Create("Mediation", root->transform())->AddComponent<MediationController>();
        facade->Init();
        network->SetReady(AdUnit::Interstitial, false);
    }
    static float X(Bonus* b) {
        return static_cast<engine::ui::RectTransform*>(b->transform())->anchoredPosition().x;
    }
    void Tap(engine::Component* b) {
        const engine::Vec3 at = b->transform()->position();
        // The button's world position is used directly as the screen point. Press and release each
        // get a frame of their own, so the pointer code sees them one after the other.
        engine::Input::InjectTouchDown(3, {at.x, at.y});
        Step();
        engine::Input::InjectTouchUp(3, {at.x, at.y});
        Step();
    }
    // The badge is taken to be the first child of the button, so the order of a button's children
    // in the scene matters.
    static bool BadgeShown(Bonus* b) { return b->transform()->GetChild(0)->gameObject()->activeSelf(); }

    engine::device::TestAdNetwork* network = nullptr;
    EyeBonus* eye = nullptr;
    StealthUI* stealth = nullptr;
    WeaponBonusUI* weapon = nullptr;
    InvisibleBonusUI* invisible = nullptr;
};

}  // namespace bonusmatch
