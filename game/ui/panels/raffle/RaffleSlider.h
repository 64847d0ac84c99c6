#pragma once
// The draw carousel of the raffle window: five views on a line over four draws, the middle one
// enlarged; a drag (real pointer events) or the arrows move it, and the draw in the middle is the
// window's selected draw. Arrows pressed while a view still snaps are ignored.
#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/PointerHandlers.h"

class LuckyDrawPoolData;
class RaffleSliderItem;
class ScaleButton;
class UIRafflePanel;

class RaffleSlider : public engine::Component,
                     public engine::ui::BeginDragHandler,
                     public engine::ui::DragHandler,
                     public engine::ui::EndDragHandler {
 public:
  float CenterScale = 1.2f;
  float ItemSpan = 330.0f;
  std::array<engine::WeakRef<RaffleSliderItem>, 5> sliderItems;
  UIRafflePanel* panel = nullptr;
  engine::WeakRef<ScaleButton> RightBtn, LeftBtn;
  std::vector<LuckyDrawPoolData*> datas;
  glm::vec2 startPos{0.0f}, endPos{0.0f}, OriginalPos{0.0f};
  float offsetX = 0.0f;

  int32_t minIndex() const { return m_minIndex; }
  int32_t maxIndex() const { return m_maxIndex; }
  void SetMinIndex(int32_t value) { m_minIndex = Wrap(value); }
  void SetMaxIndex(int32_t value) { m_maxIndex = Wrap(value); }

  void SetData(std::vector<LuckyDrawPoolData*> draws, UIRafflePanel* owner);
  void SetItemPos();
  void RefreshItem();
  LuckyDrawPoolData* GetData(bool ismax) const;
  // The view in the centre slot; null (logged) while none is there.
  RaffleSliderItem* GetCenterItem() const;
  // Whether any view is still snapping.
  bool Moving() const;
  // The arrows: every view one slot right (the draw before comes to the centre) or left.
  void MoveRight();
  void MoveLeft();

  void OnBeginDrag(engine::ui::PointerEventData& e) override;
  void OnDrag(engine::ui::PointerEventData& e) override;
  void OnEndDrag(engine::ui::PointerEventData& e) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  int32_t Wrap(int32_t value) const;
  // Screen pixels to canvas units.
  float PixelScale() const;
  int32_t m_minIndex = 0, m_maxIndex = 0;
  bool m_dragging = false;
};
