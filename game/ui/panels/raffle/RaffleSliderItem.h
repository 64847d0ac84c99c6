#pragma once
// One view of the draw carousel: a draw's prize picture, name and amount on a card that sits in
// one of five slots (0 hidden left, 1 left, 2 centre, 3 right, 4 hidden right). Dragging moves it
// between its slot and the next one; on release it snaps to a slot. A view leaving one end comes
// back at the other with the next draw in the cycle.
#include <array>
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

class LuckyDrawPoolData;
class RaffleSlider;
class ScaleButton;

class RaffleSliderItem : public engine::Component {
 public:
  static constexpr float kMoveTime = 0.2f;
  static constexpr float kSnapShare = 0.3f;  // of a slot: past this a release moves one slot

  engine::WeakRef<engine::ui::RectTransform> RectTrans;
  int index = 0;
  std::array<glm::vec2, 5> indexPos{};
  float itemSpan = 200.0f;
  float cnterScale = 1.2f;
  RaffleSlider* raffleSlider = nullptr;
  LuckyDrawPoolData* Data = nullptr;
  engine::WeakRef<ScaleButton> UrlBtn;
  engine::WeakRef<engine::ui::Image> AwardImg, Bg;
  engine::WeakRef<engine::ui::Text> AwardName, AwardCount, DrawName;
  engine::WeakRef<engine::SceneObject> Imglight;
  float startOffset = 0.0f;
  engine::Tween moveT;
  bool isAdd = false, isReduce = false;

  int Index() const { return index; }
  // Moves the view to slot `value`, recycling it at the other end when it passes one.
  void SetIndexValue(int value);

  void SetIndex(RaffleSlider* slider, int slot, const std::array<glm::vec2, 5>& positions, float span, float scale);
  void SetData(LuckyDrawPoolData* data);
  void RefreshData();
  void SetPos(float offset);
  void EndDrag();
  void RightMove();
  void LeftMove();
  void RecordCurState() { startOffset = 0.0f; }
  // Whether its snap is still running.
  bool Moving() const { return moveT.IsActive(); }
  // Ends a running snap where it was going.
  void FinishMove();
  // The rest scale of a slot.
  float SlotScale(int slot) const;
  // Opens the prize's web page (physical prizes).
  void OpenLink();
  // The web page of a physical prize type in the system browser (by the player's region).
  static void OpenPrizeLink(int awardType);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Place(glm::vec2 pos, float scale);
  void SetLook(bool centre);
  void SetOrder();
};
