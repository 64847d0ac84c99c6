/*
 * Moves five views over a ring of draws and refreshes the window when the middle one may have
 * changed. SetData deals the draws out; the arrows and drag handlers pass each step on to the
 * views, which change their own slots, and a view leaving one end fetches its next draw through
 * GetData and the two ring indexes. The panel is called after the views have stepped, so that
 * GetCenterItem already gives the new middle.
 */
#include "game/ui/panels/raffle/RaffleSlider.h"

#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/panels/raffle/RaffleSliderItem.h"
#include "game/ui/panels/raffle/UIRafflePanel.h"

void RaffleSlider::Awake() {
  engine::SceneObject& o = GetObject();
  for (int k = 0; k < 5; ++k)
    if (engine::SceneObject* v = o.Find("Views/Item" + std::to_string(k)))
      sliderItems[static_cast<size_t>(k)] = v->GetComponent<RaffleSliderItem>();
  if (engine::SceneObject* b = o.Find("RightBtn")) RightBtn = b->GetComponent<ScaleButton>();
  if (engine::SceneObject* b = o.Find("LeftBtn")) LeftBtn = b->GetComponent<ScaleButton>();
}

void RaffleSlider::Start() {
  engine::WeakRef<RaffleSlider> self(this);
  if (ScaleButton* b = RightBtn.Get())
    b->onClick.AddListener([self] {
      if (RaffleSlider* s = self.Get()) s->MoveRight();
    });
  if (ScaleButton* b = LeftBtn.Get())
    b->onClick.AddListener([self] {
      if (RaffleSlider* s = self.Get()) s->MoveLeft();
    });
}

// Meant for steps of one: with four draws, 4 becomes 0 and -1 becomes 3. The result is a valid
// index unless the list is empty.
int32_t RaffleSlider::Wrap(int32_t value) const {
  const int32_t n = static_cast<int32_t>(datas.size());
  if (n == 0) return 0;
  if (value < 0) return n - 1;
  if (value >= n) return 0;
  return value;
}

void RaffleSlider::SetItemPos() {
  std::array<glm::vec2, 5> slots = {glm::vec2(-ItemSpan, 0.0f), glm::vec2(-ItemSpan, 0.0f), glm::vec2(0.0f),
                                    glm::vec2(ItemSpan, 0.0f), glm::vec2(ItemSpan, 0.0f)};
  for (int k = 0; k < 5; ++k)
    if (RaffleSliderItem* item = sliderItems[static_cast<size_t>(k)].Get()) {
      // A running tween is ended first, or it would pull the view away from the slot set next.
      item->FinishMove();
      item->SetIndex(this, k, slots, ItemSpan, CenterScale);
    }
}

// With four draws the views get 0, 1, 2, 3 and 0. That leaves m_minIndex at 0, the draw in slot 0,
// and m_maxIndex at 1, the one to enter after slot 4; the views keep this relation when they wrap.
// The draws are raw pointers and must stay valid while the slider holds them.
void RaffleSlider::SetData(std::vector<LuckyDrawPoolData*> draws, UIRafflePanel* owner) {
  datas = std::move(draws);
  panel = owner;
  m_minIndex = m_maxIndex = 0;
  SetItemPos();
  for (auto& ref : sliderItems) {
    if (RaffleSliderItem* item = ref.Get()) item->SetData(GetData(true));
    SetMaxIndex(m_maxIndex + 1);
  }
}

void RaffleSlider::RefreshItem() {
  for (auto& ref : sliderItems)
    if (RaffleSliderItem* item = ref.Get()) item->RefreshData();
}

LuckyDrawPoolData* RaffleSlider::GetData(bool ismax) const {
  if (datas.empty()) return nullptr;
  return datas[static_cast<size_t>(ismax ? m_maxIndex : m_minIndex)];
}

RaffleSliderItem* RaffleSlider::GetCenterItem() const {
  for (const auto& ref : sliderItems)
    if (RaffleSliderItem* item = ref.Get(); item && item->Index() == 2) return item;
  CM_LOG_WARN("Raffle", "索引错误,没有中间索引");
  return nullptr;
}

bool RaffleSlider::Moving() const {
  for (const auto& ref : sliderItems)
    if (RaffleSliderItem* item = ref.Get(); item && item->Moving()) return true;
  return false;
}

void RaffleSlider::MoveRight() {
  // A press while the views still snap would move some of them and not the others.
  if (Moving() || m_dragging) return;
  for (auto& ref : sliderItems)
    if (RaffleSliderItem* item = ref.Get()) item->RightMove();
  if (panel) panel->SetPanelData();
}

void RaffleSlider::MoveLeft() {
  if (Moving() || m_dragging) return;
  for (auto& ref : sliderItems)
    if (RaffleSliderItem* item = ref.Get()) item->LeftMove();
  if (panel) panel->SetPanelData();
}

// At a scale factor of 2, 100 pixels of drag move a view 50 units; with no usable canvas above,
// pixels count as units.
float RaffleSlider::PixelScale() const {
  for (engine::SceneObject* o = &GetObject(); o; o = o->GetParent())
    if (auto* canvas = o->GetComponent<engine::ui::Canvas>())
      if (engine::ui::Canvas* root = canvas->GetRootCanvas(); root && root->GetScaleFactor() > 0.0f)
        return 1.0f / root->GetScaleFactor();
  return 1.0f;
}

void RaffleSlider::OnBeginDrag(engine::ui::PointerEventData& e) {
  m_dragging = true;
  startPos = OriginalPos = e.position;
  for (auto& ref : sliderItems)
    if (RaffleSliderItem* item = ref.Get()) {
      item->FinishMove();
      item->RecordCurState();
    }
}

void RaffleSlider::OnDrag(engine::ui::PointerEventData& e) {
  if (!m_dragging) return;
  // Just the step since the last event is passed on, as SetPos adds the steps up itself;
  // OriginalPos keeps the start of the whole drag.
  const float dx = (e.position.x - startPos.x) * PixelScale();
  for (auto& ref : sliderItems)
    if (RaffleSliderItem* item = ref.Get()) item->SetPos(dx);
  startPos = e.position;
}

void RaffleSlider::OnEndDrag(engine::ui::PointerEventData& e) {
  if (!m_dragging) return;
  m_dragging = false;
  endPos = e.position;
  offsetX = (endPos.x - OriginalPos.x) * PixelScale();
  // The views snap by the flags their last SetPos left, not by offsetX.
  for (auto& ref : sliderItems)
    if (RaffleSliderItem* item = ref.Get()) item->EndDrag();
  if (panel) panel->SetPanelData();
}
