/*
 * Moves one reel item through its slots with a chain of timers. StartRool starts RunStep, which
 * lets Step begin one tween and then schedules itself for the next step until moveNum is reached.
 * index changes as soon as a step begins, while the tween brings the picture there afterwards.
 * SetData has to come first, since the slots, step time and curve are read on the way.
 */
#include "game/ui/panels/rewards/UIRollItem.h"

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/framework/UIBase.h"

void UIRollItem::Awake() { rect = &engine::ui::RectTransform::Ensure(GetObject()); }

void UIRollItem::SetData(int i, const std::vector<glm::vec2>& positions, float time, std::function<float(float)> ease) {
  index = i;
  moveTime = time;
  curve = std::move(ease);
  vector3s = positions;
  span = vector3s.size() >= 2 ? vector3s[1].x - vector3s[0].x : 0.0f;
}

void UIRollItem::StartRool(int num, std::function<void()> done) {
  moveNum = num;
  callBack = std::move(done);
  if (moveNum <= 0 || vector3s.empty()) {
    if (callBack) callBack();
    return;
  }
  // With 13 moves the curve is read at 0/13, 1/13 and so on up to 12/13, so it is not evaluated at
  // 1.
  timeItem = 1.0f / static_cast<float>(moveNum);
  m_rolling = true;
  RunStep(0);
}

void UIRollItem::RunStep(int i) {
  if (i >= moveNum) {
    m_rolling = false;
    if (callBack) {
      // Called through a copy, because the callback may start another roll and so replace callBack
      // while it runs.
      std::function<void()> done = callBack;
      done();
    }
    CM_LOG_DEBUG("UI", "Finish");
    return;
  }
  const float time = moveTime * CurveAt(timeItem * static_cast<float>(i));
  Step(time, i == moveNum - 1);
  GetScene().GetScheduler().After(this, time, [this, i] { RunStep(i + 1); });
}

void UIRollItem::Step(float time, bool last) {
  engine::ui::RectTransform* r = rect.Get();
  if (!r) return;
  // A wrap tween still running puts the item on the last slot before it moves on.
  if (m_move.IsActive()) m_move.Complete();
  engine::WeakRef<engine::ui::RectTransform> ref(r);
  auto getX = [ref] { return ref ? ref->GetAnchoredPosition().x : 0.0f; };
  auto setX = [ref](float x) {
    if (engine::ui::RectTransform* t = ref.Get()) t->SetAnchoredPosition({x, t->GetAnchoredPosition().y});
  };
  const int lastSlot = static_cast<int>(vector3s.size()) - 1;
  if (index > 0) {
    --index;
    if (last) {
      // The last tween takes three times the step time, but RunStep waits for one, so the callback
      // runs while the item is still settling.
      m_move = engine::Tweens::To<float>(getX, setX, vector3s[index].x, time * 3.0f, this).SetEase(engine::Ease::OutBack);
      UIBase::PlayEffect(kStopSound);
    } else {
      m_move = engine::Tweens::To<float>(getX, setX, vector3s[index].x, time, this).SetEase(engine::Ease::Linear);
      UIBase::PlayEffect(kSpinSound);
    }
    return;
  }
  // Slot 0 has no left neighbour: the item slides one span further out and then jumps to the last
  // slot. With slots from x = 0 and a span of 100, it goes to -100 first.
  index = lastSlot;
  const glm::vec2 home = vector3s[lastSlot];
  m_move = engine::Tweens::To<float>(getX, setX, vector3s[0].x - span, time, this)
               .SetEase(engine::Ease::Linear)
               .OnComplete([ref, home] {
                 if (engine::ui::RectTransform* t = ref.Get()) t->SetAnchoredPosition(home);
               });
}
