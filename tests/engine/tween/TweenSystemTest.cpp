/*
 * Drives single tweens through a scene frame by frame and checks the values they write, the
 * callbacks they run and the state of their handles. A test creates objects, starts tweens on
 * them, runs a number of seconds and then compares positions with the ease worked out by hand.
 * Many callbacks read their target on purpose, so a call after the target is gone shows up as a
 * wrong count or a memory error. Handles are also used after their tween has ended, since they may
 * outlive the tween, its slot and even the scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "TweenFixture.h"
#include "engine/scene/Component.h"

using namespace engine;

namespace {
// A component with a plain value, so that a tween can be bound to something other than a scene
// object.
class Tint : public Component {
 public:
  glm::vec4 color{1.0f};
};

// Reads the world position, matching Tweens::Move.
float X(SceneObject* o) { return o->GetTransform().GetPosition().x; }
}  // namespace

class TweenTest : public TweenFixture {};

TEST_F(TweenTest, MoveFollowsItsEaseEndsOnTargetAndItsHandleDies) {
  SceneObject* linear = Object();
  SceneObject* eased = Object();
  int completes = 0, kills = 0, updates = 0;
  Tween t = Tweens::Move(linear, {10, 0, 0}, 1.0f)
                .SetEase(Ease::Linear)
                .OnUpdate([&] { ++updates; })
                .OnComplete([&] { ++completes; })
                .OnKill([&] { ++kills; });
  Tweens::Move(eased, {10, 0, 0}, 1.0f);  // default ease OutQuad
  RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(X(linear), 5.0f);
  // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, so 7.5 of 10.
  EXPECT_FLOAT_EQ(X(eased), 7.5f);
  EXPECT_TRUE(t.IsPlaying());
  EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
  RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(X(linear), 10.0f);
  EXPECT_FLOAT_EQ(X(eased), 10.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(kills, 1);
  // One call per frame, the last one included: 1 s / 0.0625 s = 16.
  EXPECT_EQ(updates, 16);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(system->ActiveCount(), 0u);
  // Moves the object off the target, so that any write through the dead handle below would be
  // visible.
  linear->GetTransform().SetPosition({3, 0, 0});
  t.SetDelay(1.0f).OnComplete([&] { ++completes; });
  t.Kill(true);
  RunSeconds(1.0f);
  EXPECT_FLOAT_EQ(X(linear), 3.0f) << "a dead handle does nothing";
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, TargetDestroyedMidwayEndsQuietly) {
  SceneObject* deferred = Object("Deferred");
  SceneObject* cleared = Object("Cleared");
  SceneObject* holder = Object("Holder");
  Tint* tint = holder->AddComponent<Tint>();
  int callbacks = 0;
  // Every callback reads its object: a call after destruction would touch freed memory.
  auto touch = [&callbacks](SceneObject* o) { return [&callbacks, o] { callbacks += o->GetName().empty() ? 0 : 1; }; };
  Tween a = Tweens::Move(deferred, {1, 0, 0}, 1.0f).OnUpdate(touch(deferred)).OnComplete(touch(deferred)).OnKill(touch(deferred));
  Tween b = Tweens::Scale(cleared, 2.0f, 1.0f).OnUpdate(touch(cleared)).OnKill(touch(cleared));
  // The last argument ties the tween to the component. Getter and setter use the raw pointer, so
  // the tween must end when tint is destroyed.
  Tween c = Tweens::To([tint] { return tint->color; }, [tint](glm::vec4 v) { tint->color = v; },
                                  glm::vec4(0.0f), 1.0f, tint)
                .OnUpdate([&callbacks, tint] { callbacks += tint->color.a < 2.0f ? 1 : 0; });
  RunSeconds(0.25f);
  // Four frames with three tweens, each calling its OnUpdate once per frame.
  EXPECT_EQ(callbacks, 12);
  EXPECT_LT(tint->color.a, 1.0f);

  scene.Destroy(deferred);
  scene.Destroy(tint);
  // Reset after the destroy requests, so the next count covers only what the following step calls.
  callbacks = 0;
  scene.Step(kFrame);  // destruction requested: nothing more is written or called
  EXPECT_EQ(callbacks, 1) << "only the untouched scale tween ran";
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(c.IsActive());

  // Clear frees objects at once, outside any frame.
  scene.Clear();
  callbacks = 0;
  // Long enough for the scale tween to have finished, had it survived the clearing.
  RunSeconds(1.0f);
  EXPECT_EQ(callbacks, 0);
  EXPECT_FALSE(b.IsActive());
  EXPECT_EQ(system->ActiveCount(), 0u);
}

// One loop setting with the values expected along the way. The samples must be in rising time
// order and not go past 4 s, because the test runs only the difference from one to the next.
struct LoopCase {
  const char* name;
  int loops;
  LoopType type;
  std::vector<std::pair<float, float>> samples;  // seconds since start -> value
  bool completesAt4s;
};

TEST_F(TweenTest, LoopsRestartAndYoyo) {
  // With 1 s per pass, the whole part of a time gives the pass and the rest the place in it: yoyo
  // at 1.25 s is 0.25 s into the way back, so 0.75. A finished tween rests on the end of its last
  // pass, so three restarts leave 1 and not 0, while two yoyo passes leave 0.
  const LoopCase cases[] = {
      {"restart x3", 3, LoopType::Restart, {{0.5f, 0.5f}, {1.5f, 0.5f}, {2.25f, 0.25f}, {3.0f, 1.0f}}, true},
      {"yoyo x2", 2, LoopType::Yoyo, {{0.5f, 0.5f}, {1.25f, 0.75f}, {1.75f, 0.25f}, {2.0f, 0.0f}}, true},
      {"yoyo x3", 3, LoopType::Yoyo, {{1.5f, 0.5f}, {2.25f, 0.25f}, {3.0f, 1.0f}}, true},
      {"yoyo forever", -1, LoopType::Yoyo, {{0.75f, 0.75f}, {3.25f, 0.75f}, {4.0f, 0.0f}}, false},
      {"restart forever", -1, LoopType::Restart, {{0.25f, 0.25f}, {3.5f, 0.5f}}, false},
  };
  for (const LoopCase& lc : cases) {
    float value = 0.0f;
    int completes = 0;
    Tween t = Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
                  .SetEase(Ease::Linear)
                  .SetLoops(lc.loops, lc.type)
                  .OnComplete([&] { ++completes; });
    // The total length includes the loops, so three passes give 3. An endless tween reports -1.
    EXPECT_FLOAT_EQ(t.Duration(true), lc.loops < 0 ? -1.0f : static_cast<float>(lc.loops)) << lc.name;
    float now = 0.0f;
    for (const auto& [at, expected] : lc.samples) {
      RunSeconds(at - now);
      now = at;
      EXPECT_NEAR(value, expected, 1e-5f) << lc.name << " at " << at;
    }
    // Brings each case to 4 s after its start. If the last sample was already there, this runs no
    // frames.
    RunSeconds(4.0f - now);
    EXPECT_EQ(completes, lc.completesAt4s ? 1 : 0) << lc.name;
    EXPECT_EQ(t.IsActive(), !lc.completesAt4s) << lc.name;
    // The endless cases are still running and write to value, which goes out of scope with this
    // iteration.
    t.Kill();
  }
}

TEST_F(TweenTest, KillWithAndWithoutComplete) {
  SceneObject* stopped = Object();
  SceneObject* finished = Object();
  SceneObject* forever = Object();
  std::vector<std::string> log;
  Tween a = Tweens::Move(stopped, {8, 0, 0}, 2.0f).SetEase(Ease::Linear)
                .OnComplete([&] { log.push_back("a.complete"); }).OnKill([&] { log.push_back("a.kill"); });
  Tween b = Tweens::Move(finished, {8, 0, 0}, 1.0f).SetDelay(0.5f)
                .OnComplete([&] { log.push_back("b.complete"); }).OnKill([&] { log.push_back("b.kill"); });
  Tween c = Tweens::Move(forever, {8, 0, 0}, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo)
                .OnComplete([&] { log.push_back("c.complete"); });
  RunSeconds(1.25f);  // c is a quarter into its first way back
  a.Kill();
  b.Kill(true);
  c.Kill(true);
  // Killing without completing runs OnKill alone; with completing, OnComplete runs first. The
  // entry for b also shows that a delayed tween completes normally.
  EXPECT_EQ(log, (std::vector<std::string>{"a.kill", "b.complete", "b.kill", "c.complete"}));
  // 1.25 s of 2 s is 0.625 of the way: 8 * 0.625 = 5.
  EXPECT_FLOAT_EQ(X(stopped), 5.0f) << "a stays where it was stopped";
  EXPECT_FLOAT_EQ(X(finished), 8.0f);
  // At the kill, c was at 6 and heading back to 0, yet completing puts it on 8.
  EXPECT_FLOAT_EQ(X(forever), 8.0f) << "an endless yoyo completes on its end value";
  a.Kill(true);
  b.Kill(true);
  EXPECT_EQ(log.size(), 4u) << "killing twice does nothing";
}

TEST_F(TweenTest, KillMidwayLeavesTheValueAndSkipsOnComplete) {
  SceneObject* o = Object();
  int completes = 0, kills = 0;
  Tween t = Tweens::Move(o, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
  RunSeconds(0.5f);
  t.Kill();
  // Runs past the original end, so a tween that had merely been paused or delayed would show.
  RunSeconds(1.0f);
  EXPECT_FLOAT_EQ(X(o), 2.0f);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(kills, 1);
}

TEST_F(TweenTest, KillTargetKillsOnlyThatTargetsTweens) {
  SceneObject* a = Object("A");
  SceneObject* b = Object("B");
  int completes = 0;
  Tweens::Move(a, {5, 0, 0}, 1.0f).OnComplete([&] { ++completes; });
  Tweens::Scale(a, 3.0f, 1.0f).OnComplete([&] { ++completes; });
  Tween other = Tweens::Move(b, {5, 0, 0}, 1.0f);
  RunSeconds(0.25f);
  // Returns how many tweens it ended, here the move and the scale. Passing true completes them,
  // which puts both on their end values.
  EXPECT_EQ(Tweens::KillTarget(a, true), 2);
  EXPECT_EQ(completes, 2);
  EXPECT_FLOAT_EQ(X(a), 5.0f);
  EXPECT_FLOAT_EQ(a->GetTransform().GetLocalScale().y, 3.0f);
  EXPECT_TRUE(other.IsActive());
  // Killed tweens no longer belong to the target, so a second call finds none.
  EXPECT_EQ(Tweens::KillTarget(a), 0);
}

TEST_F(TweenTest, PauseAllStopsEveryTweenAndPlayAllResumesWhereTheyStood) {
  SceneObject* a = Object();
  SceneObject* b = Object();
  Tweens::Move(a, {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
  // On unscaled time, to show that PauseAll stops such tweens as well.
  Tween tb = Tweens::Move(b, {2, 0, 0}, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
  RunSeconds(0.25f);
  Tweens::PauseAll(&scene);
  EXPECT_FALSE(tb.IsPlaying());
  EXPECT_TRUE(tb.IsActive());
  SceneObject* late = Object();
  Tweens::Move(late, {1, 0, 0}, 0.5f).SetEase(Ease::Linear);  // made after PauseAll: plays
  RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(X(a), 0.25f);
  EXPECT_FLOAT_EQ(X(b), 0.5f);
  EXPECT_FLOAT_EQ(X(late), 1.0f);
  // The half second spent paused must not count: after 0.25 s more, both stand at half of their
  // way.
  Tweens::PlayAll(&scene);
  RunSeconds(0.25f);
  EXPECT_FLOAT_EQ(X(a), 0.5f);
  EXPECT_FLOAT_EQ(X(b), 1.0f);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeScaleIsZero) {
  SceneObject* scaled = Object();
  SceneObject* unscaled = Object();
  int done = 0;
  Tweens::Move(scaled, {1, 0, 0}, 1.0f);
  Tweens::Move(unscaled, {1, 0, 0}, 1.0f).SetUpdate(true).OnComplete([&] { ++done; });
  // A scale of zero stops scaled time only. The unscaled tween runs through its full second while
  // the other stays at its start.
  scene.SetTimeScale(0.0f);
  RunSeconds(1.0f);
  EXPECT_FLOAT_EQ(X(scaled), 0.0f);
  EXPECT_FLOAT_EQ(X(unscaled), 1.0f);
  EXPECT_EQ(done, 1);
  scene.SetTimeScale(0.5f);
  RunSeconds(1.0f);
  EXPECT_NEAR(X(scaled), 0.75f, 1e-5f) << "half a second of scaled time, OutQuad";
}

TEST_F(TweenTest, DelayRelativeAndFrom) {
  SceneObject* relative = Object();
  SceneObject* from = Object();
  relative->GetTransform().SetPosition({2, 0, 0});
  // Relative adds the given value to the start position, and that start is read when the delay
  // ends. The object is moved to 5 during the delay, so the result is 5 + 1 = 6; reading it at
  // creation would give 3.
  Tweens::Move(relative, {1, 0, 0}, 0.5f).SetDelay(0.5f).SetRelative();
  from->GetTransform().SetPosition({1, 1, 1});
  // From swaps the ends: the tween runs from the given value back to where the object stood.
  Tween f = Tweens::Move(from, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).From();
  EXPECT_FLOAT_EQ(X(from), 10.0f) << "From jumps to the given value at once";
  RunSeconds(0.25f);
  relative->GetTransform().SetPosition({5, 0, 0});  // still in its delay: the start is read later
  RunSeconds(0.75f);
  EXPECT_FLOAT_EQ(X(relative), 6.0f);
  EXPECT_FALSE(f.IsActive());
  // Compared exactly, so the end value must be written as it was stored and not left with rounding
  // from the last step.
  EXPECT_EQ(from->GetTransform().GetPosition(), glm::vec3(1, 1, 1));
}

TEST_F(TweenTest, RotationsSlerpAndEulerSpins) {
  SceneObject* q = Object();
  SceneObject* e = Object();
  // Takes the turn between two orientations, so half time gives 45 degrees, with equal x and z in
  // the forward vector.
  Tweens::Rotate(q, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)), 1.0f).SetEase(Ease::Linear);
  // A full turn ends in the orientation it began with, so blending between two orientations would
  // not move at all. Turning the angles themselves passes through 180 degrees at half time.
  Tweens::RotateLocalEuler(e, {0, 360, 0}, 1.0f).SetEase(Ease::Linear).SetRelative();
  RunSeconds(0.5f);
  const glm::vec3 fq = q->GetTransform().GetForward();
  EXPECT_NEAR(fq.x, std::sin(glm::radians(45.0f)), 1e-4f);
  EXPECT_NEAR(fq.z, std::cos(glm::radians(45.0f)), 1e-4f);
  const glm::vec3 fe = e->GetTransform().GetForward();
  EXPECT_NEAR(fe.z, -1.0f, 1e-4f) << "half of a full spin faces backwards";
  RunSeconds(0.5f);
  EXPECT_NEAR(q->GetTransform().GetForward().x, 1.0f, 1e-4f);
  EXPECT_NEAR(e->GetTransform().GetForward().z, 1.0f, 1e-4f);
}

TEST_F(TweenTest, PathsWalkTheirWaypointsAtAnEvenSpeed) {
  SceneObject* linear = Object();
  SceneObject* curve = Object();
  // The object's own position is the start of the path. From the origin this makes three legs of
  // length 1, walked in 3 s, so one unit per second.
  const std::vector<glm::vec3> points = {{1, 0, 0}, {1, 1, 0}, {2, 1, 0}};
  Tweens::Path(linear, points, 3.0f).SetEase(Ease::Linear);
  Tweens::Path(curve, points, 3.0f, PathType::CatmullRom).SetEase(Ease::Linear);
  RunSeconds(0.5f);
  EXPECT_NEAR(X(linear), 0.5f, 1e-5f);
  RunSeconds(1.0f);
  // After 1.5 s the straight path is in the middle of its second leg, at (1, 0.5).
  EXPECT_NEAR(linear->GetTransform().GetPosition().y, 0.5f, 1e-5f);
  EXPECT_NEAR(X(linear), 1.0f, 1e-5f);
  // The curve is allowed a wider margin because it rounds the corners instead of following the
  // legs.
  EXPECT_NEAR(X(curve), 1.0f, 0.05f) << "the curve passes near its middle waypoint half-way";
  EXPECT_NEAR(curve->GetTransform().GetPosition().y, 0.5f, 0.05f);
  RunSeconds(1.5f);
  EXPECT_EQ(linear->GetTransform().GetPosition(), glm::vec3(2, 1, 0));
  EXPECT_NEAR(glm::length(curve->GetTransform().GetPosition() - glm::vec3(2, 1, 0)), 0.0f, 1e-5f);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweensAndOldHandlesStayDead) {
  SceneObject* o = Object();
  // Declared before the tween is made, because the callback refers to this handle and must find it
  // assigned when it runs.
  Tween self;
  int updates = 0;
  self = Tweens::Move(o, {1, 0, 0}, 1.0f).OnUpdate([&] {
    if (++updates == 2) self.Kill(true);  // completes itself from inside its own callback
  });
  Tween chained;
  Tween first = Tweens::DelayedCall(0.25f, [&] { chained = Tweens::Scale(o, 2.0f, 0.25f); });
  // Four frames. Without the kill, updates would reach 4, and completing must put the object on
  // its target early.
  RunSeconds(0.25f);
  EXPECT_EQ(updates, 2) << "the update that killed its tween is not called again from inside itself";
  EXPECT_FLOAT_EQ(X(o), 1.0f);
  EXPECT_FALSE(first.IsActive());
  // The tween made inside the callback must outlast the frame that made it. The checks below
  // depend on that, hence the assert.
  ASSERT_TRUE(chained.IsActive());
  RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(o->GetTransform().GetLocalScale().x, 2.0f);
  // Slots are reused; a handle of a finished tween never reaches the tween now in its slot.
  Tween reused = Tweens::Move(o, {9, 0, 0}, 1.0f);
  // All three handles are stale. Whichever slot the new tween took, killing through them must
  // leave it running.
  first.Kill();
  chained.Kill();
  self.Kill();
  EXPECT_TRUE(reused.IsActive());
}

TEST_F(TweenTest, PoolIsReusedWithoutGrowing) {
  SceneObject* o = Object();
  // Read before the first tween, so any growth during the rounds is noticed.
  const size_t capacity = system->Capacity();
  int completes = 0;
  for (int round = 0; round < 50; ++round) {
    // The ten tweens last two frames and end within their round, so their slots are free for the
    // next. 50 rounds of ten give the 500 completions.
    for (int i = 0; i < 10; ++i) Tweens::MoveLocal(o, {1, 0, 0}, 0.125f).OnComplete([&] { ++completes; });
    RunSeconds(0.125f);
  }
  EXPECT_EQ(completes, 500);
  EXPECT_EQ(system->Capacity(), capacity);
}

TEST_F(TweenTest, HandlesOutlivingTheirSceneAreHarmless) {
  Tween orphan;
  {
    // The scene and its tween system end with this block, while the handle outside lives on.
    Scene other;
    other.AddSystem<TweenSystem>(0);
    SceneObject* o = other.CreateObject("Gone");
    orphan = Tweens::Move(o, {1, 0, 0}, 1.0f);
    EXPECT_TRUE(orphan.IsActive());
  }
  EXPECT_FALSE(orphan.IsActive());
  // Setters and chained calls must also accept a handle whose scene is gone.
  orphan.Kill(true);
  orphan.SetEase(Ease::Linear).OnComplete([] {});
}

TEST_F(TweenTest, ACallbackThatFreesTheTargetStopsTheRestOfItsTween) {
  SceneObject* o = Object("Target");
  int touched = 0;
  Tweens::Move(o, {1, 0, 0}, 0.25f)
      .OnUpdate([this, o] {
        // x reaches 1 only in the final update, when OnComplete and OnKill are due next. Both read
        // the object just freed, so neither may run.
        if (X(o) >= 1.0f) scene.Clear();  // the last update frees the object at once
      })
      .OnComplete([&touched, o] { touched += o->GetName() == "Target" ? 1 : 0; })
      .OnKill([&touched, o] { touched += o->GetName() == "Target" ? 1 : 0; });
  RunSeconds(0.5f);
  EXPECT_EQ(touched, 0);

  SceneObject* owner = Object("Owner");
  // Both callbacks sit at time 0 and fall due in the same frame. The first frees the owner, so the
  // sequence must stop before calling the second.
  Tweens::CreateSequence(owner)
      .AppendCallback([this] { scene.Clear(); })
      .AppendCallback([&touched, owner] { touched += owner->GetName() == "Owner" ? 1 : 0; });
  RunSeconds(0.25f);
  EXPECT_EQ(touched, 0);
  EXPECT_EQ(system->ActiveCount(), 0u);
}
