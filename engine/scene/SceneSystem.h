#pragma once
// A scene-wide service stepped by the scene's frame (physics world, tweens, UI events, ...).
// Frame order: BeginFrame (input) -> fixed steps [components' FixedUpdate, then FixedStep]
// -> components' Update -> delayed actions -> Update (tweens) -> components' LateUpdate
// -> LateUpdate -> destruction -> EndFrame. Rendering happens outside Scene::Step.

namespace engine {

class Scene;

class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  virtual void BeginFrame(Scene&) {}
  virtual void FixedStep(Scene&, float /*fixedDeltaTime*/) {}
  virtual void Update(Scene&) {}
  virtual void LateUpdate(Scene&) {}
  virtual void EndFrame(Scene&) {}
};

}  // namespace engine
