/*
 * Drives an animator with a controller parsed from JSON and checks its states, transitions,
 * events, behaviours and poses frame by frame. SetUp() loads the controller and puts the event
 * receiver and the animator on one object. Step() advances the clock by fixed frames of 1/60 s, so
 * a number of frames converts directly into clip time. The fixture owns the controller and hands
 * the animator only a raw pointer.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/FigurePose.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "tests/support/WorldTest.h"

using namespace engine;

namespace {

// Receives the attack frame the way a weapon does.
class Weapon : public Component {
  public:
    int hits = 0;
    int mark = 0;
    void OnAttackFrame() { ++hits; }
    void Mark(int value) { mark = value; }
    // Events name their target as text, so a method has to be in this table to be reached. Mark
    // takes the argument of the event, which is 7 in the Run clip.
    static void RegisterMethods(MethodTable& t) {
        t.Add("OnAttackFrame", &Weapon::OnAttackFrame);
        t.Add("Mark", &Weapon::Mark);
    }
};

struct BehaviourLog {
    int enters = 0, updates = 0, exits = 0, machineExits = 0;
};
// The controller creates behaviours from their registered name, so the tests hold no instance to
// ask and count in this global instead.
BehaviourLog g_log;

class CountingState : public StateMachineBehaviour {
  public:
    void OnStateEnter(Animator&, const AnimatorStateInfo&) override { ++g_log.enters; }
    void OnStateUpdate(Animator&, const AnimatorStateInfo&) override { ++g_log.updates; }
    void OnStateExit(Animator&, const AnimatorStateInfo&) override { ++g_log.exits; }
    void OnStateMachineExit(Animator&) override { ++g_log.machineExits; }
};

// Some names serve twice: Attack is both a trigger and a state, and Victory is both an int and a
// state. The int leads to Cheer; no transition leads to the Victory state, so the tests reach it
// with Play(). VictoryValue stands in no condition and matters only to the pose. The last of the
// six transitions names a state that does not exist.
const char* kController = R"({
  "parameters": [ {"name": "Attack", "type": "trigger"}, {"name": "AtkSpeed", "type": "float", "default": 1},
                  {"name": "Run", "type": "bool"}, {"name": "Victory", "type": "int"},
                  {"name": "VictoryValue", "type": "int"} ],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "length": 1, "loop": true},
    {"name": "Run", "length": 0.5, "loop": true, "events": [ {"time": 0.5, "function": "Mark", "argument": 7} ]},
    {"name": "Attack", "length": 1, "speedParameter": "AtkSpeed", "tag": "Hit", "behaviours": ["CountingState"],
     "events": [ {"time": 0.41, "function": "OnAttackFrame"} ]},
    {"name": "Cheer", "length": 2, "loop": true},
    {"name": "Victory", "length": 1, "loop": true} ],
  "transitions": [
    {"from": "Any", "to": "Attack", "conditions": [ {"parameter": "Attack", "mode": "if"} ]},
    {"from": "Attack", "to": "Idle", "hasExitTime": true, "exitTime": 1},
    {"from": "Idle", "to": "Run", "conditions": [ {"parameter": "Run", "mode": "if"} ]},
    {"from": "Run", "to": "Idle", "conditions": [ {"parameter": "Run", "mode": "ifNot"} ]},
    {"from": "Any", "to": "Cheer", "conditions": [ {"parameter": "Victory", "mode": "greater", "threshold": 0} ]},
    {"from": "Idle", "to": "Nowhere", "conditions": [ {"parameter": "Run", "mode": "if"} ]} ]
})";

// Runs both stages of loading by hand: Reflect() reads the fields, then OnLoaded() works on the
// complete data. A reflection error marks the test as failed but does not stop it, so the caller
// still gets a controller.
std::unique_ptr<AnimatorController> MakeController(const char* text) {
    auto c = std::make_unique<AnimatorController>();
    Json j = Json::parse(text);
    Reflector r(Reflector::Mode::Load, &j);
    c->Reflect(r);
    EXPECT_TRUE(r.ok()) << r.ErrorText();
    c->OnLoaded();
    return c;
}

class AnimatorTest : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The weapon takes the attack event by name; the controller names the behaviour.
        TypeRegistry::Register<Weapon>("Weapon");
        StateMachineBehaviour::Register<CountingState>("CountingState");
        World::Get().Step();
        // The counts are global and would otherwise carry over from the test before.
        g_log = {};
        controller_ = MakeController(kController);
        GameObject* g = GameObject::Create("Bot");
        weapon_ = g->AddComponent<Weapon>();
        animator_ = g->AddComponent<Animator>();
        animator_->setRuntimeAnimatorController(controller_.get());
    }
    // Frames from Play("Attack") to the attack event; -1 when it never fires in 2 s.
    int FramesToAttackFrame() {
        animator_->Play("Attack");
        // The hits are looked at after every frame, so n is the first frame by which the event has
        // fired. They are not cleared here, so the weapon must be new or the first frame would
        // already count.
        for (int n = 1; n <= 120; ++n) {
            Step();
            if (weapon_->hits > 0) return n;
        }
        return -1;
    }

    std::unique_ptr<AnimatorController> controller_;
    Weapon* weapon_ = nullptr;
    Animator* animator_ = nullptr;
};

TEST_F(AnimatorTest, AttackEventFiresOnTheRightFrame) {
    // The event sits at 0.41 of a 1 s clip: 24.6 frames of 1/60 s at speed 1.
    struct Case {
        const char* name;
        float speed;
        float atkSpeed;
        int frame;
    };
    // The expected frame is 24.6 divided by both speeds, rounded up to a whole frame. Speed 2
    // gives 12.3 and so 13, AtkSpeed 1.5 gives 16.4 and so 17, and both together give 8.2 and so
    // 9.
    const Case cases[] = {
        {"speed 1", 1, 1, 25},
        {"speed 2", 2, 1, 13},
        {"AtkSpeed 1.5", 1, 1.5f, 17},
        {"both", 2, 1.5f, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Run again for each case to get a new weapon with no hits and an animator with default
        // parameters.
        SetUp();
        animator_->setSpeed(c.speed);
        animator_->SetFloat("AtkSpeed", c.atkSpeed);
        EXPECT_EQ(FramesToAttackFrame(), c.frame);
        Step(30);
        EXPECT_EQ(weapon_->hits, 1);  // once per play of a clip that does not loop
    }
}

TEST_F(AnimatorTest, NoEventsWhileStopped) {
    enum Stop { kSpeedZero, kDisabled, kTimeScaleZero };
    for (Stop stop : {kSpeedZero, kDisabled, kTimeScaleZero}) {
        SCOPED_TRACE(static_cast<int>(stop));
        SetUp();
        if (stop == kSpeedZero) animator_->setSpeed(0);
        if (stop == kDisabled) animator_->setEnabled(false);
        if (stop == kTimeScaleZero) Time::setTimeScale(0);
        EXPECT_EQ(FramesToAttackFrame(), -1);
        // The clip itself must stand still at 0, not just keep its event back.
        EXPECT_EQ(animator_->GetCurrentAnimatorStateInfo().normalizedTime, 0.f);
        // The time scale is global and would slow or stop whatever runs next.
        Time::setTimeScale(1);
    }
}

TEST_F(AnimatorTest, ParametersMoveTheState) {
    EXPECT_TRUE(animator_->GetCurrentAnimatorStateInfo().IsName("Idle"));
    animator_->SetTrigger("Attack");
    // A trigger can be read as a bool: true from SetTrigger() until a transition uses it up.
    EXPECT_TRUE(animator_->GetBool("Attack"));
    Step();
    AnimatorStateInfo info = animator_->GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(info.IsName("Attack"));
    EXPECT_TRUE(info.IsTag("Hit"));
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Attack"));
    EXPECT_FALSE(animator_->GetBool("Attack"));  // the transition consumed it
    EXPECT_NEAR(info.length, 1.f, 1e-5f);
    // Exit time: back to idle once the clip has played.
    Step(65);
    // 65 frames are about 1.08 s, just past the exit time of 1, which is one full play of the 1 s
    // clip.
    EXPECT_TRUE(animator_->GetCurrentAnimatorStateInfo().IsName("Idle"));
    // A reset trigger moves nothing.
    animator_->SetTrigger("Attack");
    // Both calls come before the next step, so no update gets to see the trigger set.
    animator_->ResetTrigger("Attack");
    Step();
    EXPECT_TRUE(animator_->GetCurrentAnimatorStateInfo().IsName("Idle"));
    // Bools both ways, by hash too.
    animator_->SetBool(Animator::StringToHash("Run"), true);
    Step();
    EXPECT_TRUE(animator_->GetCurrentAnimatorStateInfo().IsName("Run"));
    animator_->SetBool("Run", false);
    Step();
    EXPECT_TRUE(animator_->GetCurrentAnimatorStateInfo().IsName("Idle"));
    // An int condition from any state, which does not restart the state it already plays.
    animator_->SetInteger("Victory", 2);
    EXPECT_EQ(animator_->GetInteger("Victory"), 2);
    Step(30);
    info = animator_->GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(info.IsName("Cheer"));
    // 30 frames are 0.5 s of a 2 s clip, about 0.25. If the any-state transition fired again on
    // each frame while Victory stays above 0, the time would stay near 0.
    EXPECT_GT(info.normalizedTime, 0.2f);
    // Unknown names are ignored.
    animator_->SetFloat("NoSuchParameter", 3);
    EXPECT_EQ(animator_->GetFloat("NoSuchParameter"), 0.f);
}

TEST_F(AnimatorTest, ReEnablingStartsOverUnlessAskedToKeepTheState) {
    animator_->Play("Cheer");
    animator_->SetFloat("AtkSpeed", 3);
    Step(10);
    animator_->setEnabled(false);
    animator_->setEnabled(true);
    // No step has run since the toggle, so enabling alone brings back the default state, and with
    // it the default of AtkSpeed, 1 in place of 3.
    EXPECT_TRUE(animator_->GetCurrentAnimatorStateInfo().IsName("Idle"));
    EXPECT_EQ(animator_->GetFloat("AtkSpeed"), 1.f);

    animator_->keepAnimatorStateOnDisable = true;
    animator_->Play("Cheer");
    Step(10);
    animator_->setEnabled(false);
    Step(10);  // time passes while it is off
    animator_->setEnabled(true);
    AnimatorStateInfo info = animator_->GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(info.IsName("Cheer"));
    // Ten frames of 1/60 s in a 2 s clip are 10/120. The ten frames spent disabled add nothing.
    EXPECT_NEAR(info.normalizedTime, 10.f / 120, 1e-3f);
}

TEST_F(AnimatorTest, PlayLeavesAPlayingStateRunning) {
    animator_->Play("Cheer");
    Step(30);
    float t = animator_->GetCurrentAnimatorStateInfo().normalizedTime;
    // 30 frames are 0.5 s, a quarter of the 2 s clip.
    EXPECT_NEAR(t, 0.25f, 0.01f);
    animator_->Play("Cheer");
    EXPECT_EQ(animator_->GetCurrentAnimatorStateInfo().normalizedTime, t);
    animator_->Play("Cheer", -1, 0);  // an explicit time restarts it
    EXPECT_EQ(animator_->GetCurrentAnimatorStateInfo().normalizedTime, 0.f);
    animator_->Play("NoSuchState");
    EXPECT_TRUE(animator_->GetCurrentAnimatorStateInfo().IsName("Cheer"));
}

TEST_F(AnimatorTest, LoopingClipsFireEveryLoopWithTheirArgument) {
    animator_->Play("Run");
    // Needed to stay in Run: with the bool false, the ifNot transition would lead back to Idle.
    animator_->SetBool("Run", true);
    Step(60);  // two loops of 0.5 s
    EXPECT_EQ(weapon_->mark, 7);
    // Normalized time is not wrapped at the end of a loop. It goes on counting, so 1 s of a 0.5 s
    // clip reads 2.
    EXPECT_NEAR(animator_->GetCurrentAnimatorStateInfo().normalizedTime, 2.f, 0.02f);
}

TEST_F(AnimatorTest, StateBehavioursAndControllerSwap) {
    animator_->SetTrigger("Attack");
    Step(10);
    EXPECT_EQ(g_log.enters, 1);
    // The step that enters the state also updates it, so ten steps give ten updates and not nine.
    EXPECT_EQ(g_log.updates, 10);
    Step(60);
    // 70 frames in all carry the 1 s clip past its exit time.
    EXPECT_EQ(g_log.exits, 1);

    auto other = MakeController(
        R"({"defaultState": "Sit", "states": [ {"name": "Sit", "length": 3, "loop": true} ]})");
    animator_->setRuntimeAnimatorController(other.get());
    EXPECT_EQ(g_log.machineExits, 1);
    // The new default state is current straight after the swap, without a step.
    EXPECT_TRUE(animator_->GetCurrentAnimatorStateInfo().IsName("Sit"));
    EXPECT_FALSE(animator_->HasState(0, Animator::StringToHash("Attack")));
    animator_->SetTrigger("Attack");  // not a parameter of this controller
    Step();
    EXPECT_TRUE(animator_->GetCurrentAnimatorStateInfo().IsName("Sit"));
    // The other controller is freed at the end of this function; from here on the animator uses
    // the fixture's again.
    animator_->setRuntimeAnimatorController(controller_.get());
    EXPECT_TRUE(animator_->GetCurrentAnimatorStateInfo().IsName("Idle"));
}

TEST_F(AnimatorTest, BrokenEntriesAreDroppedWithADefault) {
    // The transition to "Nowhere" was dropped: Run still wins from Idle.
    EXPECT_EQ(controller_->transitions.size(), 5u);
    // Bad values are replaced by usable ones: the missing default state by index 0, the length of
    // -1 by 1 and the unknown type by Float. MakeController() also expects that Reflect() reports
    // no error for them.
    auto broken = MakeController(R"({"defaultState": "Missing",
        "parameters": [ {"name": "X", "type": "colour"} ],
        "states": [ {"name": "A", "length": -1} ]})");
    EXPECT_EQ(broken->defaultStateIndex(), 0);
    EXPECT_EQ(broken->states[0].length, 1.f);
    EXPECT_EQ(broken->parameters[0].kind, AnimatorParameterType::Float);
}

TEST_F(AnimatorTest, FigurePoseFollowsTheState) {
    GameObject* bot = animator_->gameObject();
    GameObject* body = GameObject::Create("Body", bot->transform());
    body->transform()->setLocalPosition({0, 1, 0});
    GameObject* arm = GameObject::Create("ArmR", body->transform());
    auto* pose = bot->AddComponent<FigurePose>();
    pose->deathState = "Cheer";  // this controller's stand-in for a death clip
    // A path of object names, starting below the object that carries the pose.
    pose->weaponArm = "Body/ArmR";
    Step();
    EXPECT_NEAR(body->transform()->localPosition().y, 1, 1e-5f);  // idle: the rest pose

    animator_->Play("Attack");
    Step(30);  // half the clip: the arm is at the top of its swing
    // The angle to the identity tells how far the arm has turned, whatever the axis.
    EXPECT_GT(math::Angle(arm->transform()->localRotation(), math::kIdentity), 90.f);
    animator_->Play("Cheer");
    // Half of the 2 s clip. By then the body lies at 90 degrees and the arm is back at rest.
    Step(60);
    EXPECT_NEAR(math::Angle(body->transform()->localRotation(), math::kIdentity), 90.f, 1.f);
    EXPECT_NEAR(math::Angle(arm->transform()->localRotation(), math::kIdentity), 0.f, 1e-3f);
    // Victory poses by index: 0 raises both arms, 1 only the weapon arm.
    GameObject* left = GameObject::Create("ArmL", body->transform());
    pose->otherArm = "Body/ArmL";
    auto* second = bot->AddComponent<FigurePose>();  // takes the rest pose including the left arm
    second->weaponArm = "Body/ArmR";
    second->otherArm = "Body/ArmL";
    // Both poses would write to the same body and arm, so only the second stays on while its
    // result is checked.
    pose->setEnabled(false);
    animator_->Play("Victory");
    animator_->SetInteger("Victory", 0);  // keep the any-state cheer transition quiet
    // VictoryValue still has its default of 0 here, which selects the pose with both arms up.
    Step();
    EXPECT_GT(math::Angle(left->transform()->localRotation(), math::kIdentity), 150.f);
    EXPECT_GT(math::Angle(arm->transform()->localRotation(), math::kIdentity), 150.f);
    animator_->SetInteger(Animator::StringToHash("VictoryValue"), 1);
    // The index is read again while the state goes on playing, so the left arm drops without
    // another Play().
    Step();
    EXPECT_NEAR(math::Angle(left->transform()->localRotation(), math::kIdentity), 0.f, 1e-3f);
    EXPECT_GT(math::Angle(arm->transform()->localRotation(), math::kIdentity), 150.f);
    second->setEnabled(false);
    pose->setEnabled(true);
    // With the animator off, the pose is left to whoever took the figure.
    animator_->setEnabled(false);
    body->transform()->setLocalRotation(math::kIdentity);
    Step();
    EXPECT_NEAR(math::Angle(body->transform()->localRotation(), math::kIdentity), 0.f, 1e-3f);
}

}  // namespace
