/*
 * Moves one carousel entry along its stop points. Update runs it leftwards from frame to frame,
 * and MoveLeft shifts it by hand while it is paused. Both work on the anchored position and the
 * two end points; index is merely a record of the nearest stop and does not steer the motion.
 */
#include "game/ui/panels/rewards/UISlideshowItem.h"

#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

void UISlideshowItem::Awake() { Rect = &engine::ui::RectTransform::Ensure(GetObject()); }

void UISlideshowItem::SetIndex(int value) {
  const int count = static_cast<int>(paths.size());
  if (value >= count) value = 0;
  if (value < 0) value = count > 0 ? count - 1 : 0;
  index = value;
}

void UISlideshowItem::SetData(const std::vector<glm::vec3>& points, float speed) {
  paths = points;
  Speed = speed;
  UpdateIndex();
  Run();
}

void UISlideshowItem::UpdateIndex() {
  engine::ui::RectTransform* r = Rect.Get();
  if (!r || paths.empty()) return;
  const float x = r->GetAnchoredPosition().x;
  int best = 0;
  // The strict comparison keeps the left point when two are equally near.
  for (int i = 1; i < static_cast<int>(paths.size()); ++i)
    if (std::fabs(paths[i].x - x) < std::fabs(paths[best].x - x)) best = i;
  SetIndex(best);
}

void UISlideshowItem::MoveLeft(float amount) {
  engine::ui::RectTransform* r = Rect.Get();
  if (!r || paths.size() < 2) return;
  const float first = paths.front().x;
  const float last = paths.back().x;
  const float length = last - first;
  glm::vec2 p = r->GetAnchoredPosition();
  p.x -= amount;
  // Each wrap shifts by the full length, so a length of 0 would loop forever. With ends -100 and
  // 500, an item at -50 moved by 80 reaches -130 and wraps to 470.
  if (length > 0.0f) {
    while (p.x < first) p.x = last - (first - p.x);
    while (p.x > last) p.x = first + (p.x - last);
  }
  r->SetAnchoredPosition(p);
}

void UISlideshowItem::Update() {
  if (isPause || paths.size() < 2) return;
  engine::ui::RectTransform* r = Rect.Get();
  if (!r) return;
  glm::vec2 p = r->GetAnchoredPosition();
  p.x -= Speed * GetScene().GetTime().deltaTime;
  // The overshoot is kept, so the row stays evenly spaced over any number of laps.
  if (p.x <= paths.front().x) p.x = paths.back().x - (paths.front().x - p.x);
  r->SetAnchoredPosition(p);
}
