#pragma once
// Steps the process-wide SDK stand-ins (ad network, attribution) with the scene's frame, on
// unscaled time: a full-screen ad's countdown runs even while play is paused.
#include "engine/scene/SceneSystem.h"

namespace engine::sdk {

class SdkTicker final : public SceneSystem {
 public:
  void Update(Scene& scene) override;
};

// Adds the ticker to the scene once; later calls do nothing.
void EnsureSdkTicker(Scene& scene);

}  // namespace engine::sdk
