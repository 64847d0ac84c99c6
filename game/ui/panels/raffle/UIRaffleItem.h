#pragma once
// One draw's timer in the raffle window: the seconds left in its period, read from the wall clock
// every frame (so a clock set back or a long pause never ends a period twice or early), and the
// settlement when it reaches 0.
class LuckyDrawPoolData;
class UIRafflePanel;

class UIRaffleItem {
 public:
  bool isAction = false;
  UIRafflePanel* uiParent = nullptr;
  LuckyDrawPoolData* data = nullptr;
  float CountDownTime = 0.0f;

  void SetData(UIRafflePanel* ui, LuckyDrawPoolData* poolData);
  void GetCountDown();
  // A frame: the countdown from the clock; an ended period is settled. True when it settled one.
  bool Tick();
};
