/*
 * Spins a row of reel items together so that a chosen one stops in the centre. Awake collects the
 * items and their positions in the same order and passes them on through SetData; StartRool then
 * gives the items one common move count, which keeps their order.
 */
#include "game/ui/panels/rewards/UIRollList.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/panels/rewards/UIRollItem.h"

void UIRollList::Awake() {
  // At 0.2 s per step, the steps grow from 0.06 s towards 0.3 s.
  if (!curve) curve = [](float t) { return 0.3f + 1.2f * t * t; };
  items.clear();
  Vector3s.clear();
  for (engine::SceneObject* child : GetObject().GetChildren()) {
    UIRollItem* item = child->GetComponent<UIRollItem>();
    if (!item) continue;
    items.emplace_back(item);
    Vector3s.push_back(engine::ui::RectTransform::Ensure(*child).GetAnchoredPosition());
  }
  SetData();
}

void UIRollList::SetData() {
  for (size_t i = 0; i < items.size(); ++i)
    if (UIRollItem* item = items[i].Get()) item->SetData(static_cast<int>(i), Vector3s, moveItemTime, curve);
}

void UIRollList::StartRool(int number, std::function<void()> callBack) {
  const int count = static_cast<int>(items.size());
  if (number < 0 || number >= count) number = 0;
  // With six items, two loops and centre 2, number 4 gives 4 + 12 - 2 = 14 moves, and slot 4 moved
  // 14 to the left, modulo 6, is slot 2.
  const int moveNum = number + count * LoopTime - centerIndex;
  bool first = true;
  for (auto& ref : items) {
    UIRollItem* item = ref.Get();
    if (!item) continue;
    item->StartRool(moveNum, first ? std::move(callBack) : nullptr);
    first = false;
  }
  if (first && callBack) callBack();  // a reel without items still lets the window pay
}

UIRollItem* UIRollList::ItemAt(int slot) const {
  for (const auto& ref : items)
    if (UIRollItem* item = ref.Get(); item && item->index == slot) return item;
  return nullptr;
}
