#pragma once
// The endless carousel of the prize centre: copies of a template in a row that scrolls left,
// paused while the player drags it.
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/PointerHandlers.h"

class UISlideshowItem;

class UISlideshow : public engine::Component,
                    public engine::ui::BeginDragHandler,
                    public engine::ui::DragHandler,
                    public engine::ui::EndDragHandler {
 public:
  engine::Prefab prafab;  // the item template; copies go under the carousel's own object
  std::vector<engine::WeakRef<UISlideshowItem>> Items;
  glm::vec2 ItemSize{200.0f, 200.0f};
  float MoveSpeed = 5.0f;
  float DragRatio = 1.0f;
  float beginX = 0.0f;

  // Makes `Count` copies, spaced one slot apart from the left edge, and starts them.
  void InitItem(int Count);
  void PauseMove();
  void ContinueMove();
  void SetData(const std::vector<glm::vec3>& paths, float speed);

  void BeginDrag(float pointerX);
  void Drag(float pointerX);
  void EndDrag();
  void OnBeginDrag(engine::ui::PointerEventData& e) override;
  void OnDrag(engine::ui::PointerEventData& e) override;
  void OnEndDrag(engine::ui::PointerEventData& e) override;
};
