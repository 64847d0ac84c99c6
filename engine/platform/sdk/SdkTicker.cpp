#include "engine/platform/sdk/SdkTicker.h"

#include "engine/platform/sdk/AdNetwork.h"
#include "engine/platform/sdk/AttributionSdk.h"
#include "engine/scene/Scene.h"

namespace engine::sdk {

namespace {
// After the systems that read input, before late work; the exact place does not matter much.
constexpr int kSdkTickerOrder = 500;
}  // namespace

void SdkTicker::Update(Scene& scene) {
  const float dt = scene.GetTime().unscaledDeltaTime;
  AdNetwork::Default().Tick(dt);
  AttributionSdk::Default().Tick(dt);
}

void EnsureSdkTicker(Scene& scene) {
  if (!scene.GetSystem<SdkTicker>()) scene.AddSystem<SdkTicker>(kSdkTickerOrder);
}

}  // namespace engine::sdk
