/*
 * Covers the two delayed calls of ExtendFun, one measured in seconds and one in frames, both tied
 * to an owner component. The fixture steps a private scene by a fixed frame length, so the tests
 * decide exactly how much time passes. An action runs from within scene.Step, except a frame delay
 * of 0, which runs inside the call itself. Destroying or deactivating the owner drops its waiting
 * actions.
 */
#include <gtest/gtest.h>

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "game/services/ExtendFun.h"

namespace {
class Owner : public engine::Component {};

class ExtendFunTest : public ::testing::Test {
 protected:
  // One sixteenth is exact in binary, so adding up frames gives no rounding error and a time can
  // be compared with 7.0 exactly.
  static constexpr float kFrame = 0.0625f;
  void SetUp() override { owner = scene.CreateObject("Window")->AddComponent<Owner>(); }
  void Run(float seconds) {
    // Adding a half rounds to the nearest frame count, so a quotient just under a whole number
    // does not lose a frame. 1.9375 s gives 31 frames.
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) scene.Step(kFrame);
  }
  engine::Scene scene;
  Owner* owner = nullptr;
};
}  // namespace

TEST_F(ExtendFunTest, DelayDoSecondCountsRunningGameTimeOnly) {
  double ranAtRealTime = -1.0;
  ExtendFun::DelayDoSecond(owner, 2.0f, [&] { ranAtRealTime = scene.GetTime().unscaledTime; });
  scene.SetTimeScale(0.0f);
  Run(5.0f);
  EXPECT_LT(ranAtRealTime, 0.0);
  scene.SetTimeScale(1.0f);
  // 31 running frames, one short of the 32 that make up 2 s.
  Run(1.9375f);
  EXPECT_LT(ranAtRealTime, 0.0);
  Run(0.0625f);
  // 5 s stopped plus 2 s running: the delay ignored the stopped part, while unscaled time went on.
  EXPECT_DOUBLE_EQ(ranAtRealTime, 7.0);
  EXPECT_EQ(ExtendFun::PendingCount(), 0u);
}

TEST_F(ExtendFunTest, AnOwnerDestroyedOrDeactivatedBeforeTheDelayDropsTheAction) {
  int runs = 0;
  ExtendFun::DelayDoSecond(owner, 2.0f, [&] { ++runs; });
  Run(1.0f);
  scene.Destroy(&owner->GetObject());
  Run(2.0f);
  EXPECT_EQ(runs, 0);

  Owner* hidden = scene.CreateObject("Hidden")->AddComponent<Owner>();
  ExtendFun::DelayDoSecond(hidden, 1.0f, [&] { ++runs; });
  ExtendFun::DelayDoFrame(hidden, 3, [&] { ++runs; });
  scene.Step(kFrame);
  hidden->GetObject().SetActive(false);
  scene.Step(kFrame);
  hidden->GetObject().SetActive(true);  // a stopped routine stays stopped
  // Longer than both delays, so an action that resumed with its owner would show up in the count.
  Run(2.0f);
  EXPECT_EQ(runs, 0);
  hidden->GetObject().SetActive(false);
  engine::SetLogLevel(engine::LogLevel::None);
  ExtendFun::DelayDoSecond(hidden, 0.0f, [&] { ++runs; });  // an inactive owner cannot start one
  engine::SetLogLevel(engine::LogLevel::Info);
  hidden->GetObject().SetActive(true);
  Run(1.0f);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(ExtendFun::PendingCount(), 0u);
}

TEST_F(ExtendFunTest, DelayDoFrameCountsFrames) {
  std::vector<int> log;
  ExtendFun::DelayDoFrame(owner, 0, [&] { log.push_back(0); });
  EXPECT_EQ(log, std::vector<int>{0}) << "delay 0 runs at once";
  ExtendFun::DelayDoFrame(owner, 2, [&] { log.push_back(2); });
  // Asked for after the two-frame action but due earlier, so the log shows order by due frame, not
  // by request.
  ExtendFun::DelayDoFrame(owner, 1, [&] { log.push_back(1); });
  scene.Step(kFrame);
  EXPECT_EQ(log, (std::vector<int>{0, 1}));
  scene.Step(kFrame);
  EXPECT_EQ(log, (std::vector<int>{0, 1, 2}));
  scene.SetTimeScale(0.0f);
  ExtendFun::DelayDoFrame(owner, 1, [&] { log.push_back(3); });
  scene.Step(kFrame);
  EXPECT_EQ(log.back(), 3) << "frames count while time is stopped";
}
