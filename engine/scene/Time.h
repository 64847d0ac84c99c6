#pragma once
#include <cstdint>

namespace engine {

// Frame timing of one scene. Scaled values follow `timeScale`; unscaled and real ones do not.
struct Time {
  float deltaTime = 0.0f;          // scaled seconds of this frame (fixedDeltaTime inside a fixed step)
  float unscaledDeltaTime = 0.0f;  // real seconds of this frame
  float timeScale = 1.0f;          // 0 pauses scaled time; tweens marked unscaled keep running
  double time = 0.0;               // scaled seconds since the scene started
  double unscaledTime = 0.0;       // unscaled seconds since the scene started
  double realtimeSinceStartup = 0.0;
  float fixedDeltaTime = 0.02f;    // the physics step
  double fixedTime = 0.0;          // scaled seconds simulated by fixed steps
  float maximumDeltaTime = 0.1f;   // a longer frame is clamped so physics never spirals
  int maxSubSteps = 5;             // fixed steps per frame at most
  int64_t frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace engine
