#pragma once
// One gift bubble of the prize centre: a translucent sphere with a prize inside that drifts
// slowly up and down; its rewarded ad pays fragments of that prize (placement "16") and the slot
// is refilled with a new prize while the day's bubbles last. The bubble's slot index is its place
// in the player's stored bubble list.
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class Image;
}

class ScaleButton;
class UIEntityReddemPanel;

class UIBubbleItem : public engine::Component {
 public:
  static constexpr float kDriftTime = 1.8f;  // seconds per half swing

  engine::WeakRef<engine::ui::Image> EntityImg;
  engine::WeakRef<ScaleButton> ADBtn;  // the rewarded-ad button (AwardADButton in the layout)
  float OffsetY = 18.0f;  // canvas units of the drift
  int index = 0;
  engine::Tween tweener;
  engine::WeakRef<UIEntityReddemPanel> uiParent;
  int Type = -1;

  // Shows prize `type` in slot `index` (-1: an empty slot, the bubble hides).
  void SetData(UIEntityReddemPanel* parent, int type, int index);
  // Stops the drift and hides the bubble.
  void Close();
  void ClickBtnAudio();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void StartDrift();
  void OnAdReward();
  bool m_wired = false;
  float m_restY = 0.0f;
  bool m_hasRest = false;
};
