// Routines started on components: every kind of wait, stopping, errors, and the owner's end.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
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

using engine::Coroutine;
using engine::GameObject;
using engine::Routine;
using engine::Time;
using Lines = std::vector<std::string>;

// Notes its Update and LateUpdate in a shared list, so routine resumptions can be placed in the frame.
struct Host : engine::Component {
    // Points to the fixture's list and doesn't own it. It may stay null as long as noteFrames is
    // false, as with hosts added without MakeHost.
    Lines* lines = nullptr;
    bool noteFrames = false;
    void Update() override {
        if (noteFrames) lines->push_back("Update");
    }
    void LateUpdate() override {
        if (noteFrames) lines->push_back("LateUpdate");
    }
};

// Sets a flag when a routine's frame is destroyed, stopped or finished.
struct Alive {
    // The flag must outlive the routine's frame, because the destructor writes to it.
    bool* flag;
    explicit Alive(bool* f) : flag(f) { *flag = true; }
    ~Alive() { *flag = false; }
};

class Routines : public testing_support::SceneDataTest {
  protected:
    // Creates an object of its own for the host and connects it to the shared list; noteFrames
    // stays off until a test asks for it.
    Host* MakeHost(const char* name = "Host") {
        auto* h = GameObject::Create(name)->AddComponent<Host>();
        h->lines = &lines;
        return h;
    }
    Lines lines;
};

// The frame copies s but keeps done as a reference, so the caller's bool must live until the
// routine ends.
Routine AfterScaled(float s, bool& done) {
    co_await engine::WaitForSeconds{s};
    done = true;
}
Routine AfterReal(float s, bool& done) {
    co_await engine::WaitForSecondsRealtime{s};
    done = true;
}

TEST_F(Routines, ScaledWaitsHoldAtTimeScaleZeroAndRealTimeWaitsGoOn) {
    Host* h = MakeHost();
    bool scaled = false, real = false;
    h->StartCoroutine(AfterScaled(0.5f, scaled));
    h->StartCoroutine(AfterReal(0.5f, real));
    Time::setTimeScale(0.f);
    // 60 frames make one second, twice the real-time wait, while at scale 0 the scaled wait gets
    // no nearer its end.
    Step(60);
    EXPECT_TRUE(real);
    EXPECT_FALSE(scaled);
    Time::setTimeScale(1.f);
    // 29 frames at 1/60 s come to about 0.483 s, just short of the 0.5 s; the next frame completes
    // it. Any progress made during the frozen second would end the wait too early.
    Step(29);
    EXPECT_FALSE(scaled);
    Step();
    EXPECT_TRUE(scaled) << "30 frames of 1/60 s make half a second";
}

TEST_F(Routines, ARoutineRunsAtOnceUpToItsFirstWait) {
    Host* h = MakeHost();
    int step = 0;
    // The lambda takes what it needs as a parameter and captures nothing. A coroutine's frame
    // doesn't hold its lambda's captures, so they would be lost if the lambda went first.
    auto body = [](int& s) -> Routine {
        s = 1;
        co_await engine::NextFrame;
        s = 2;
    };
    Coroutine c = h->StartCoroutine(body(step));
    // No Step has run yet: StartCoroutine itself carried the body to its first co_await.
    EXPECT_EQ(step, 1);
    EXPECT_TRUE(engine::RoutineScheduler::Instance().IsRunning(c));
    Step();
    EXPECT_EQ(step, 2);
    EXPECT_FALSE(engine::RoutineScheduler::Instance().IsRunning(c));
}

TEST_F(Routines, WaitsResumeAtTheirPlaceInTheFrame) {
    Host* h = MakeHost();
    h->noteFrames = true;
    auto body = [](Lines& l) -> Routine {
        co_await engine::NextFrame;
        l.push_back("next frame");
        co_await engine::EndOfFrame;
        l.push_back("end of frame");
        co_await engine::NextFrame;
        l.push_back("next frame again");
    };
    Step();  // the host starts
    lines.clear();
    h->StartCoroutine(body(lines));
    Step();
    // Fixes the order within a frame: Update, next-frame waits, LateUpdate, end-of-frame waits.
    EXPECT_EQ(lines, (Lines{"Update", "next frame", "LateUpdate", "end of frame"}));
    lines.clear();
    Step();
    // A next-frame wait begun at the end of a frame resumes in the following one, after its
    // Update. The routine is then finished, so nothing comes after LateUpdate.
    EXPECT_EQ(lines, (Lines{"Update", "next frame again", "LateUpdate"}));
}

TEST_F(Routines, WaitUntilAndWaitWhileWatchTheirCondition) {
    Host* h = MakeHost();
    bool open = false, untilDone = false, whileDone = false;
    // The condition refers to the test's own bool through the parameter, so changing it outside is
    // seen at the next check.
    auto until = [](bool& o, bool& d) -> Routine {
        co_await engine::WaitUntil{[&o] { return o; }};
        d = true;
    };
    // Waits on the opposite condition, so the same change of the bool must release both routines
    // in one frame.
    auto whileClosed = [](bool& o, bool& d) -> Routine {
        co_await engine::WaitWhile{[&o] { return !o; }};
        d = true;
    };
    h->StartCoroutine(until(open, untilDone));
    h->StartCoroutine(whileClosed(open, whileDone));
    Step(5);
    EXPECT_FALSE(untilDone || whileDone);
    open = true;
    Step();
    EXPECT_TRUE(untilDone && whileDone);
}

TEST_F(Routines, WaitingOnAnotherRoutineResumesAfterItEnds) {
    Host* h = MakeHost();
    Lines order;
    auto child = [](Lines& o) -> Routine {
        o.push_back("child starts");
        co_await engine::WaitForSeconds{0.1f};
        o.push_back("child ends");
    };
    // Holds a copy of child and waits directly on the routine it returns, without a StartCoroutine
    // call of its own.
    auto parent = [child](Lines& o) -> Routine {
        o.push_back("parent starts");
        co_await child(o);
        o.push_back("parent goes on");
    };
    h->StartCoroutine(parent(order));
    EXPECT_EQ(order, (Lines{"parent starts", "child starts"})) << "the child runs at once too";
    // The child's 0.1 s are 6 frames, so 10 leave room for the parent to go on.
    Step(10);
    EXPECT_EQ(order, (Lines{"parent starts", "child starts", "child ends", "parent goes on"}));

    // Waiting on a routine that was started earlier, and on one that already ended.
    bool waited = false;
    Coroutine slow = h->StartCoroutine(AfterScaled(0.2f, waited));
    auto watcher = [](Coroutine c, bool& w, bool& seen) -> Routine {
        co_await c;
        // Copies the flag at the moment of resuming: false here would mean the watcher went on
        // before the slow routine had set it.
        seen = w;
    };
    bool seen = false;
    h->StartCoroutine(watcher(slow, waited, seen));
    // 0.2 s are 12 frames, with one more for the watcher to resume in.
    Step(13);
    EXPECT_TRUE(seen) << "the watcher resumed only after the routine it waited on";
    bool again = false;
    h->StartCoroutine(watcher(slow, waited, again));
    // Checked without a Step, so the watcher must have run to its end inside StartCoroutine.
    EXPECT_TRUE(again) << "an ended routine is no wait at all";
}

TEST_F(Routines, WaitingOnAnAsynchronousOperation) {
    struct Download : engine::AsyncWaitable {
        bool done = false;
        bool isDone() const override { return done; }
    };
    Host* h = MakeHost();
    auto d = std::make_shared<Download>();
    bool resumed = false;
    // The shared pointer is taken by value, so the routine's frame keeps the operation alive while
    // it waits.
    auto body = [](std::shared_ptr<Download> op, bool& r) -> Routine {
        co_await op;
        r = true;
    };
    h->StartCoroutine(body(d, resumed));
    Step(3);
    EXPECT_FALSE(resumed);
    d->done = true;
    Step();
    EXPECT_TRUE(resumed);

    // A scene load is one too; the routine resumes with the scene in place.
    engine::Object::DontDestroyOnLoad(h->gameObject());
    bool loaded = false;
    auto load = [](bool& l) -> Routine {
        auto op = engine::SceneManager::LoadSceneAsync(1);
        co_await op;
        // Reads the operation again after the wait, so op stays a local of the routine. True needs
        // both a finished load and an object from the new scene.
        l = op->isDone() && GameObject::Find("Thing") != nullptr;
    };
    h->StartCoroutine(load(loaded));
    Step(6);
    EXPECT_TRUE(loaded);
}

TEST_F(Routines, StopCoroutineAndStopAllCoroutinesEndRoutinesAndFreeThem) {
    Host* h = MakeHost();
    int a = 0, b = 0;
    bool aAlive = false, bAlive = false;
    auto counter = [](int& n, bool& alive) -> Routine {
        // Lives in the routine's frame, which an endless loop never leaves by itself, so the flag
        // can fall only when the frame is destroyed.
        Alive guard(&alive);
        for (;;) {
            ++n;
            co_await engine::NextFrame;
        }
    };
    Coroutine ca = h->StartCoroutine(counter(a, aAlive));
    h->StartCoroutine(counter(b, bAlive));
    Step(2);
    // One count at the start and one for each of the 2 frames.
    EXPECT_EQ(a, 3);
    h->StopCoroutine(ca);
    // Checked before the next Step, so the frame has to be freed within StopCoroutine.
    EXPECT_FALSE(aAlive) << "a stopped routine's frame is freed";
    Step(2);
    EXPECT_EQ(a, 3);
    // The other routine on the same host isn't touched: 3 and 2 more frames make 5.
    EXPECT_EQ(b, 5);
    h->StopAllCoroutines();
    EXPECT_FALSE(bAlive);
    Step(2);
    EXPECT_EQ(b, 5);
    EXPECT_EQ(engine::RoutineScheduler::Instance().CountOwnedBy(h), 0);
}

TEST_F(Routines, ARoutineCanStopItself) {
    Host* h = MakeHost();
    int n = 0;
    auto selfStopping = [](Host* host, int& count) -> Routine {
        for (;;) {
            // Called from inside the routine it stops. A running coroutine can't be destroyed, so
            // the body continues to the co_await below and must not be resumed from there. The
            // count reaches 3 in the second frame and stays there for the other four.
            if (++count == 3) host->StopAllCoroutines();
            co_await engine::NextFrame;
        }
    };
    h->StartCoroutine(selfStopping(h, n));
    Step(6);
    EXPECT_EQ(n, 3);
}

TEST_F(Routines, AThrowingRoutineEndsAndIsLoggedWhileTheFrameGoesOn) {
    Host* h = MakeHost("Shooter");
    h->noteFrames = true;
    int other = 0;
    auto thrower = []() -> Routine {
        co_await engine::NextFrame;
        throw std::runtime_error("out of ammo");
    };
    auto steady = [](int& n) -> Routine {
        for (;;) {
            co_await engine::NextFrame;
            ++n;
        }
    };
    LogCapture log;
    // Started before the steady routine, so it is resumed first and its exception could keep the
    // other from its turn.
    Coroutine c = h->StartCoroutine(thrower());
    h->StartCoroutine(steady(other));
    Step(3);
    EXPECT_FALSE(engine::RoutineScheduler::Instance().IsRunning(c));
    EXPECT_EQ(other, 3) << "the routine after the failing one still ran";
    // The exception mustn't cut the frame short either: LateUpdate comes after the routines and
    // still runs in all 3 frames.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "LateUpdate"), 3);
    // The message has to name the component, its object and the exception's text, so that the
    // failing routine can be found from the log.
    EXPECT_THAT(log.lines(), Contains(LoggedAtLeast(LogLevel::Warning,
                                                    AllOf(HasSubstr("Host on 'Shooter'"),
                                                          HasSubstr("routine"), HasSubstr("out of ammo")))));
    EXPECT_EQ(engine::Errors::Count(), 1);
}

TEST_F(Routines, ARoutineWhoseConditionThrowsEndsWithOneReport) {
    Host* h = MakeHost("Watcher");
    auto body = [](bool& after) -> Routine {
        // The exception comes from the check of the condition, not from the routine's body. If the
        // wait were kept, the condition would throw and be reported again on later frames.
        co_await engine::WaitUntil{[]() -> bool { throw std::runtime_error("lost track"); }};
        after = true;
    };
    bool after = false;
    LogCapture log;
    Coroutine c = h->StartCoroutine(body(after));
    Step(5);
    EXPECT_FALSE(after);
    EXPECT_FALSE(engine::RoutineScheduler::Instance().IsRunning(c));
    EXPECT_EQ(engine::Errors::Count(), 1) << "not one report per frame";
    EXPECT_THAT(log.lines(), Contains(LoggedAtLeast(LogLevel::Warning, AllOf(HasSubstr("Host on 'Watcher'"),
                                                                             HasSubstr("lost track")))));
}

TEST_F(Routines, RoutinesEndWhenTheirOwnerIsDestroyedOrDeactivated) {
    struct Case {
        const char* name;
        void (*end)(Host* h);
        int lastFrames;  // frames the routine still runs: a deferred destroy waits for the frame's end
    };
    // After 2 frames the count is 2. A deferred Destroy lets the routine run once more in the
    // coming frame, giving 3; immediate destruction and deactivation leave it at 2.
    const Case cases[] = {
        {"destroyed", [](Host* h) { engine::Object::Destroy(h->gameObject()); }, 1},
        {"destroyed at once", [](Host* h) { engine::Object::DestroyImmediate(h->gameObject()); }, 0},
        {"component destroyed", [](Host* h) { engine::Object::Destroy(h); }, 1},
        {"deactivated", [](Host* h) { h->gameObject()->SetActive(false); }, 0},
        {"parent deactivated", [](Host* h) { h->transform()->parent()->gameObject()->SetActive(false); }, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameObject* parent = GameObject::Create("Parent");
        // The parent is there for the last case, where the owner itself stays active and ends up
        // inactive through its parent.
        auto* h = GameObject::Create("Owner", parent->transform())->AddComponent<Host>();
        int n = 0;
        bool alive = false;
        auto loop = [](int& count, bool& a) -> Routine {
            Alive guard(&a);
            for (;;) {
                co_await engine::NextFrame;
                ++count;
            }
        };
        h->StartCoroutine(loop(n, alive));
        Step(2);
        ASSERT_EQ(n, 2);
        // May destroy the host, so h isn't used after this line.
        k.end(h);
        Step(3);
        EXPECT_EQ(n, 2 + k.lastFrames);
        // The count alone could stand still while a frame lingers; the flag shows that it was
        // freed. It also has to be gone before n and alive, which it refers to, leave scope.
        EXPECT_FALSE(alive);
        engine::Object::DestroyImmediate(parent);
    }
    // Counts across owners, so a routine left behind by one of the cases would show here.
    EXPECT_EQ(engine::RoutineScheduler::Instance().Count(), 0);
}

TEST_F(Routines, AnInactiveOwnerCannotStartARoutine) {
    Host* h = MakeHost();
    h->gameObject()->SetActive(false);
    bool done = false;
    LogCapture log;
    // A wait of zero would end within the 2 frames below, so done staying false shows that the
    // routine was dropped, not kept until its owner became active.
    Coroutine c = h->StartCoroutine(AfterScaled(0.f, done));
    EXPECT_FALSE(c);
    EXPECT_THAT(log.lines(), Contains(LoggedAtLeast(LogLevel::Warning, HasSubstr("routine not started"))));
    h->gameObject()->SetActive(true);
    Step(2);
    EXPECT_FALSE(done);
}

TEST_F(Routines, RoutinesResumeInTheOrderTheyWereStarted) {
    Host* h = MakeHost();
    Lines order;
    // The name is taken by value, so the frame has its own copy while it waits.
    auto named = [](Lines& o, std::string name) -> Routine {
        co_await engine::WaitForSeconds{0.05f};
        o.push_back(name);
    };
    for (const char* n : {"one", "two", "three"})
        h->StartCoroutine(named(order, n));
    // 0.05 s are 3 frames, so the three waits come due in the same frame and the start order has
    // to decide.
    Step(4);
    EXPECT_EQ(order, (Lines{"one", "two", "three"}));
}

}  // namespace
