// The touch controls on a stepped clock, with touches injected into engine::Input: the look
// area on the right half, the floating joystick, the hold buttons and the control canvas,
// read the way game code reads them (InputManager, once per frame).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/CameraConfig.h"
#include "characters/Character.h"
#include "characters/FloatingJoyStick.h"
#include "characters/InputManager.h"
#include "characters/PlayerController.h"
#include "characters/RotationJoystick.h"
#include "characters/TouchButton.h"
#include "core/helpers/DisplayedLevel.h"
#include "core/hub/EventBroker.h"
#include "engine/device/Registry.h"
#include "engine/device/TestAdNetwork.h"
#include "engine/input/Input.h"
#include "engine/input/KeyFingers.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/MediationController.h"
#include "tests/support/RandomSources.h"

using engine::Input;
using engine::Vec2;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// Reads the button edges the way game code does: in the frame's updates.
class EdgeProbe : public engine::Component {
  public:
    bool jumpDown = false;
    bool jumpReleased = false;
    void Update() override {
        jumpDown = InputManager::GetJumpInputDown();
        TouchButton* jump =
            PlayerController::Instance ? PlayerController::Instance->JumpButton.get() : nullptr;
        jumpReleased = jump && jump->IsReleased();
    }
};

// A control canvas laid out in screen pixels: the joystick's area is the left half with a
// 300-pixel base, the look area covers the right half, a jump button sits at (1000..1200,
// 100..300).
class ControlsTest : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::Screen::SetSize(kWidth, kHeight);
        engine::KeyFingers::SetBindings({});
        Install<engine::device::IAdNetwork>(std::make_unique<engine::device::TestAdNetwork>());
        AtTearDown([] { DisplayedLevel::SetProvider(nullptr); });
        broker = engine::GameObject::Create("EventBroker")->AddComponent<EventBroker>();
        auto* canvasObject = engine::GameObject::CreateWith<engine::ui::RectTransform>("Canvas");
        canvasObject->AddComponent<engine::ui::Canvas>();
        canvas = canvasObject->transform();

        auto* area = Rect("Joystick", canvas, {0, 0}, {kWidth / 2.f, kHeight});
        area->gameObject()->AddComponent<engine::ui::Image>()->color = {1, 1, 1, 0};
        base = Rect("Base", area, {100, 100}, {300, 300});
        base->setPivot({0.5f, 0.5f});
        base->gameObject()->AddComponent<engine::ui::Image>()->raycastTarget = false;
        knob = Rect("Knob", base, {0, 0}, {100, 100});
        knob->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        knob->setPivot({0.5f, 0.5f});
        knob->gameObject()->AddComponent<engine::ui::Image>()->raycastTarget = false;
        stick = area->gameObject()->AddComponent<FloatingJoyStick>();
        stick->joystickBackground = base;
        stick->joyStick = knob;
        stick->pressedColor = {1, 0, 0, 1};

        look = engine::GameObject::Create("LookArea")->AddComponent<RotationJoystick>();

        auto* controlObject = engine::GameObject::CreateWith<engine::ui::RectTransform>("Controls", canvas);
        controls = controlObject->AddComponent<PlayerController>();
        jump = Button("Jump", {1000, 100});
        controls->JumpButton = jump;
        controls->ReloadButton = Button("Reload", {700, 500});
        controls->BuffMagazineButton = Button("BuffMagazine", {700, 620});
        controls->InvisibleButton = Button("Invisible", {500, 620});
        controls->VisionButton = Button("Vision", {300, 620});
        crosshair = Rect("Crosshair", controlObject->transform(), {620, 340}, {40, 40});
        controls->crosshair = crosshair;
        radar = engine::GameObject::Create("Radar", controlObject->transform());
        controls->Radar = radar;
        hint = engine::GameObject::Create("JumpTuts", controlObject->transform());
        controls->JumpTuts = hint;
        Step();
    }
    static engine::ui::RectTransform* Rect(const std::string& name, engine::Transform* parent, Vec2 pos,
                                           Vec2 size) {
        auto* g = engine::GameObject::CreateWith<engine::ui::RectTransform>(name, parent);
        auto* rt = static_cast<engine::ui::RectTransform*>(g->transform());
        rt->SetAnchors({0, 0}, {0, 0});
        rt->setPivot({0, 0});
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(pos);
        return rt;
    }
    TouchButton* Button(const std::string& name, Vec2 pos) {
        auto* rt = Rect(name, canvas, pos, {200, 200});
        auto* image = rt->gameObject()->AddComponent<engine::ui::Image>();
        auto* b = rt->gameObject()->AddComponent<TouchButton>();
        b->targetImage = image;
        b->pressedColor = {0, 1, 0, 1};
        return b;
    }
    // One frame, then the look input as the player's mover reads it in that frame.
    Vec2 LookAfterStep() {
        Step();
        return InputManager::GetLookInput();
    }

    EventBroker* broker = nullptr;
    engine::Transform* canvas = nullptr;
    engine::ui::RectTransform* base = nullptr;
    engine::ui::RectTransform* knob = nullptr;
    engine::ui::RectTransform* crosshair = nullptr;
    FloatingJoyStick* stick = nullptr;
    RotationJoystick* look = nullptr;
    PlayerController* controls = nullptr;
    TouchButton* jump = nullptr;
    engine::GameObject* radar = nullptr;
    engine::GameObject* hint = nullptr;
};

::testing::AssertionResult Near(Vec2 a, Vec2 b, float eps = 1e-4f) {
    if (std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ") != (" << b.x << ", " << b.y << ")";
}

}  // namespace

TEST_F(ControlsTest, ADragOnTheRightHalfGivesTheLookDeltaInPercentOfTheScreen) {
    Input::InjectTouchDown(0, {900, 360});
    EXPECT_TRUE(Near(LookAfterStep(), {0, 0})) << "the first reading after the finger goes down";
    EXPECT_TRUE(RotationJoystick::isPointerDown);
    Input::InjectTouchMove(0, {964, 396});
    Vec2 delta = LookAfterStep();
    EXPECT_TRUE(Near(delta, {64 * 100.f / kWidth, 36 * 100.f / kHeight}));
    EXPECT_TRUE(Near(InputManager::GetLookInput(), {0, 0})) << "a second reading in one frame";
    EXPECT_TRUE(Near(LookAfterStep(), {0, 0})) << "a stationary finger";

    // What that turns with the shipped look settings, plain and scoped.
    CameraConfig config;
    EXPECT_FLOAT_EQ(delta.x * config.SensitivityX(), 250.f);
    EXPECT_FLOAT_EQ(delta.y * config.SensitivityY(), 18.f);
    config.isScope = true;
    EXPECT_FLOAT_EQ(config.SensitivityX(), 20.f);
    EXPECT_FLOAT_EQ(config.SensitivityY(), 1.44f);

    Input::InjectTouchUp(0, {964, 396});
    LookAfterStep();
    EXPECT_FALSE(RotationJoystick::isPointerDown);
}

TEST_F(ControlsTest, TheLookAreaTakesOnlyAFingerThatBeginsOnTheRightWhileItIsFree) {
    // Exactly half the width is still the left half; sliding right later does not count.
    Input::InjectTouchDown(0, {640, 360});
    LookAfterStep();
    EXPECT_FALSE(RotationJoystick::isPointerDown);
    Input::InjectTouchMove(0, {900, 360});
    EXPECT_TRUE(Near(LookAfterStep(), {0, 0}));

    Input::InjectTouchDown(1, {800, 300});
    LookAfterStep();
    EXPECT_EQ(look->fingerId, 1);
    // A second finger on the right is ignored while the first owns the area.
    Input::InjectTouchDown(2, {1000, 300});
    LookAfterStep();
    Input::InjectTouchMove(2, {1100, 300});
    EXPECT_TRUE(Near(LookAfterStep(), {0, 0}));
    EXPECT_EQ(look->fingerId, 1);
}

TEST_F(ControlsTest, ACancelledLookTouchFreesTheAreaForTheNextFinger) {
    Input::InjectTouchDown(0, {900, 360});
    LookAfterStep();
    ASSERT_EQ(look->fingerId, 0);
    Input::InjectTouchCancel(0);
    LookAfterStep();
    EXPECT_FALSE(RotationJoystick::isPointerDown);
    EXPECT_EQ(look->fingerId, -1);

    Input::InjectTouchDown(1, {1000, 400});
    LookAfterStep();
    EXPECT_EQ(look->fingerId, 1);
    Input::InjectTouchMove(1, {1012.8f, 400});
    EXPECT_TRUE(Near(LookAfterStep(), {1, 0}));
}

TEST_F(ControlsTest, JoystickInputIsLinearInsideHalfTheBaseAndSaturatesBeyond) {
    struct Case {
        Vec2 drag;  // from the press point, pixels
        Vec2 input;
    };
    // The base is 300 wide: the reach is 150 pixels.
    const std::vector<Case> cases = {
        {{60, 0}, {0.4f, 0}},
        {{0, -150}, {0, -1}},
        {{-45, 60}, {-0.3f, 0.4f}},
        {{300, 400}, {0.6f, 0.8f}},
    };
    const Vec2 press{200, 200};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "drag " << c.drag.x << ", " << c.drag.y);
        Input::InjectTouchDown(0, press);
        Step();
        EXPECT_TRUE(Near(InputManager::GetMoveInput(), {0, 0}));
        // The base has moved under the finger.
        EXPECT_TRUE(Near(Vec2(base->position()), press));
        EXPECT_EQ(base->gameObject()->GetComponent<engine::ui::Image>()->color, stick->pressedColor);
        Input::InjectTouchMove(0, press + c.drag);
        Step();
        EXPECT_TRUE(Near(InputManager::GetMoveInput(), c.input));
        EXPECT_TRUE(Near(knob->anchoredPosition(), c.input * 150.f, 1e-3f));
        Input::InjectTouchUp(0, press + c.drag);
        Step();
        EXPECT_TRUE(Near(InputManager::GetMoveInput(), {0, 0}));
        EXPECT_TRUE(Near(knob->anchoredPosition(), {0, 0}));
        EXPECT_EQ(base->gameObject()->GetComponent<engine::ui::Image>()->color, stick->normalColor);
    }
}

TEST_F(ControlsTest, TheJoystickLetsGoOnCancelAndOnAClosedInterstitialUnlessNotInteractable) {
    auto drag = [&](int finger) {
        Input::InjectTouchDown(finger, {200, 200});
        Step();
        Input::InjectTouchMove(finger, {200, 290});
        Step();
        ASSERT_TRUE(Near(InputManager::GetMoveInput(), {0, 0.6f}));
    };
    drag(0);
    Input::InjectTouchCancel(0);
    Step();
    EXPECT_TRUE(Near(InputManager::GetMoveInput(), {0, 0})) << "a cancelled finger lets go";

    auto* mediation = engine::GameObject::Create("Mediation")->AddComponent<MediationController>();
    drag(1);
    mediation->InterstitialAdClosedEvent("test");
    EXPECT_TRUE(Near(InputManager::GetMoveInput(), {0, 0})) << "reset by the closed interstitial";
    Input::InjectTouchUp(1, {200, 290});
    Step();

    drag(2);
    stick->SetState(FloatingJoyStick::JoystickState::NotInteractable);
    stick->Reset();
    mediation->InterstitialAdClosedEvent("test");
    Input::InjectTouchMove(2, {290, 200});
    Step();
    Input::InjectTouchUp(2, {290, 200});
    Step();
    EXPECT_TRUE(Near(InputManager::GetMoveInput(), {0, 0.6f})) << "keeps what it had";
    Input::InjectTouchDown(3, {500, 500});
    Step();
    EXPECT_TRUE(Near(Vec2(base->position()), {200, 200})) << "a press does not move the base";
}

TEST_F(ControlsTest, AHoldButtonReportsItsPressForTheWholeFrameAndReleasesOnCancel) {
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<EdgeProbe>();
    Step();
    const Vec2 on{1100, 200};
    Input::InjectTouchDown(0, on);
    Step();
    EXPECT_TRUE(probe->jumpDown);
    EXPECT_TRUE(jump->IsHold());
    EXPECT_EQ(jump->targetImage->color, jump->pressedColor);
    EXPECT_FALSE(InputManager::GetJumpInputDown()) << "after the frame the edge is gone";
    Step();
    EXPECT_FALSE(probe->jumpDown) << "the edge lasts one frame";
    EXPECT_TRUE(jump->IsHold());
    Input::InjectTouchCancel(0);
    Step();
    EXPECT_FALSE(jump->IsHold());
    EXPECT_TRUE(probe->jumpReleased);
    EXPECT_EQ(jump->targetImage->color, jump->normalColor);

    // Pressed and released between two frames: the hold is over before the updates read it.
    int clicks = 0;
    jump->onClick.AddListener([&] { ++clicks; });
    Step();
    jump->OnPointerDown({.pointerId = 4});
    jump->OnPointerUp({.pointerId = 4});
    Step();
    EXPECT_FALSE(probe->jumpDown);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, ASecondFingerTakesAHeldButtonOverUntilItLifts) {
    int clicks = 0, releases = 0;
    jump->onClick.AddListener([&] { ++clicks; });
    jump->onReleased.AddListener([&] { ++releases; });
    Input::InjectTouchDown(0, {1050, 150});
    Step();
    Input::InjectTouchDown(1, {1150, 250});
    Step();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(jump->touchID, 1);
    EXPECT_FALSE(jump->IsPressed()) << "no new pressed edge";
    Input::InjectTouchUp(0, {1050, 150});
    Step();
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(jump->targetImage->color, jump->normalColor);
    EXPECT_TRUE(jump->IsHold());
    Input::InjectTouchUp(1, {1150, 250});
    Step();
    EXPECT_FALSE(jump->IsHold());
    EXPECT_EQ(releases, 2);
}

TEST_F(ControlsTest, TheCanvasHidesItselfAndShowsItsPartsByLevelAndRole) {
    EXPECT_EQ(PlayerController::Instance.get(), controls);
    EXPECT_FALSE(controls->gameObject()->activeSelf()) << "hidden at its first frame";

    struct Case {
        int displayLevel;
        bool radar;
        bool hintAfter;  // the hint was showing before
    };
    for (const Case c : {Case{1, false, true}, Case{2, true, false}, Case{5, true, false}}) {
        SCOPED_TRACE(c.displayLevel);
        DisplayedLevel::SetProvider([c] { return c.displayLevel; });
        hint->SetActive(true);
        controls->InvisibleButton->gameObject()->SetActive(false);
        controls->gameObject()->SetActive(true);
        EXPECT_EQ(radar->activeSelf(), c.radar);
        EXPECT_EQ(hint->activeSelf(), c.hintAfter);
        EXPECT_TRUE(controls->InvisibleButton->gameObject()->activeSelf());
        EXPECT_FALSE(crosshair->gameObject()->activeSelf());
        StepSeconds(0.7);
        EXPECT_FALSE(crosshair->gameObject()->activeSelf());
        StepSeconds(0.1);
        EXPECT_TRUE(crosshair->gameObject()->activeSelf());
        controls->gameObject()->SetActive(false);
    }

    // The reload and magazine buttons follow the player's role only.
    auto* player = engine::GameObject::Create("Player")->AddComponent<Character>();
    player->isPlayer = true;
    auto* bot = engine::GameObject::Create("Bot")->AddComponent<Character>();
    player->SetRole(Role::Sword);
    EXPECT_FALSE(controls->ReloadButton->gameObject()->activeSelf());
    EXPECT_FALSE(controls->BuffMagazineButton->gameObject()->activeSelf());
    bot->SetRole(Role::M16);
    EXPECT_FALSE(controls->ReloadButton->gameObject()->activeSelf());
    player->SetRole(Role::M16);
    EXPECT_TRUE(controls->ReloadButton->gameObject()->activeSelf());
    EXPECT_TRUE(controls->BuffMagazineButton->gameObject()->activeSelf());

    // The jump hint zone's event shows the hint.
    hint->SetActive(false);
    broker->EmitShowTutJump();
    EXPECT_TRUE(hint->activeSelf());
}

TEST_F(ControlsTest, TheCrosshairPulsesDownAndBack) {
    controls->gameObject()->SetActive(true);
    controls->RecoilCrosshair(1);
    StepSeconds(0.1);
    EXPECT_NEAR(crosshair->localScale().x, 0.85f, 0.02f);
    StepSeconds(0.05);
    EXPECT_GT(crosshair->localScale().x, 0.86f);
    EXPECT_LT(crosshair->localScale().x, 1.f);
    StepSeconds(0.1);
    EXPECT_FLOAT_EQ(crosshair->localScale().x, 1.f);
    // Killed half-way, it snaps back to full size.
    controls->RecoilCrosshair(1);
    StepSeconds(0.05);
    engine::tween::Kill(crosshair);
    EXPECT_FLOAT_EQ(crosshair->localScale().x, 1.f);
}
