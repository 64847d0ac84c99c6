#pragma once
// The coin reward of a big cube: the base from the player's coins, multiplied by the reel after a
// rewarded ad; with no ad left the get button pays the base amount and closes.
#include "game/ads/AdPlacements.h"
#include "game/ui/panels/rewards/UIChancePanelBase.h"

class UICoinChancePanel : public UIChancePanelBase {
 public:
  float coinCount = 0.0f;  // the base amount
  bool isClick = false;    // the ad reward was taken

  static UICoinChancePanel* OpenPanel(int number);
  void InitPanel(int number);
  void Hide() override;
  void Get();

 protected:
  void Start() override;
  ADEvents Events() const override;
  const char* ADPlacement() const override { return AdPlacements::kCoinWindow; }
  void OnADWatched() override;
  int32_t DecidePayment(float amount) override;

 private:
  void Pay(float amount);
};
