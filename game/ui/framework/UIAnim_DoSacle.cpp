/*
 * Shakes an object's scale at intervals. Update waits for startButtonAnimTime, sets the next time
 * and calls Shake, which works out a path of random offsets and lets one tween run along it.
 * OnDisable ends the tween and restores initScale.
 */
#include "game/ui/framework/UIAnim_DoSacle.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"

namespace {
constexpr float kRandomness = 90.0f;  // degrees a shake may turn away from the last direction
}

void UIAnim_DoSacle::Update() {
  const double now = GetScene().GetTime().time;
  if (now < startButtonAnimTime) return;
  startButtonAnimTime = static_cast<float>(now) + cd;
  GetTransform().SetLocalScale(initScale);
  Shake();
}

void UIAnim_DoSacle::OnDisable() {
  // Killed before the reset, so the tween cannot write a shaken scale over initScale.
  m_tween.Kill();
  GetTransform().SetLocalScale(initScale);
}

void UIAnim_DoSacle::Shake() {
  m_tween.Kill();
  const int count = std::max(1, static_cast<int>(vibrato));
  // Offsets of the shake's turning points: each turns at most kRandomness away from the last
  // one, and the strength fades out to nothing at the end.
  auto points = std::make_shared<std::vector<glm::vec3>>();
  points->reserve(static_cast<size_t>(count) + 2);
  points->push_back(glm::vec3(0.0f));
  engine::Random& random = GetScene().GetRandom();
  float angle = random.Range(0.0f, 360.0f);
  for (int i = 0; i < count; ++i) {
    // With 8 turns the strength falls from 1 through 0.875 down to 0.125 of its full value.
    const float fade = 1.0f - static_cast<float>(i) / static_cast<float>(count);
    // Half a turn plus or minus 90 degrees, so each offset points roughly against the last one.
    angle += 180.0f + random.Range(-kRandomness, kRandomness);
    const float rad = glm::radians(angle);
    const float s = strength * fade;
    points->push_back(glm::vec3(std::cos(rad) * s, std::sin(rad) * s, std::cos(rad) * s));
  }
  points->push_back(glm::vec3(0.0f));
  engine::SceneObject* self = &GetObject();
  const glm::vec3 base = initScale;
  auto progress = std::make_shared<float>(0.0f);
  m_tween = engine::Tweens::To<float>(
      [progress] { return *progress; },
      [progress, points, self, base](float t) {
        *progress = t;
        const float segments = static_cast<float>(points->size() - 1);
        const float at = std::clamp(t, 0.0f, 1.0f) * segments;
        // Eight turns give 10 points and 9 segments: t = 0.5 is at 4.5, halfway from point 4 to
        // point 5. At t = 1 the index is held at 8 and f becomes 1, which lands on the closing
        // zero offset.
        const size_t i = std::min(static_cast<size_t>(at), points->size() - 2);
        const float f = at - static_cast<float>(i);
        self->GetTransform().SetLocalScale(base + glm::mix((*points)[i], (*points)[i + 1], f));
      },
      1.0f, duration, this).SetEase(engine::Ease::Linear);
}
