#pragma once
// A homing burst (the prize centre's fragments): icons spring out, then home on a target that may
// move, one more starting each frame; when all have arrived it runs OnComplete and destroys itself.
// Not pooled.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "game/ui/panels/fly/UIFlyEffectItem.h"

// Kept as spelt (docs/names.md): "UIFlyEffectFllow" is the element name layouts use for it.
class UIFlyEffectFllow : public engine::Component {
 public:
  static constexpr const char* kAssetKey = "UI/Pool/EntityFragFlyFlow";
  static constexpr float kArriveDistance = 0.1f;  // world units

  engine::WeakRef<engine::SceneObject> target;
  bool active = false;
  std::vector<engine::WeakRef<engine::SceneObject>> Items;
  int hideCount = 0;
  std::function<void()> OnComplete;
  FlyIconPrefab prafab;
  float dis = 0.0f;
  glm::vec2 CountRange{1.0f, 1.0f};
  float speed = 0.1f;  // share of the way covered each frame
  std::vector<glm::vec3> firstPos;
  int index = 0;

  void SetData(engine::SceneObject* target, std::function<void()> OnComplete);

  // Spherical interpolation of two position vectors (direction by angle, length linearly).
  static glm::vec3 Slerp(const glm::vec3& a, const glm::vec3& b, float t);

 protected:
  void Update() override;

 private:
  void Done();
};
