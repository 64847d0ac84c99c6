#pragma once
#include <gtest/gtest.h>

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"

// A scene with a small tween pool, stepped in exact binary fractions of a second.
class TweenFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.0625f;  // 16 frames a second
  TweenFixture() : system(&scene.AddSystem<engine::TweenSystem>(10, 16)) {
    engine::SetLogLevel(engine::LogLevel::Error);
    scene.MakeCurrent();
  }
  ~TweenFixture() override { engine::SetLogLevel(engine::LogLevel::Info); }
  void RunSeconds(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) scene.Step(kFrame);
  }
  engine::SceneObject* Object(const char* name = "Cube") { return scene.CreateObject(name); }

  engine::Scene scene;
  engine::TweenSystem* system;
};
