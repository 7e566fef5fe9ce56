/*
 * Plays sequences of tweens, pauses and callbacks on the stepped clock and checks where the
 * targets stand at chosen moments. Append puts an item at the end of the timeline, Join beside the
 * last appended one, and Insert at a given time. FramesIn turns seconds into frames, so each check
 * falls at a known point of that timeline. Looping, replaying, killing and the death of a target
 * are covered as well.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TweenFixture.h"

namespace tw = engine::tween;
using engine::GameObject;
using engine::Transform;
using engine::Vec3;

namespace {
class SequenceTest : public TweenFixture {};
}  // namespace

TEST_F(SequenceTest, CallbacksComeInTimeOrder) {
    Transform* t = GameObject::Create("Box")->transform();
    std::vector<std::string> log;
    // The text is copied into each callback but the log is held by reference, so the log has to
    // outlive the sequence.
    auto note = [&](std::string s) { return [&log, s] { log.push_back(s); }; };
    tw::Sequence s = tw::Sequence::Create();
    // The move fills 0 to 1 s, the pause 1 to 1.5 s, and the inserted scale 0.25 to 0.5 s.
    // Inserted items leave the place of later appends alone.
    s.Append(tw::MoveX(t, 5.f, 1.f).OnStart(note("move start")).OnComplete(note("move done")))
        .AppendCallback(note("after move"))
        .AppendInterval(0.5f)
        .AppendCallback(note("after pause"))
        .Insert(0.25f, tw::Scale(t, 2.f, 0.25f).OnComplete(note("scale done")))
        .InsertCallback(0.1f, note("at 0.1"));
    s.OnStart(note("sequence start")).OnComplete(note("sequence done"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);

    Step(FramesIn(0.75));
    EXPECT_EQ(log, (std::vector<std::string>{"sequence start", "move start", "at 0.1", "scale done"}));
    // Several callbacks share a moment here: at 1 s the move completes before the callback
    // appended after it, and at 1.5 s the last callback comes before the sequence's own
    // completion.
    Step(FramesIn(0.75));
    EXPECT_EQ(log, (std::vector<std::string>{"sequence start", "move start", "at 0.1", "scale done",
                                             "move done", "after move", "after pause", "sequence done"}));
    EXPECT_EQ(t->position().x, 5.f);
    EXPECT_EQ(t->localScale(), Vec3(2));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, AppendedTweenStartsWhereThePreviousEnded) {
    Transform* t = GameObject::Create("Box")->transform();
    tw::Sequence s = tw::Sequence::Create();
    // The second move must read its start when its turn comes. Read while building, it would be 0,
    // and the move from 0 to 0 would show nothing. The joined scale starts with that second move,
    // at 1 s.
    s.Append(tw::MoveX(t, 4.f, 1.f).SetEase(tw::Ease::Linear))
        .Append(tw::MoveX(t, 0.f, 1.f).SetEase(tw::Ease::Linear))
        .Join(tw::Scale(t, 3.f, 1.f).SetEase(tw::Ease::Linear));
    Step(FramesIn(0.5));
    EXPECT_NEAR(t->position().x, 2.f, 1e-3f);
    EXPECT_EQ(t->localScale(), Vec3(1));  // the joined tween has not started
    // At 1.5 s both later tweens are halfway: x from 4 to 0 is at 2, and the scale from 1 to 3 is
    // at 2.
    Step(FramesIn(1.0));
    EXPECT_NEAR(t->position().x, 2.f, 1e-3f);  // halfway back from 4
    EXPECT_NEAR(t->localScale().x, 2.f, 1e-3f);
    Step(FramesIn(0.5));
    EXPECT_EQ(t->position().x, 0.f);
    EXPECT_EQ(t->localScale(), Vec3(3));
}

// A pulse: up to 1.4 in 0.1 s, back to 1 in 0.05 s; as a yoyo sequence it returns to its start.
TEST_F(SequenceTest, LoopedSequencesRestartAndYoyo) {
    Transform* t = GameObject::Create("Icon")->transform();
    int plays = 0;
    tw::Sequence pulse = tw::Sequence::Create();
    pulse.Append(tw::Scale(t, 1.4f, 0.1f)).Append(tw::Scale(t, 1.f, 0.05f)).AppendCallback([&] { ++plays; });
    pulse.SetLoops(3, tw::LoopType::Restart);
    // One play lasts 0.15 s, so three end at 0.45 s, and the callback at the end of the timeline
    // runs once in each.
    Step(FramesIn(0.45));
    EXPECT_EQ(plays, 3);
    EXPECT_EQ(t->localScale(), Vec3(1));
    EXPECT_FALSE(pulse.IsActive());

    Transform* u = GameObject::Create("Bar")->transform();
    tw::Sequence bar = tw::Sequence::Create();
    bar.Append(tw::MoveX(u, 3.f, 0.5f).SetEase(tw::Ease::Linear)).Append(tw::MoveY(u, 2.f, 0.5f));
    // The second play runs the timeline backwards, so y returns first and x after it.
    bar.SetLoops(2, tw::LoopType::Yoyo);
    Step(FramesIn(1.0));
    EXPECT_EQ(u->position(), Vec3(3, 2, 0));
    // 1.75 s is 0.75 s into the way back, which is 0.25 s on the timeline: y is already at 0 and x
    // is half of 3.
    Step(FramesIn(0.75));
    EXPECT_NEAR(u->position().x, 1.5f, 1e-3f);
    EXPECT_EQ(u->position().y, 0.f);
    Step(FramesIn(0.25));
    EXPECT_EQ(u->position(), Vec3(0, 0, 0));
    EXPECT_FALSE(bar.IsActive());
}

TEST_F(SequenceTest, KeptPausedSequenceReplays) {
    Transform* t = GameObject::Create("Panel")->transform();
    int done = 0;
    tw::Sequence s = tw::Sequence::Create();
    s.Append(tw::MoveY(t, -50.f, 1.f)).AppendInterval(1.f).Append(tw::MoveY(t, 135.f, 1.f));
    // Without this the sequence would be gone after its first completion and could not be
    // restarted.
    s.SetAutoKill(false).OnComplete([&] { ++done; });
    s.Pause();
    Step(FramesIn(1.0));
    EXPECT_EQ(t->position().y, 0.f);
    for (int round = 1; round <= 2; ++round) {
        s.Restart();
        // 1.5 s falls in the pause between the moves, which lasts from 1 to 2 s, so y rests at
        // exactly -50.
        Step(FramesIn(1.5));
        EXPECT_EQ(t->position().y, -50.f);
        Step(FramesIn(1.5));
        EXPECT_EQ(t->position().y, 135.f);
        EXPECT_EQ(done, round);
        EXPECT_TRUE(s.IsActive());
    }
}

TEST_F(SequenceTest, KilledSequenceKillsItsTweensAndDeadTargetsAreSkipped) {
    Transform* keep = GameObject::Create("Keep")->transform();
    Transform* gone = GameObject::Create("Gone")->transform();
    // The handle is kept so that the child's state can be checked after the sequence has taken it
    // over.
    tw::Tween goneMove = tw::MoveX(gone, 5.f, 1.f);
    tw::Sequence s = tw::Sequence::Create();
    s.Append(goneMove).Join(tw::MoveX(keep, 5.f, 1.f).SetEase(tw::Ease::Linear));
    Step(10);
    // The target dies between two frames with its tween under way; the sequence has to pass over
    // that tween and still bring the joined one to its end.
    engine::Object::DestroyImmediate(gone->gameObject());
    Step(FramesIn(1.0));
    EXPECT_EQ(keep->position().x, 5.f);
    EXPECT_FALSE(goneMove.IsActive());

    tw::Tween child = tw::MoveX(keep, 0.f, 1.f);
    tw::Sequence t = tw::Sequence::Create();
    t.Append(child);
    // The child is partly played when the sequence is killed, so its end comes from the kill and
    // not from completion.
    Step(3);
    t.Kill();
    EXPECT_FALSE(child.IsActive());
    EXPECT_EQ(tw::ActiveCount(), 0);
}
