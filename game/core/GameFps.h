#pragma once
// A developer overlay with the frame rate, measured over half-second windows of real time.
#include "engine/scene/Component.h"

namespace engine {
class UiBatch;
}

class GameFps : public engine::Component {
 public:
  static constexpr float recTime = 0.5f;
  float FIxeFps = 0.5f;
  int Fps = 0;
  float deteTimes = 0.0f;
  bool isShowOther = false;

  // The drawing step: the rate in black, size 40, at (screen width - 150, 150).
  void Draw(engine::UiBatch& batch, int screenWidth) const;

 protected:
  void Update() override;
};
