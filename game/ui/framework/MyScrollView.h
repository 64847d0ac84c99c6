#pragma once
// A recycling list on a scroll view: at most maxItemCount + 1 entries, labelled with their row
// number, moved from one end to the other as the content scrolls. Entries come from the layout
// itemPrefab (a key) and carry a child label "Text".
#include <cstdint>
#include <deque>
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

namespace engine::ui {
class RectTransform;
class ScrollRect;
}  // namespace engine::ui

class MyScrollView : public engine::Component {
 public:
  engine::WeakRef<engine::ui::ScrollRect> mScrollRect;
  engine::WeakRef<engine::ui::RectTransform> mContentRect;
  std::string itemPrefab;  // layout key of an entry
  glm::vec2 itemRect{100.0f, 100.0f};
  int32_t maxItemCount = 0;
  int32_t datasNum = 0;
  int32_t currentItemCount = 0;
  int32_t firstIndex = 0;
  int32_t lastIndex = 0;
  std::deque<engine::WeakRef<engine::SceneObject>> itemList;  // first row shown first
  bool IsHorizontal = false;

  // Moves entries for the content's current position.
  void OnScroll();

 protected:
  void Start() override;

 private:
  void Place(engine::SceneObject& item, int32_t row);
};
