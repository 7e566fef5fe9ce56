/*
 * Checks an animator state behaviour that, part of the way through its state, writes a random
 * number to an integer parameter and fires a trigger. Each test builds a two-state controller from
 * JSON, steps the clock past the moment of the change and reads the parameter or the current
 * state. The cases differ in what should hold the change back: a stop value, a destroyed animator
 * or a disabled one; a paused game should not.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/scene/AutoRandomValue.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RandomSources.h"
#include "tests/support/WorldTest.h"

namespace {

// Idle picks a variant half way through its 1 s clip and fires Switch, which leaves for Variant.
std::string Controller(int stopValue, int defaultVariant) {
    // The change is due at 0.5 of a 1 s clip, so 0.5 s after Idle is entered. Idle loops and has
    // no way out but Switch, so being in Variant proves that the trigger fired.
    return R"({
  "parameters": [ {"name": "IdleVariant", "type": "int", "default": )" +
           std::to_string(defaultVariant) + R"(}, {"name": "Switch", "type": "trigger"} ],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "length": 1, "loop": true, "behaviours": [
      {"type": "AutoRandomValue", "valueParameter": "IdleVariant", "minValue": 1, "maxValue": 3,
       "stopValue": )" +
           std::to_string(stopValue) +
           R"(, "transitionParameter": "Switch", "percentCompleteBeforeCallTrigger": 0.5}]},
    {"name": "Variant", "length": 1, "loop": true} ],
  "transitions": [ {"from": "Idle", "to": "Variant", "conditions": [ {"parameter": "Switch", "mode": "if"} ]} ]
})";
}

class AutoRandomValueTest : public testsupport::WorldTest {
  protected:
    void TearDown() override {
        // A test may leave the game paused, and the time scale is global, so it is put back for
        // the next one.
        engine::Time::setTimeScale(1);
        WorldTest::TearDown();
    }
    engine::Animator* Make(int stopValue, int defaultVariant) {
        // The animator is given a plain pointer, so the fixture owns the controller and keeps it
        // alive after this method returns. A second call in the same test would destroy the first
        // controller.
        controller = std::make_unique<engine::AnimatorController>();
        engine::Json j = engine::Json::parse(Controller(stopValue, defaultVariant));
        engine::Reflector r(engine::Reflector::Mode::Load, &j);
        controller->Reflect(r);
        // EXPECT is used because ASSERT can only return from a function without a result.
        EXPECT_TRUE(r.ok()) << r.ErrorText();
        controller->OnLoaded();
        engine::GameObject* g = engine::GameObject::Create("Bot");
        engine::Animator* a = g->AddComponent<engine::Animator>();
        a->setRuntimeAnimatorController(controller.get());
        return a;
    }
    std::unique_ptr<engine::AnimatorController> controller;
};

TEST_F(AutoRandomValueTest, PicksAVariantInRealTimeEvenWhenTheGameIsPaused) {
    engine::Animator* a = Make(/*stopValue*/ -1, /*defaultVariant*/ 0);
    ASSERT_NE(a->GetBehaviour<AutoRandomValue>(), nullptr);
    // With a time scale of 0 game time stands still, so only a delay counted in real time can run
    // out. 27 frames are 0.45 s and 6 more make 0.55 s, on either side of the 0.5 s mark.
    engine::Time::setTimeScale(0);
    Step(27);  // 0.45 s
    EXPECT_EQ(a->GetInteger("IdleVariant"), 0);
    Step(6);  // past 0.5 s of real time
    int v = a->GetInteger("IdleVariant");
    EXPECT_GE(v, 1);
    EXPECT_LE(v, 3);
    engine::Time::setTimeScale(1);
    Step();
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Variant")) << "the trigger fired";
}

TEST_F(AutoRandomValueTest, AParameterHoldingTheStopValueIsNeverChanged) {
    // The parameter starts at the stop value. 200 frames are over 3 s, so the loop passes its
    // half-way point several times, and neither the number nor the state may change.
    engine::Animator* a = Make(/*stopValue*/ 0, /*defaultVariant*/ 0);
    Step(200);
    EXPECT_EQ(a->GetInteger("IdleVariant"), 0);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Idle"));
}

TEST_F(AutoRandomValueTest, ACallWhoseAnimatorIsGoneDoesNothing) {
    engine::Animator* a = Make(-1, 0);
    engine::Object::Destroy(a->gameObject());
    Step(60);  // the call would have come at 0.5 s; nothing reads a dead animator
    SUCCEED();
}

TEST_F(AutoRandomValueTest, DisablingTheAnimatorStopsThePendingChange) {
    engine::Animator* a = Make(-1, 0);
    // Keeps the parameters over the disable, so the 0 read at the end means that nothing was
    // written and not that the animator was reset.
    a->keepAnimatorStateOnDisable = true;
    Step(10);
    a->setEnabled(false);
    // 10 + 40 frames are about 0.83 s, past the moment when the change was due.
    Step(40);
    EXPECT_EQ(a->GetInteger("IdleVariant"), 0);
}

}  // namespace
