#pragma once
// Drives a spotlight's rectangular hole onto a highlighted element: the hole starts as large as
// the screen and its half width and half height shrink onto the element's (pushed out by the
// offsets) with a damped move over about the step's time. Sits on the object of the Spotlight.
#include <array>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

namespace engine::ui {
class Spotlight;
}

class RectGuidanceController : public engine::Component {
 public:
  static constexpr float kDefaultShrinkTime = 0.5f;
  static constexpr float kSettleSmoothTimes = 3.0f;  // smooth times a SetTarget time stands for

  engine::WeakRef<engine::SceneObject> target;
  std::array<glm::vec3, 4> _corners{};
  glm::vec2 _center{0.0f};
  float _targetOffsetX = 0.0f;
  float _targetOffsetY = 0.0f;
  engine::WeakRef<engine::ui::Spotlight> _material;
  float _currentOffsetX = 0.0f;
  float _currentOffsetY = 0.0f;
  float _shrinkTime = kDefaultShrinkTime;
  float _shrinkVelocityX = 0.0f;
  float _shrinkVelocityY = 0.0f;

  void SetTarget(engine::SceneObject* t, float offect_x, float offect_y, float time);
  void RefreshMask(float offect_x, float offect_y);
  void HideMask();

 protected:
  void Awake() override;
  void Update() override;
};
