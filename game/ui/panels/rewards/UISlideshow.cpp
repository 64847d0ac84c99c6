/*
 * Builds a row of template copies and passes pointer drags on to them. InitItem places the copies
 * and gives them a shared list of stop points, after which each moves by itself. A drag pauses
 * them, shifts them by the pointer's movement and lets them run on from where they were left.
 */
#include "game/ui/panels/rewards/UISlideshow.h"

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/panels/rewards/UISlideshowItem.h"

void UISlideshow::InitItem(int Count) {
  if (!prafab.build) {
    CM_LOG_WARN("UI", "UISlideshow on %s has no item template", GetObject().GetName().c_str());
    return;
  }
  for (auto& ref : Items)
    if (UISlideshowItem* item = ref.Get()) GetScene().Destroy(&item->GetObject());
  Items.clear();
  std::vector<glm::vec3> points;
  // This extra point makes the lap as long as the row. With 3 copies of width 200 the points are
  // -100, 100, 300 and 500, a lap of 600, so a copy leaving at -100 returns one slot behind the
  // last.
  points.emplace_back(-ItemSize.x * 0.5f, 0.0f, 0.0f);  // one slot left of the first copy
  for (int i = 0; i < Count; ++i) {
    engine::SceneObject* copy = prafab.Instantiate(GetScene(), &GetObject());
    if (!copy) continue;
    auto& rect = engine::ui::RectTransform::Ensure(*copy);
    rect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    const glm::vec2 pos{ItemSize.x * static_cast<float>(i) + ItemSize.x * 0.5f, 0.0f};
    rect.SetAnchoredPosition(pos);
    copy->SetActive(true);
    UISlideshowItem* item = copy->GetComponent<UISlideshowItem>();
    if (!item) item = copy->AddComponent<UISlideshowItem>();
    Items.emplace_back(item);
    points.emplace_back(pos.x, pos.y, 0.0f);
  }
  // A second loop, because the items need the finished list of points.
  for (auto& ref : Items)
    if (UISlideshowItem* item = ref.Get()) item->SetData(points, MoveSpeed);
}

void UISlideshow::PauseMove() {
  for (auto& ref : Items)
    if (UISlideshowItem* item = ref.Get()) item->Pause();
}

void UISlideshow::ContinueMove() {
  for (auto& ref : Items)
    if (UISlideshowItem* item = ref.Get()) {
      item->UpdateIndex();
      item->Run();
    }
}

void UISlideshow::SetData(const std::vector<glm::vec3>& paths, float speed) {
  for (auto& ref : Items)
    if (UISlideshowItem* item = ref.Get()) item->SetData(paths, speed);
}

void UISlideshow::BeginDrag(float pointerX) {
  beginX = pointerX;
  PauseMove();
}

void UISlideshow::Drag(float pointerX) {
  // A pointer moving 30 to the right gives -30 at ratio 1, which MoveLeft turns into 30 to the
  // right. beginX follows the pointer, so each event adds just its own distance.
  const float amount = -(pointerX - beginX) * DragRatio;
  for (auto& ref : Items)
    if (UISlideshowItem* item = ref.Get()) item->MoveLeft(amount);
  beginX = pointerX;
}

void UISlideshow::EndDrag() { ContinueMove(); }

void UISlideshow::OnBeginDrag(engine::ui::PointerEventData& e) { BeginDrag(e.position.x); }
void UISlideshow::OnDrag(engine::ui::PointerEventData& e) { Drag(e.position.x); }
void UISlideshow::OnEndDrag(engine::ui::PointerEventData&) { EndDrag(); }
