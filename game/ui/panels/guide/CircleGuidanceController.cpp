/*
 * Closes a circular hole onto a target in two stages. SetTarget stores the target and smoothing
 * time, then RefreshMask measures the target and opens the hole wide. Update afterwards moves
 * _currentRadius towards _radius each frame and passes it to the spotlight.
 */
#include "game/ui/panels/guide/CircleGuidanceController.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Spotlight.h"
#include "game/ui/panels/guide/GuidanceGeometry.h"

void CircleGuidanceController::Awake() { _material = GetObject().GetComponent<engine::ui::Spotlight>(); }

void CircleGuidanceController::SetTarget(engine::SceneObject* t, float offect, float time) {
  target = t;
  // The damped move settles (to within 2 %) in about three smooth times: the hole has closed in
  // when the step starts to take taps.
  if (time > 0.0f) _shrinkTime = time / kSettleSmoothTimes;
  // Speed left from an earlier target would otherwise carry into this move.
  _shrinkVelocity = 0.0f;
  RefreshMask(offect);
}

void CircleGuidanceController::RefreshMask(float offect) {
  engine::ui::Spotlight* mask = _material.Get();
  engine::SceneObject* t = target.Get();
  if (!mask || !t) return;
  std::array<glm::vec2, 4> c{};
  if (!GuidanceGeometry::TargetCorners(*mask, *t, c)) return;
  for (size_t i = 0; i < 4; ++i) _corners[i] = glm::vec3(c[i], 0.0f);
  m_offset = offect;
  // Corners 0 and 2 are diagonal opposites: a 60 by 80 target has a diagonal of 100, so the radius
  // is 50.
  _radius = glm::distance(c[0], c[2]) * 0.5f;
  _center = {c[0].x + (c[3].x - c[0].x) * 0.5f, c[0].y + (c[1].y - c[0].y) * 0.5f};
  mask->SetShape(engine::SpotlightShape::Circle);
  mask->SetCenter(_center);
  // Start from a hole that takes in the whole screen, then close in.
  for (const glm::vec2& corner : GuidanceGeometry::MaskCorners(*mask))
    _currentRadius = std::max(_currentRadius, glm::distance(_center, corner));
  // The offset is added only when writing to the mask; _currentRadius itself is damped towards the
  // bare _radius.
  mask->SetRadius(_currentRadius + m_offset);
}

void CircleGuidanceController::HideMask() {
  // Clearing the target stops Update from shrinking the hole again.
  target = nullptr;
  if (engine::ui::Spotlight* mask = _material.Get()) mask->SetRadius(engine::ui::Spotlight::kOpenRadius);
}

void CircleGuidanceController::Update() {
  engine::ui::Spotlight* mask = _material.Get();
  if (!mask || !target) return;
  const float dt = GetScene().GetTime().deltaTime;
  const float next = GuidanceGeometry::SmoothDamp(_currentRadius, _radius, _shrinkVelocity, _shrinkTime, dt);
  if (next != _currentRadius) {
    _currentRadius = next;
    mask->SetRadius(_currentRadius + m_offset);
  }
}
