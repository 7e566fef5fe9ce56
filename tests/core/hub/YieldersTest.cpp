/*
 * Checks that durations equal after rounding to hundredths of a second share one wait object, and
 * that a routine awaiting it is held for scaled time. The cases compare addresses, since sharing
 * means the same object and not just an equal value.
 */
#include <gtest/gtest.h>

#include "core/hub/Yielders.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "tests/core/hub/HubTestTypes.h"
#include "tests/support/WorldTest.h"

namespace {

struct Rounding {
    float seconds;
    float sharesWith;  // another duration that must give the same wait object
    float rounded;
};

class YieldersRounding : public ::testing::TestWithParam<Rounding> {};

TEST_P(YieldersRounding, DurationsThatRoundAlikeShareOneWait) {
    const Rounding& r = GetParam();
    const engine::WaitForSeconds& wait = Yielders::Get(r.seconds);
    EXPECT_EQ(&wait, &Yielders::Get(r.sharesWith));
    EXPECT_EQ(&wait, &Yielders::Get(r.seconds));
    EXPECT_FLOAT_EQ(wait.seconds, r.rounded);
}

// Rounding works on hundredths: 0.499 s is 49.9, which becomes 50 and so 0.5 s, while 0.104 s is
// 10.4 and becomes 10. Negative zero must share the wait of zero.
INSTANTIATE_TEST_SUITE_P(Cases, YieldersRounding,
                         ::testing::Values(Rounding{0.5f, 0.5f, 0.5f},      //
                                           Rounding{0.499f, 0.5f, 0.5f},    // rounds up to 0.5
                                           Rounding{0.1f, 0.104f, 0.1f},    //
                                           Rounding{0.125f, 0.12f, 0.12f},  // exact half goes to even
                                           Rounding{0.135f, 0.14f, 0.14f},  // just above a half in double
                                           Rounding{2.f, 1.996f, 2.f},      //
                                           Rounding{0.f, -0.f, 0.f}));

TEST(Yielders, DistinctDurationsGetDistinctWaits) {
    EXPECT_NE(&Yielders::Get(0.12f), &Yielders::Get(0.13f));
    EXPECT_NE(&Yielders::Get(0.5f), &Yielders::Get(0.51f));
}

class WaitingComponent : public Listener {
  public:
    engine::Routine Wait() {
        co_await Yielders::Get(0.5f);
        done = true;
    }
    bool done = false;
};

class YieldersRoutine : public testsupport::WorldTest {};

TEST_F(YieldersRoutine, ASharedWaitHoldsARoutineForItsScaledDuration) {
    auto* w = engine::GameObject::Create("Waiter")->AddComponent<WaitingComponent>();
    Step();
    w->StartCoroutine(w->Wait());
    Step(20);  // a third of a second
    EXPECT_FALSE(w->done);
    // The first 20 frames gave 0.33 s. These 30 frames add nothing at scale 0, though real time
    // passes 0.5 s; the last 20 bring the scaled total to 0.67 s.
    engine::Time::setTimeScale(0.f);
    Step(30);
    EXPECT_FALSE(w->done);
    engine::Time::setTimeScale(1.f);
    Step(20);
    EXPECT_TRUE(w->done);
}

}  // namespace
