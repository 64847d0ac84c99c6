/*
 * Builds a list from a small set of entry objects and slides them along as the player scrolls.
 * Start sizes the content for all datasNum rows, makes the first few entries and hooks OnScroll to
 * the scroll view. OnScroll then takes entries from one end of itemList, relabels and moves them
 * with Place, and puts them back at the other end. The list order, firstIndex and lastIndex must
 * change together, since the front entry shows row firstIndex and the back one lastIndex.
 */
#include "game/ui/framework/MyScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/UIMgr.h"

void MyScrollView::Start() {
  if (!mScrollRect) mScrollRect = GetObject().GetComponent<engine::ui::ScrollRect>();
  engine::ui::ScrollRect* scroll = mScrollRect.Get();
  if (!scroll) {
    CM_LOG_WARN("UI", "MyScrollView on %s has no scroll view", GetObject().GetName().c_str());
    return;
  }
  if (!mContentRect) mContentRect = scroll->GetContent();
  engine::ui::RectTransform* content = mContentRect.Get();
  if (!content) return;
  // The listener holds a weak reference, so a scroll event that comes after this component is gone
  // does nothing.
  engine::WeakRef<MyScrollView> self(this);
  scroll->OnValueChanged().AddListener([self](glm::vec2) {
    if (MyScrollView* v = self.Get()) v->OnScroll();
  });
  if (IsHorizontal) {
    content->SetSizeDelta({itemRect.x * static_cast<float>(datasNum), itemRect.y});
  } else {
    content->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, itemRect.y * static_cast<float>(datasNum));
  }
  // One entry more than maxItemCount covers the row that is partly scrolled out: with maxItemCount
  // 5 and 20 rows six entries are made, with 3 rows only three.
  const int32_t count = std::min(datasNum, maxItemCount + 1);
  UIMgr* mgr = UIMgr::Ins();
  for (int32_t k = 0; k < count; ++k) {
    engine::SceneObject* item =
        mgr ? mgr->GetLayouts().Instantiate(itemPrefab, GetScene(), &content->GetObject()) : nullptr;
    if (!item) {
      CM_LOG_WARN("UI", "MyScrollView: no entry layout \"%s\"", itemPrefab.c_str());
      break;
    }
    engine::ui::RectTransform& r = engine::ui::RectTransform::Ensure(*item);
    // Anchors and pivot share the starting edge (left or top), so Place can measure a row's offset
    // from that edge.
    const glm::vec2 corner = IsHorizontal ? glm::vec2(0.0f, 0.5f) : glm::vec2(0.5f, 1.0f);
    r.SetAnchors(corner, corner);
    r.SetPivot(corner);
    itemList.emplace_back(item);
    Place(*item, k);
    lastIndex = k;
  }
  currentItemCount = static_cast<int32_t>(itemList.size());
  scroll->SetHorizontal(IsHorizontal);
  scroll->SetVertical(!IsHorizontal);
}

void MyScrollView::Place(engine::SceneObject& item, int32_t row) {
  item.SetName(std::to_string(row));
  if (engine::SceneObject* label = item.Find("Text"))
    if (auto* t = label->GetComponent<engine::ui::Text>()) t->SetText(std::to_string(row));
  engine::ui::RectTransform& r = engine::ui::RectTransform::Ensure(item);
  const float at = static_cast<float>(row);
  // Rows run right or down, and down is negative y: row 3 at height 100 sits at (0, -300).
  r.SetAnchoredPosition(IsHorizontal ? glm::vec2(itemRect.x * at, 0.0f) : glm::vec2(0.0f, -itemRect.y * at));
}

void MyScrollView::OnScroll() {
  engine::ui::RectTransform* content = mContentRect.Get();
  if (!content || itemList.empty()) return;
  const glm::vec2 pos = content->GetAnchoredPosition();
  const float distance = std::fabs(IsHorizontal ? pos.x : pos.y);
  const float step = IsHorizontal ? itemRect.x : itemRect.y;
  // Rows wholly past the starting edge go to the far end. With step 100, distance 250 and
  // firstIndex 0 it moves two entries and stops at firstIndex 2, as 250 is not above 300.
  while (distance > step * static_cast<float>(firstIndex + 1) && lastIndex + 1 != datasNum) {
    engine::SceneObject* item = itemList.front().Get();
    itemList.pop_front();
    ++firstIndex;
    ++lastIndex;
    if (item) {
      Place(*item, lastIndex);
      itemList.emplace_back(item);
    }
  }
  // The way back: distance 150 at firstIndex 2 moves one entry, as 150 < 200 but not < 100. Both
  // tests are strict, so a distance of exactly 200 moves nothing.
  while (firstIndex > 0 && distance < step * static_cast<float>(firstIndex)) {
    engine::SceneObject* item = itemList.back().Get();
    itemList.pop_back();
    --firstIndex;
    --lastIndex;
    if (item) {
      Place(*item, firstIndex);
      itemList.emplace_front(item);
    }
  }
}
