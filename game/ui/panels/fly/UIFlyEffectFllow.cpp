/*
 * Flies a burst of icons in two phases: SetData makes them and spreads them with tweens, then
 * Update steers them by hand. The end of the last spread turns active on, and until then Update
 * does nothing. Update admits one more icon per frame, hides those that arrive and counts them in
 * hideCount. When that count equals the number of icons made, Done runs the callback and destroys
 * the object with its icons.
 */
#include "game/ui/panels/fly/UIFlyEffectFllow.h"

#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/framework/UIBase.h"

namespace {
constexpr const char* kArriveSound = "Assets/Resources/Music/UI/FlyStar_01.mp3";
}

glm::vec3 UIFlyEffectFllow::Slerp(const glm::vec3& a, const glm::vec3& b, float t) {
  const float la = glm::length(a), lb = glm::length(b);
  // A vector of almost no length has no direction to turn, so the path falls back to a straight
  // line.
  if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
  const glm::vec3 na = a / la, nb = b / lb;
  // Rounding can push the dot product just past 1, where acos would return NaN.
  const float dot = glm::clamp(glm::dot(na, nb), -1.0f, 1.0f);
  const float angle = std::acos(dot);
  const float length = la + (lb - la) * t;
  // Nearly parallel directions make sin(angle) almost 0, so this branch avoids dividing by it.
  if (angle < 1e-4f) return glm::normalize(na + (nb - na) * t) * length;
  const float s = std::sin(angle);
  // From (10,0,0) to (0,20,0) at t = 0.5 the angle is 90 degrees and the length 15, which gives
  // about (10.6, 10.6, 0).
  const glm::vec3 dir = na * (std::sin((1.0f - t) * angle) / s) + nb * (std::sin(t * angle) / s);
  return dir * length;
}

void UIFlyEffectFllow::SetData(engine::SceneObject* to, std::function<void()> onComplete) {
  target = to;
  OnComplete = std::move(onComplete);
  engine::Random& random = GetScene().GetRandom();
  const float drawn = random.Range(CountRange.x, CountRange.y);
  const int count = drawn > 0.0f ? static_cast<int>(std::floor(drawn)) : 0;
  firstPos.clear();
  for (int i = 0; i < count; ++i) firstPos.emplace_back(random.Range(-dis, dis), random.Range(-dis, dis), 0.0f);
  hideCount = 0;
  index = 0;
  active = false;
  Items.clear();
  // With no icons active would stay false and Update would never finish the burst, so it ends
  // here.
  if (count == 0) {
    Done();
    return;
  }
  engine::WeakRef<UIFlyEffectFllow> self(this);
  for (int j = 0; j < count; ++j) {
    engine::SceneObject* icon = GetScene().CreateObject("Icon", &GetObject());
    engine::ui::RectTransform::Ensure(*icon).SetSizeDelta({prafab.size, prafab.size});
    auto* image = icon->AddComponent<engine::ui::Image>();
    image->SetSprite(prafab.atlas, prafab.sprite);
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    Items.emplace_back(icon);
    engine::Tween spread = engine::Tweens::MoveLocal(icon, firstPos[static_cast<size_t>(j)], UIFlyEffectItem::kSpreadTime);
    if (j == count - 1)
      spread.OnComplete([self] {
        if (UIFlyEffectFllow* f = self.Get()) f->active = true;
      });
  }
}

void UIFlyEffectFllow::Update() {
  if (!active) return;
  if (index < static_cast<int>(Items.size())) ++index;
  engine::SceneObject* to = target.Get();
  for (int i = 0; i < index; ++i) {
    engine::SceneObject* icon = Items[static_cast<size_t>(i)].Get();
    if (!icon || !icon->IsActiveSelf()) continue;
    // If the target is gone the goal is the icon's own place, so it counts as arrived and the
    // burst can still end.
    const glm::vec3 goal = to ? to->GetTransform().GetPosition() : icon->GetTransform().GetPosition();
    const glm::vec3 here = icon->GetTransform().GetPosition();
    // Covering a share of the gap each frame never closes it fully, hence the arrival distance.
    if (glm::length(goal - here) > kArriveDistance) {
      icon->GetTransform().SetPosition(Slerp(here, goal, speed));
    } else {
      UIBase::PlayEffect(kArriveSound);
      icon->SetActive(false);
      ++hideCount;
    }
  }
  if (hideCount == static_cast<int>(Items.size())) Done();
}

void UIFlyEffectFllow::Done() {
  active = false;
  std::function<void()> action = std::move(OnComplete);
  OnComplete = nullptr;
  if (action) action();
  GetScene().Destroy(&GetObject());
}
