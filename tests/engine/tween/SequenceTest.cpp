/*
 * Plays sequences of tweens, pauses and callbacks in a stepped scene and checks positions, scales
 * and the order in which callbacks ran. Most of the tests share one timeline from Build, whose
 * callbacks write into a log owned by the test, so a single comparison shows order, repeats and
 * omissions. The later tests build their own sequences to cover destroyed targets and nesting.
 * Time moves on only when a test steps the scene, so each expected value can be worked out from
 * the seconds run so far.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"

using namespace engine;

namespace {
// Reads the local position because the sequences here move their objects with MoveLocal.
float X(SceneObject* o) { return o->GetTransform().GetLocalPosition().x; }
}  // namespace

class SequenceTest : public TweenFixture {
 protected:
  // Move to x=1 (1 s) with a scale joined to it, "a" at 1 s, half a second of rest, "b", then a
  // move to x=3 (0.5 s); "early" inserted at 0.25 s. 2 s long.
  Sequence Build(SceneObject* o, std::vector<std::string>& log) {
    // Join starts together with the move appended before it, so the scale runs from 0 to 0.5 s and
    // adds no length. InsertCallback takes a time on the timeline, which lets "early" fire first
    // although it is added last. The callbacks hold log by reference, so it must live as long as
    // they can run.
    return Tweens::CreateSequence(o)
        .Append(Tweens::MoveLocal(o, {1, 0, 0}, 1.0f).SetEase(Ease::Linear))
        .Join(Tweens::Scale(o, 2.0f, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&log] { log.push_back("a"); })
        .AppendInterval(0.5f)
        .AppendCallback([&log] { log.push_back("b"); })
        .Append(Tweens::MoveLocal(o, {3, 0, 0}, 0.5f).SetEase(Ease::Linear))
        .InsertCallback(0.25f, [&log] { log.push_back("early"); });
  }
};

TEST_F(SequenceTest, TimelineAndCallbacksFireOnceInOrder) {
  SceneObject* o = Object();
  std::vector<std::string> log;
  Sequence s = Build(o, log);
  s.OnComplete([&log] { log.push_back("done"); });
  EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
  // The scale is halfway through its 0.5 s here: 1 + (2 - 1) * 0.25 / 0.5 = 1.5.
  RunSeconds(0.25f);
  EXPECT_EQ(log, std::vector<std::string>{"early"});
  EXPECT_FLOAT_EQ(o->GetTransform().GetLocalScale().x, 1.5f);
  // Lands exactly on 1 s, so this also checks that a callback due at the very end of a frame runs
  // in that frame.
  RunSeconds(0.75f);
  EXPECT_FLOAT_EQ(X(o), 1.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"early", "a"}));
  RunSeconds(0.75f);  // 1.75 s: the second move started from where the first ended
  EXPECT_FLOAT_EQ(X(o), 2.0f);
  // Runs to 2.75 s, well past the end, to show that nothing fires a second time.
  RunSeconds(1.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"early", "a", "b", "done"}));
  EXPECT_FLOAT_EQ(X(o), 3.0f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, OneLongFrameRunsEveryCallbackInTimeOrder) {
  SceneObject* o = Object();
  std::vector<std::string> log;
  // SetUpdate(true) puts the sequence on unscaled time, so one step of 5 s covers the whole 2 s
  // timeline. Callbacks must then be sorted by their time and not by the order they were added.
  Build(o, log).SetUpdate(true).OnComplete([&log] { log.push_back("done"); });
  scene.Step(5.0f);  // unscaled time is not clamped
  EXPECT_EQ(log, (std::vector<std::string>{"early", "a", "b", "done"}));
  EXPECT_FLOAT_EQ(X(o), 3.0f);
  EXPECT_FLOAT_EQ(o->GetTransform().GetLocalScale().x, 2.0f);
}

TEST_F(SequenceTest, RestartLoopsRewindAndRepeatCallbacks) {
  SceneObject* o = Object();
  std::vector<std::string> log;
  int completes = 0;
  Build(o, log).SetLoops(2).OnComplete([&] { ++completes; });
  RunSeconds(2.5f);  // half a second into the second pass
  // The second pass starts again from x = 0, not from the 3 where the first pass ended, so half a
  // second of the first move gives 0.5.
  EXPECT_FLOAT_EQ(X(o), 0.5f);
  EXPECT_FLOAT_EQ(o->GetTransform().GetLocalScale().x, 2.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"early", "a", "b", "early"}));
  // Reaches 4.5 s, past the two passes of 2 s. OnComplete belongs to the whole run, so it counts
  // one and not two.
  RunSeconds(2.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"early", "a", "b", "early", "a", "b"}));
  EXPECT_EQ(completes, 1);
  EXPECT_FLOAT_EQ(X(o), 3.0f);
}

TEST_F(SequenceTest, YoyoPlaysTheTimelineBackwards) {
  SceneObject* o = Object();
  std::vector<std::string> log;
  Build(o, log).SetLoops(2, LoopType::Yoyo);
  RunSeconds(2.25f);  // 0.25 s back from the end
  // 2.25 s lies 0.25 s into the way back, which is 1.75 s on the timeline: halfway between 1 and
  // 3.
  EXPECT_FLOAT_EQ(X(o), 2.0f);
  RunSeconds(1.25f);  // back at 0.5 s on the timeline
  EXPECT_FLOAT_EQ(X(o), 0.5f);
  EXPECT_FLOAT_EQ(o->GetTransform().GetLocalScale().x, 2.0f);
  // Completes the way back at 4 s, where move and scale must both be at their starting values.
  RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(X(o), 0.0f);
  EXPECT_FLOAT_EQ(o->GetTransform().GetLocalScale().x, 1.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"early", "a", "b"})) << "callbacks run on forward passes";
}

TEST_F(SequenceTest, KillWithCompleteRunsTheRestInOrder) {
  SceneObject* o = Object();
  std::vector<std::string> log;
  Sequence s = Build(o, log);
  s.OnComplete([&log] { log.push_back("done"); }).OnKill([&log] { log.push_back("kill"); });
  RunSeconds(0.5f);
  // Only "early" has run by 0.5 s. Completing plays the remaining timeline at once, so "a" and "b"
  // come before "done", and "kill" is last.
  s.Kill(true);
  EXPECT_EQ(log, (std::vector<std::string>{"early", "a", "b", "done", "kill"}));
  EXPECT_FLOAT_EQ(X(o), 3.0f);
  RunSeconds(2.0f);
  EXPECT_EQ(log.size(), 5u);
}

TEST_F(SequenceTest, DestroyedTargetInsideEndsTheSequenceQuietly) {
  SceneObject* owner = Object("Window");
  SceneObject* icon = Object("Icon");
  int calls = 0;
  // Reads the owner, so a call made after the owner is freed would touch dead memory as well as
  // raise the count.
  auto touch = [&calls, owner] { calls += owner->GetName() == "Window" ? 1 : 0; };
  Sequence s = Tweens::CreateSequence(owner)
                   .Append(Tweens::MoveLocal(icon, {1, 0, 0}, 1.0f))
                   .AppendCallback(touch)
                   .Append(Tweens::MoveLocal(owner, {1, 0, 0}, 1.0f));
  s.OnComplete(touch).OnKill(touch);
  RunSeconds(0.5f);
  // The icon is the target of a nested tween, not of the sequence. Losing it still ends the whole
  // sequence, and without OnComplete or OnKill, even though the owner is alive.
  scene.Destroy(icon);
  RunSeconds(0.5f);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(calls, 0);
  // The owner going away frees it at once; the sequence holding it must already be gone or quiet.
  Sequence t = Tweens::CreateSequence(owner).AppendInterval(1.0f).AppendCallback(touch);
  t.OnKill(touch);
  scene.Clear();
  // Runs past the 1 s at which the callback was due.
  RunSeconds(2.0f);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(SequenceTest, NestedTweensAreDrivenOnlyByTheirSequence) {
  SceneObject* o = Object();
  Tween inner = Tweens::MoveLocal(o, {2, 0, 0}, 1.0f).SetEase(Ease::Linear);
  // Places inner from 0.5 s to 1.5 s. With the 0.5 s move back that follows, outer is 2 s long.
  Sequence innerSeq = Tweens::CreateSequence().AppendInterval(0.5f).Append(inner);
  Sequence outer = Tweens::CreateSequence().Append(innerSeq).Append(Tweens::MoveLocal(o, {0, 0, 0}, 0.5f));
  // Nested tweens do not count as active on their own; only outer does.
  EXPECT_EQ(system->ActiveCount(), 1u);
  // Neither call has an effect on a nested tween: it still reaches x = 1 at 1 s, half of its way
  // to 2, and stays active.
  inner.Kill();
  inner.Pause();
  RunSeconds(1.0f);
  EXPECT_FLOAT_EQ(X(o), 1.0f);
  EXPECT_TRUE(inner.IsActive());
  innerSeq.Append(Tweens::DelayedCall(1.0f, [] {}));  // too late: it has started
  // Had the late append been accepted, the timeline would have grown to 3 s.
  EXPECT_FLOAT_EQ(outer.Duration(), 2.0f);
  // The nested handles die together with outer, after its last move has brought x back to 0.
  RunSeconds(1.0f);
  EXPECT_FALSE(outer.IsActive());
  EXPECT_FALSE(inner.IsActive());
  EXPECT_FLOAT_EQ(X(o), 0.0f);
}

TEST_F(SequenceTest, CallbacksOfANestedSequenceRunOncePerLoopOfItsParent) {
  SceneObject* o = Object();
  std::vector<std::string> log;
  Sequence inner = Tweens::CreateSequence()
                       .Append(Tweens::MoveLocal(o, {1, 0, 0}, 0.5f))
                       .AppendCallback([&log] { log.push_back("inner"); });
  // One pass takes 0.75 s, so three take 2.25 s and fit in the 3 s run. Both callbacks fall due at
  // 0.75 s of a pass, and the nested one must come first.
  Tweens::CreateSequence()
      .AppendInterval(0.25f)
      .Append(inner)
      .AppendCallback([&log] { log.push_back("outer"); })
      .SetLoops(3);
  RunSeconds(3.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer", "inner", "outer", "inner", "outer"}));
}
