#pragma once
// The full-screen introduction to cash-out: a card telling the player that dollars can be cashed
// out, a pulsing ring round its button and a hand pointing at it. The button opens cash-out; the
// close button only dismisses. Either way the introduction is done for good.
#include "engine/scene/WeakRef.h"
#include "engine/tween/Tween.h"
#include "game/ui/framework/UIBase.h"

class ScaleButton;

class UIGuide_8Panel : public UIBase {
 public:
  static constexpr float kRingTime = 1.0f;
  static constexpr float kHandBounce = 25.0f;
  static constexpr float kHandTime = 0.5f;

  engine::WeakRef<ScaleButton> clickBtn, CloseBtn;
  engine::WeakRef<engine::SceneObject> circle;
  engine::WeakRef<engine::SceneObject> HandImg;

  static UIGuide_8Panel* OpenPanel();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Finish(bool openCashOut);

  bool m_done = false;
  engine::Tween m_ring, m_hand;
};
