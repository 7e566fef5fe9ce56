// Delayed and repeating calls of components and of the timer service.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/time/Timers.h"
#include "tests/engine/scene/SceneData.h"
#include "tests/support/LogCapture.h"

using engine::LogLevel;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using testsupport::LogCapture;
using testsupport::LoggedAtLeast;

namespace {

using engine::GameObject;
using engine::Time;
using engine::Timers;

class DelayedCalls : public testing_support::SceneDataTest {};

// The type's name is part of a check: the log of a throwing call is expected to read "Caller on
// 'Turret'".
struct Caller : engine::Component {
    int calls = 0;
    void Ping() { ++calls; }
};

TEST_F(DelayedCalls, InvokeAndInvokeRepeatingFollowScaledOrRealTime) {
    auto* c = GameObject::Create("Caller")->AddComponent<Caller>();
    int once = 0, repeated = 0, real = 0;
    c->Invoke([&] { ++once; }, 0.5f);
    c->InvokeRepeating([&] { ++repeated; }, 0.1f, 0.25f);
    // The last argument puts this call on real time; the two above follow scaled time.
    c->Invoke([&] { ++real; }, 0.5f, true);
    // 29 frames are about 0.483 s, just short of the 0.5 s delay.
    Step(29);
    EXPECT_EQ(once, 0);
    Step();
    EXPECT_EQ(once, 1) << "due after 30 frames of 1/60 s";
    EXPECT_EQ(repeated, 2) << "at 0.1 and 0.35 s";
    Time::setTimeScale(0.f);
    // Real time reaches 1.5 s here while scaled time stays at 0.5 s.
    Step(60);
    EXPECT_EQ(repeated, 2) << "scaled calls hold at time scale 0";
    EXPECT_EQ(real, 1);
    Time::setTimeScale(1.f);
    // Scaled time goes on from 0.5 s to 1.5 s, so the held calls resume where they stopped and the
    // next one would come at 1.6 s.
    Step(60);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 6) << "at 0.6, 0.85, 1.1 and 1.35 s of game time";
    EXPECT_TRUE(c->IsInvoking());
    // Without a handle this ends whatever the component still has waiting, here the repeating
    // call.
    c->CancelInvoke();
    EXPECT_FALSE(c->IsInvoking());
    Step(60);
    EXPECT_EQ(repeated, 6);
}

TEST_F(DelayedCalls, ACancelledHandleNeverRunsAndTheOwnersDeathEndsItsCalls) {
    auto* c = GameObject::Create("Caller")->AddComponent<Caller>();
    int a = 0, b = 0;
    engine::TimerHandle h = c->Invoke([&] { ++a; }, 0.1f);
    c->InvokeRepeating([&] { ++b; }, 0.f, 0.1f);
    c->CancelInvoke(h);
    // Ten frames pass the 0.1 s at which the cancelled call was due, and b shows that its
    // neighbour was left alone.
    Step(10);
    EXPECT_EQ(a, 0);
    int before = b;
    EXPECT_GT(before, 0);
    engine::Object::Destroy(c->gameObject());
    // The next repeat would be due at 0.2 s, two frames on, so a surviving timer would show up in
    // these 20 frames.
    Step(20);
    EXPECT_EQ(b, before);
    // Ended timers are removed from the service, not merely skipped.
    EXPECT_EQ(Timers::Instance().Count(), 0);
}

TEST_F(DelayedCalls, TimersTiedToAnObjectEndWithIt) {
    GameObject* target = GameObject::Create("Target");
    engine::Ref<GameObject> ref(target);
    int calls = 0;
    Timers::Options o;
    o.delay = 0.f;
    o.period = 0.1f;
    // The service has no owner to watch for a timer added directly, so this test ends it. The
    // lambda holds its own copy of the reference, which reads null once the target is gone.
    o.alive = [ref] { return ref.get() != nullptr; };
    Timers::Instance().Add([&] { ++calls; }, o);
    // 7 frames are about 0.117 s, enough for the calls at 0 and 0.1 s.
    Step(7);
    EXPECT_GT(calls, 0);
    int before = calls;
    engine::Object::DestroyImmediate(target);
    Step(12);
    EXPECT_EQ(calls, before);
}

TEST_F(DelayedCalls, ACallThatThrowsIsLoggedAndOthersRun) {
    int after = 0;
    Timers::Instance().After(0.f, [] { throw std::runtime_error("late failure"); });
    // Added after the throwing call and due in the same frame, so it runs only if the exception is
    // caught per call.
    Timers::Instance().After(0.f, [&] { ++after; });
    LogCapture log;
    Step();
    EXPECT_EQ(after, 1);
    EXPECT_THAT(log.lines(), Contains(LoggedAtLeast(LogLevel::Warning, HasSubstr("late failure"))));
}

TEST_F(DelayedCalls, AComponentsThrowingCallIsLoggedWithItsNames) {
    auto* c = GameObject::Create("Turret")->AddComponent<Caller>();
    c->InvokeRepeating([] { throw std::runtime_error("jammed"); }, 0.f, 0.1f);
    LogCapture log;
    // 8 frames are about 0.133 s, so the call runs at 0 and at 0.1 s and throws both times.
    Step(8);
    EXPECT_THAT(log.lines(), Contains(LoggedAtLeast(LogLevel::Warning, AllOf(HasSubstr("Caller on 'Turret'"),
                                                                             HasSubstr("jammed")))));
    EXPECT_EQ(engine::Errors::Count(), 2) << "a repeating call goes on after it threw";
}

TEST_F(DelayedCalls, InvokeByRegisteredMethodName) {
    auto* c = GameObject::Create("Caller")->AddComponent<Caller>();
    LogCapture log;
    // An unknown name is refused at once with false and a warning; no frame has to pass.
    EXPECT_FALSE(c->Invoke("NoSuchMethod", 0.f));
    EXPECT_THAT(log.lines(), Contains(LoggedAtLeast(LogLevel::Warning, HasSubstr("NoSuchMethod"))));
}

}  // namespace
