#pragma once
// Drives a spotlight's circular hole onto a highlighted element: the hole starts as large as the
// screen (so it first shows everything) and shrinks onto the element's enclosing circle with a
// damped move over about the step's time. Sits on the object of the Spotlight it drives.
#include <array>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

namespace engine::ui {
class Spotlight;
}

class CircleGuidanceController : public engine::Component {
 public:
  static constexpr float kDefaultShrinkTime = 0.5f;
  static constexpr float kSettleSmoothTimes = 3.0f;  // smooth times a SetTarget time stands for

  engine::WeakRef<engine::SceneObject> target;
  std::array<glm::vec3, 4> _corners{};
  glm::vec2 _center{0.0f};
  float _radius = 0.0f;
  engine::WeakRef<engine::ui::Spotlight> _material;
  float _currentRadius = 0.0f;
  float _shrinkTime = kDefaultShrinkTime;
  float _shrinkVelocity = 0.0f;

  // Aims the hole at `t` (its enclosing circle widened by `offect`) and shrinks onto it over about
  // `time` seconds (0 or less keeps the default).
  void SetTarget(engine::SceneObject* t, float offect, float time);
  void RefreshMask(float offect);
  // A hole larger than the screen: nothing is darkened.
  void HideMask();

 protected:
  void Awake() override;
  void Update() override;

 private:
  float m_offset = 0.0f;
};
