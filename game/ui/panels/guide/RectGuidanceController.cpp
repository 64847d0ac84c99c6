/*
 * Closes a rectangular hole onto a target, treating half width and half height as two separate
 * damped values. SetTarget stores the target and timing, and RefreshMask computes the final half
 * sizes and a starting size that reaches the mask's corners. Update then moves the current sizes
 * towards the final ones each frame.
 */
#include "game/ui/panels/guide/RectGuidanceController.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Spotlight.h"
#include "game/ui/panels/guide/GuidanceGeometry.h"

void RectGuidanceController::Awake() { _material = GetObject().GetComponent<engine::ui::Spotlight>(); }

void RectGuidanceController::SetTarget(engine::SceneObject* t, float offect_x, float offect_y, float time) {
  target = t;
  // The damped move settles (to within 2 %) in about three smooth times: the hole has closed in
  // when the step starts to take taps.
  if (time > 0.0f) _shrinkTime = time / kSettleSmoothTimes;
  _shrinkVelocityX = _shrinkVelocityY = 0.0f;
  RefreshMask(offect_x, offect_y);
}

void RectGuidanceController::RefreshMask(float offect_x, float offect_y) {
  engine::ui::Spotlight* mask = _material.Get();
  engine::SceneObject* t = target.Get();
  if (!mask || !t) return;
  std::array<glm::vec2, 4> c{};
  if (!GuidanceGeometry::TargetCorners(*mask, *t, c)) return;
  // Push the corners outwards by half the offsets.
  const glm::vec2 push(offect_x * 0.5f, offect_y * 0.5f);
  // Corners run bottom-left, top-left, top-right, bottom-right, which decides the signs. Offsets
  // of 20 and 10 turn a 200 by 100 target into 220 by 110.
  c[0] += glm::vec2(-push.x, -push.y);
  c[1] += glm::vec2(-push.x, push.y);
  c[2] += glm::vec2(push.x, push.y);
  c[3] += glm::vec2(push.x, -push.y);
  for (size_t i = 0; i < 4; ++i) _corners[i] = glm::vec3(c[i], 0.0f);
  // Half the bottom edge, then half the left edge: 110 and 55 for that example.
  _targetOffsetX = glm::distance(c[0], c[3]) * 0.5f;
  _targetOffsetY = glm::distance(c[0], c[1]) * 0.5f;
  _center = {c[0].x + (c[3].x - c[0].x) * 0.5f, c[0].y + (c[1].y - c[0].y) * 0.5f};
  mask->SetShape(engine::SpotlightShape::Rect);
  mask->SetCenter(_center);
  for (const glm::vec2& corner : GuidanceGeometry::MaskCorners(*mask)) {
    // The farther side decides: in a mask 800 wide with the hole centred at x 300, the left edge
    // is 700 away, so the half width starts at 700 or more.
    _currentOffsetX = std::max(_currentOffsetX, std::abs(corner.x - _center.x));
    _currentOffsetY = std::max(_currentOffsetY, std::abs(corner.y - _center.y));
  }
  mask->SetHalfSize({_currentOffsetX, _currentOffsetY});
}

void RectGuidanceController::HideMask() {
  // Without a target Update returns early and leaves the opened hole alone.
  target = nullptr;
  if (engine::ui::Spotlight* mask = _material.Get()) {
    // Both sizes are opened, so the hole is wide whichever shape the spotlight has.
    mask->SetRadius(engine::ui::Spotlight::kOpenRadius);
    mask->SetHalfSize(glm::vec2(engine::ui::Spotlight::kOpenRadius));
  }
}

void RectGuidanceController::Update() {
  engine::ui::Spotlight* mask = _material.Get();
  if (!mask || !target) return;
  const float dt = GetScene().GetTime().deltaTime;
  // Each axis keeps its own velocity but shares the smooth time.
  const float x = GuidanceGeometry::SmoothDamp(_currentOffsetX, _targetOffsetX, _shrinkVelocityX, _shrinkTime, dt);
  const float y = GuidanceGeometry::SmoothDamp(_currentOffsetY, _targetOffsetY, _shrinkVelocityY, _shrinkTime, dt);
  if (x != _currentOffsetX || y != _currentOffsetY) {
    _currentOffsetX = x;
    _currentOffsetY = y;
    mask->SetHalfSize({x, y});
  }
}
