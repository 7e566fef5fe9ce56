/*
 * Runs single tweens on the stepped clock and compares values, callbacks and handle states at
 * exact frames. Ready-made forms work on a Transform, while To reads its start through a getter
 * and writes through a setter, so it can drive plain locals. Many tests use a linear ease, since
 * the expected value is then simple proportion. The rest covers delays, loops, time scale, replay,
 * killing, dead targets and handles that outlive their tween.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TweenFixture.h"

namespace tw = engine::tween;
using engine::Color;
using engine::GameObject;
using engine::Quat;
using engine::Transform;
using engine::Vec3;

namespace {

// The checks are not fatal, so one failure reports all the axes that differ.
void ExpectVec(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TweenTest : public TweenFixture {
  protected:
    Transform* MakeTransform(const std::string& name = "Box") {
        return GameObject::Create(name)->transform();
    }
};

}  // namespace

// Each ready form, 1 s long: not there after 59 frames, exactly there on the 60th, completed once.
TEST_F(TweenTest, ReadyFormsReachTheirEndExactlyOnTime) {
    // make builds the tween, read fetches the property that form changes, and end is what read
    // must return on the 60th frame.
    struct Case {
        std::string name;
        std::function<tw::Tween(Transform*)> make;
        std::function<Vec3(Transform*)> read;
        Vec3 end;
    };
    // The object starts at {1, 1, 1} with scale 1 and has no parent, so local and world positions
    // agree. Forms that change one axis must leave the others at 1.
    const std::vector<Case> cases = {
        {"Move",
         [](Transform* t) {
             return tw::Move(t, {10, 0, -4}, 1.f);
         },
         [](Transform* t) { return t->position(); },
         {10, 0, -4}},
        {"LocalMoveY",
         [](Transform* t) { return tw::LocalMoveY(t, 3.f, 1.f); },
         [](Transform* t) { return t->localPosition(); },
         {1, 3, 1}},
        {"MoveBy",
         [](Transform* t) {
             // The vector is an offset: 1 + 2 gives x = 3, and y and z stay.
             return tw::MoveBy(t, {2, 0, 0}, 1.f);
         },
         [](Transform* t) { return t->position(); },
         {3, 1, 1}},
        {"Scale",
         [](Transform* t) { return tw::Scale(t, 2.5f, 1.f); },
         [](Transform* t) { return t->localScale(); },
         {2.5f, 2.5f, 2.5f}},
        {"Jump",
         [](Transform* t) {
             return tw::Jump(t, {5, 1, 1}, 2.f, 3, 1.f);
         },
         [](Transform* t) { return t->position(); },
         {5, 1, 1}},
        {"Path",
         [](Transform* t) {
             return tw::Path(t, {{1, 5, 1}, {4, 5, 1}}, 1.f);
         },
         [](Transform* t) { return t->position(); },
         {4, 5, 1}},
        {"ClosedPath",
         [](Transform* t) {
             // Closing the path adds the way back, so it ends at the start and not at the last
             // point.
             return tw::Path(t, {{1, 5, 1}, {4, 5, 1}}, 1.f, true);
         },
         [](Transform* t) { return t->position(); },
         {1, 1, 1}},
        {"PunchPosition",
         [](Transform* t) {
             // Punches and shakes have no target value; they must end exactly where they began,
             // hence the end of {1, 1, 1} in these rows.
             return tw::PunchPosition(t, {0, 2, 0}, 1.f, 5, 1.f);
         },
         [](Transform* t) { return t->localPosition(); },
         {1, 1, 1}},
        {"PunchScale",
         [](Transform* t) {
             return tw::PunchScale(t, {1, 0, 0.3f}, 1.f, 5, 1.f);
         },
         [](Transform* t) { return t->localScale(); },
         {1, 1, 1}},
        {"ShakePosition",
         [](Transform* t) {
             return tw::ShakePosition(t, 1.f, {1, 1, 1}, 10);
         },
         [](Transform* t) { return t->localPosition(); },
         {1, 1, 1}},
        {"ShakeScale",
         [](Transform* t) {
             return tw::ShakeScale(t, 1.f, {0.5f, 0.5f, 0.5f}, 10);
         },
         [](Transform* t) { return t->localScale(); },
         {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* t = MakeTransform();
        t->setPosition({1, 1, 1});
        int completed = 0;
        tw::Tween tween = c.make(t).OnComplete([&] { ++completed; });
        // 59 frames are 59/60 s, one frame short, so a tween that ends early fails here.
        Step(59);
        EXPECT_TRUE(tween.IsPlaying());
        EXPECT_EQ(completed, 0);
        Step();
        ExpectVec(c.read(t), c.end, 1e-5f);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(tween.IsActive());
        // Further frames show that completion is not reported again.
        Step(10);
        EXPECT_EQ(completed, 1);
        engine::Object::DestroyImmediate(t->gameObject());
    }
}

TEST_F(TweenTest, PunchSwingsAroundItsStartWhileItRuns) {
    Transform* t = MakeTransform();
    float highest = 0, lowest = 0;
    // The extremes are gathered on each update, because the end position alone would not show the
    // swing. The returned handle is dropped and the tween runs on without it.
    tw::PunchPosition(t, {0, 1, 0}, 1.f, 4, 0.5f).OnUpdate([&] {
        highest = std::max(highest, t->localPosition().y);
        lowest = std::min(lowest, t->localPosition().y);
    });
    Step(FramesIn(1.0));
    EXPECT_GT(highest, 0.5f);
    EXPECT_LT(lowest, 0.f);
    EXPECT_GT(lowest, -0.5f);  // elasticity 0.5 swings back less far
}

TEST_F(TweenTest, ValuesOfEveryKindThroughSetters) {
    float f = 0;
    int n = 10;
    engine::Vec2 v2{0, 0};
    Color c = Color::Black();
    // The first component is w, so this is no rotation.
    Quat q{1, 0, 0, 0};
    // Only the float and the int are linear and checked halfway: 0 to 4 gives 2, and 10 to 110
    // gives 60. The others use the default ease and are checked at their end.
    tw::To<float>([&] { return f; }, [&](const float& x) { f = x; }, 4.f, 0.5f).SetEase(tw::Ease::Linear);
    tw::To<int>([&] { return n; }, [&](const int& x) { n = x; }, 110, 0.5f).SetEase(tw::Ease::Linear);
    tw::To<engine::Vec2>([&] { return v2; }, [&](const engine::Vec2& x) { v2 = x; }, {2, -2}, 0.5f);
    tw::To<Color>([&] { return c; }, [&](const Color& x) { c = x; }, Color::White(), 0.5f);
    tw::To<Quat>([&] { return q; }, [&](const Quat& x) { q = x; }, engine::math::Euler(0, 90, 0), 0.5f);
    Step(FramesIn(0.25));
    EXPECT_NEAR(f, 2.f, 1e-4f);
    EXPECT_EQ(n, 60);
    Step(FramesIn(0.25));
    EXPECT_EQ(f, 4.f);
    EXPECT_EQ(n, 110);
    EXPECT_EQ(v2, engine::Vec2(2, -2));
    EXPECT_EQ(c, Color::White());
    // Rotations are compared by the angle between them, as the components may differ by rounding.
    EXPECT_NEAR(engine::math::Angle(q, engine::math::Euler(0, 90, 0)), 0.f, 1e-3f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    Transform* t = MakeTransform();
    int started = 0;
    tw::Tween tween =
        tw::MoveX(t, 10.f, 1.f).SetDelay(0.5f).SetEase(tw::Ease::Linear).OnStart([&] { ++started; });
    Step(FramesIn(0.25));
    EXPECT_FALSE(tween.IsStarted());
    t->setPosition({4, 0, 0});  // moved during the delay: the tween starts from here
    Step(FramesIn(0.25));
    EXPECT_EQ(started, 1);
    // Half of the way from 4 to 10 is 7. Had the start been read when the tween was made, x would
    // be 5.
    Step(FramesIn(0.5));
    EXPECT_NEAR(t->position().x, 7.f, 1e-3f);
    Step(FramesIn(0.5));
    EXPECT_EQ(t->position().x, 10.f);
}

TEST_F(TweenTest, RestartLoopsAndYoyoLoops) {
    // With plays of 1 s, endTime equals the number of loops, and steps counts one step callback
    // per play. An even number of yoyo plays ends at the start value 0, an odd number at 8.
    struct Case {
        std::string name;
        int loops;
        tw::LoopType type;
        double endTime;
        float endValue;
        int steps;
    };
    const Case cases[] = {
        {"restart x3", 3, tw::LoopType::Restart, 3.0, 8.f, 3},
        {"yoyo x2 comes back", 2, tw::LoopType::Yoyo, 2.0, 0.f, 2},
        {"yoyo x1 plays forward once", 1, tw::LoopType::Yoyo, 1.0, 8.f, 1},
        {"yoyo x3 ends forward", 3, tw::LoopType::Yoyo, 3.0, 8.f, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float v = 0;
        int stepsDone = 0;
        bool complete = false;
        tw::To<float>([&] { return v; }, [&](const float& x) { v = x; }, 8.f, 1.f)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++stepsDone; })
            .OnComplete([&] { complete = true; });
        // For three loops this is 179 frames, and the single step after it is the 180th, so
        // completion is pinned to one exact frame.
        Step(FramesIn(c.endTime) - 1);
        EXPECT_FALSE(complete);
        Step();
        EXPECT_TRUE(complete);
        EXPECT_EQ(v, c.endValue);
        EXPECT_EQ(stepsDone, c.steps);
    }
}

TEST_F(TweenTest, YoyoIsHalfwayBackHalfwayThroughItsSecondPlay) {
    float v = 0;
    tw::Tween t = tw::To<float>([&] { return v; }, [&](const float& x) { v = x; }, 8.f, 1.f)
                      .SetEase(tw::Ease::Linear)
                      .SetLoops(-1, tw::LoopType::Yoyo);
    // 1.5 s is half of the second play, which runs from 8 back to 0, hence 4.
    Step(FramesIn(1.5));
    EXPECT_NEAR(v, 4.f, 1e-3f);
    Step(FramesIn(0.5));
    EXPECT_NEAR(v, 0.f, 1e-3f);
    // 30 s are 30 more plays; with a loop count of -1 there is no last one.
    Step(FramesIn(30.0));
    EXPECT_TRUE(t.IsPlaying());  // endless
}

TEST_F(TweenTest, TweenOfADestroyedTargetIsDroppedWithoutTouchingIt) {
    Transform* t = MakeTransform();
    engine::Ref<Transform> ref(t);
    int writes = 0, completes = 0, kills = 0;
    // The lambdas tell the tween nothing about an object, so the last argument names the target
    // whose death ends it. Without it the setter would go on being called.
    tw::Tween tween = tw::To<float>([] { return 0.f; },
                                    [&](const float&) {
                                        // A failed assertion returns from this lambda only, so the
                                        // test goes on and the write is not counted.
                                        ASSERT_TRUE(ref.get()) << "the setter ran after its target died";
                                        ++writes;
                                    },
                                    1.f, 1.f, t)
                          .OnComplete([&] { ++completes; })
                          .OnKill([&] { ++kills; });
    tw::Tween move = tw::Move(t, {5, 5, 5}, 1.f);
    Step(10);
    EXPECT_EQ(writes, 10);
    engine::Object::Destroy(t->gameObject());
    Step();  // destroyed at the end of this frame
    // Taken after the frame in which the object dies, since the setter may still run during that
    // frame.
    int before = writes;
    Step(FramesIn(1.0));
    EXPECT_EQ(writes, before);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(move.IsActive());
    // A tween dropped with its target reports neither completion nor a kill, so cleanup that must
    // happen on that path cannot rely on these callbacks.
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 0);
    EXPECT_EQ(tw::ActiveCount(), 0);
}

TEST_F(TweenTest, ScaledTweensHoldAtTimeScaleZeroWhileUnscaledGoOn) {
    float scaled = 0, unscaled = 0;
    bool delayedScaled = false, delayedUnscaled = false;
    tw::To<float>([&] { return scaled; }, [&](const float& x) { scaled = x; }, 1.f, 1.f);
    // SetUpdate(true) moves the tween to unscaled time, as the last argument of the second
    // DelayedCall does.
    tw::To<float>([&] { return unscaled; }, [&](const float& x) { unscaled = x; }, 1.f, 1.f).SetUpdate(true);
    tw::DelayedCall(0.5f, [&] { delayedScaled = true; });
    tw::DelayedCall(
        0.5f, [&] { delayedUnscaled = true; }, true);
    // 6 frames give 0.1 s of progress, so the held value is one from the middle of the tween.
    Step(6);
    float held = scaled;
    engine::Time::setTimeScale(0.f);
    Step(FramesIn(1.0));
    EXPECT_EQ(scaled, held);
    EXPECT_FALSE(delayedScaled);
    EXPECT_EQ(unscaled, 1.f);
    EXPECT_TRUE(delayedUnscaled);
    engine::Time::setTimeScale(1.f);
    // The scaled tween resumes with 0.1 s behind it, so one more second is enough to finish it and
    // the delayed call.
    Step(FramesIn(1.0));
    EXPECT_EQ(scaled, 1.f);
    EXPECT_TRUE(delayedScaled);
}

TEST_F(TweenTest, KeptPausedTweenReplays) {
    int shown = 0;
    int completes = 0;
    tw::Tween counter = tw::To<int>([&] { return shown; }, [&](const int& x) { shown = x; }, 100, 0.3f)
                            .SetAutoKill(false)
                            .OnComplete([&] { ++completes; });
    // Paused before its first frame, so a whole second passes without the tween starting or
    // writing.
    counter.Pause();
    Step(FramesIn(1.0));
    EXPECT_FALSE(counter.IsStarted());
    EXPECT_EQ(shown, 0);

    counter.Play();
    Step(FramesIn(0.3));
    EXPECT_EQ(shown, 100);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(counter.IsActive());  // kept
    EXPECT_FALSE(counter.IsPlaying());

    // Replayed from the number on show to a new one, as a coin counter does.
    counter.ChangeValues(100, 250).Restart();
    // One frame of 18 shows that the new run sets out from 100, not from 0, and does not jump to
    // its end.
    Step();
    EXPECT_GT(shown, 100);
    EXPECT_LT(shown, 250);
    Step(FramesIn(0.3));
    EXPECT_EQ(shown, 250);
    EXPECT_EQ(completes, 2);
    counter.Play();  // a finished kept tween plays again from its start
    // This run begins again at 100 and ends at 250; the third completion proves that it played in
    // full.
    Step(FramesIn(0.3));
    EXPECT_EQ(completes, 3);
    counter.Kill();
    EXPECT_FALSE(counter.IsActive());
}

TEST_F(TweenTest, KillCompleteRewindAndGoto) {
    Transform* t = MakeTransform();
    std::vector<std::string> calls;
    tw::Tween a = tw::MoveX(t, 10.f, 1.f)
                      .SetEase(tw::Ease::Linear)
                      .OnComplete([&] { calls.push_back("complete"); })
                      .OnKill([&] { calls.push_back("kill"); });
    Step(FramesIn(0.5));
    // With true the tween first jumps to its end value and reports completion, then the kill, and
    // no frame is needed for it.
    a.Kill(true);
    EXPECT_EQ(t->position().x, 10.f);
    EXPECT_EQ(calls, (std::vector<std::string>{"complete", "kill"}));

    calls.clear();
    t->setPosition({0, 0, 0});
    tw::Tween b = tw::MoveX(t, 10.f, 1.f).SetEase(tw::Ease::Linear).OnKill([&] { calls.push_back("kill"); });
    Step(FramesIn(0.5));
    b.Kill();  // where it is, no completion
    EXPECT_NEAR(t->position().x, 5.f, 1e-3f);
    EXPECT_EQ(calls, (std::vector<std::string>{"kill"}));

    // Starts from x = 5, where the killed tween left the object, so half of the way to 20 is 12.5.
    tw::Tween c = tw::MoveX(t, 20.f, 2.f).SetEase(tw::Ease::Linear).SetAutoKill(false);
    Step(FramesIn(1.0));
    EXPECT_NEAR(t->position().x, 12.5f, 1e-3f);
    // Goes back to the start value and stays paused, so the frames stepped next change nothing.
    c.Rewind();
    EXPECT_NEAR(t->position().x, 5.f, 1e-3f);
    EXPECT_FALSE(c.IsPlaying());
    Step(10);
    EXPECT_NEAR(t->position().x, 5.f, 1e-3f);
    // Writes at once: 1.5 of 2 s is three quarters, and 5 + 0.75 * 15 = 16.25.
    c.Goto(1.5f);
    EXPECT_NEAR(t->position().x, 16.25f, 1e-3f);
    c.Complete();
    EXPECT_EQ(t->position().x, 20.f);
    // Completing by hand respects SetAutoKill(false) as well: the tween is still there to be
    // replayed.
    EXPECT_TRUE(c.IsActive());
}

TEST_F(TweenTest, KillingATargetsTweensLeavesOthers) {
    Transform* a = MakeTransform("A");
    Transform* b = MakeTransform("B");
    bool aCompleted = false;
    tw::Move(a, {1, 0, 0}, 1.f).OnComplete([&] { aCompleted = true; });
    tw::Scale(a, 2.f, 1.f);
    tw::Tween other = tw::Move(b, {1, 0, 0}, 1.f);
    EXPECT_EQ(tw::ActiveCount(a), 2);
    // Returns how many tweens it ended. No frame was stepped, so the end scale and the callback
    // come from the kill itself, even for tweens that had not begun to move.
    EXPECT_EQ(tw::Kill(a, true), 2);
    EXPECT_TRUE(aCompleted);
    EXPECT_EQ(a->localScale(), Vec3(2));
    EXPECT_EQ(tw::ActiveCount(a), 0);
    EXPECT_TRUE(other.IsActive());
}

TEST_F(TweenTest, RotationsShortestWayWholeTurnsAndAboutAnAxis) {
    Transform* fast = MakeTransform("Fast");
    Transform* turns = MakeTransform("Turns");
    Transform* axis = MakeTransform("Axis");
    tw::Rotate(fast, {0, 270, 0}, 1.f).SetEase(tw::Ease::Linear);  // the short way is -90
    // Two whole turns have the same end as no turn; this mode keeps them instead of taking the
    // short way.
    tw::Rotate(turns, {0, 720, 0}, 1.f, tw::RotateMode::FastBeyond360).SetEase(tw::Ease::Linear);
    // 450 degrees are one turn and 90 more, so the final rotation is compared with 90.
    tw::Turn(axis, {1, 0, 0}, 450.f, 1.f).SetEase(tw::Ease::Linear);
    int turnsFacingBack = 0;
    for (int i = 0; i < 60; ++i) {
        Step();
        // The object turns 12 degrees a frame and faces back at 180 and 540 degrees, on frames 15
        // and 45. The limit of 0.999 allows about 2.5 degrees, so the neighbouring frames are not
        // counted.
        if (glm::dot(turns->forward(), Vec3(0, 0, -1)) > 0.999f) ++turnsFacingBack;
    }
    EXPECT_EQ(turnsFacingBack, 2);  // faced backwards once per whole turn
    EXPECT_NEAR(engine::math::Angle(fast->rotation(), engine::math::Euler(0, 270, 0)), 0.f, 1e-2f);
    EXPECT_NEAR(engine::math::Angle(turns->rotation(), Quat(1, 0, 0, 0)), 0.f, 1e-2f);
    EXPECT_NEAR(engine::math::Angle(axis->rotation(), engine::math::AngleAxis(90, {1, 0, 0})), 0.f, 1e-2f);

    fast->setRotation(Quat(1, 0, 0, 0));
    tw::Rotate(fast, {0, 270, 0}, 1.f).SetEase(tw::Ease::Linear);
    // Halfway along the short way is -45 degrees; the long way would stand at 135.
    Step(FramesIn(0.5));
    ExpectVec(fast->forward(), engine::math::Euler(0, -45, 0) * Vec3(0, 0, 1), 1e-3f);
}

TEST_F(TweenTest, SpeedBasedDurationComesFromTheDistance) {
    Transform* t = MakeTransform();
    bool arrived = false;
    // SetSpeedBased turns the 5 into units per second, so a distance of 10 takes 2 s.
    tw::Tween m = tw::Move(t, {10, 0, 0}, 5.f).SetSpeedBased().SetEase(tw::Ease::Linear).OnComplete([&] {
        arrived = true;
    });
    // The distance depends on the start position, so the duration is asked for after the first
    // frame.
    Step();
    EXPECT_FLOAT_EQ(m.Duration(), 2.f);
    // With the frame already stepped this makes 119 of 120, so the next one must be the arrival.
    Step(FramesIn(2.0) - 2);
    EXPECT_FALSE(arrived);
    Step();
    EXPECT_TRUE(arrived);
    EXPECT_EQ(t->position(), Vec3(10, 0, 0));
}

TEST_F(TweenTest, StaleHandlesAreHarmless) {
    float v = 0;
    tw::Tween first = tw::To<float>([&] { return v; }, [&](const float& x) { v = x; }, 1.f, 0.1f);
    Step(FramesIn(0.2));
    EXPECT_FALSE(first.IsActive());
    // The slot is reused by a new tween; the old handle must not reach it.
    tw::Tween second = tw::To<float>([&] { return v; }, [&](const float& x) { v = x; }, 5.f, 1.f);
    // Makes sure that the slot really was reused; otherwise the calls below would prove nothing.
    EXPECT_EQ(first.slot(), second.slot());
    // The old handle must be told apart from the new tween by more than its slot, so both calls do
    // nothing to the second tween.
    first.Kill();
    first.Pause();
    EXPECT_TRUE(second.IsPlaying());
    // A handle made without a tween accepts the same calls, and chaining on it still works.
    tw::Tween none;
    none.SetDelay(1).Kill(true);
    EXPECT_FALSE(none.IsActive());
}
