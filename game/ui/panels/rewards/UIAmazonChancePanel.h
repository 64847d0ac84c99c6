#pragma once
// The gift-card reward: a big cube's offer (isBigCube) or a gift-card bubble's. A first-time
// bubble pays 50 and offers no multiplier; otherwise the reel multiplies after a rewarded ad.
#include "game/ads/AdPlacements.h"
#include "game/ui/panels/rewards/UIChancePanelBase.h"

class UIAmazonChancePanel : public UIChancePanelBase {
 public:
  static constexpr float kFirstAmount = 50.0f;

  float amazonCount = 0.0f;  // the base amount, in dollars of gift-card balance
  bool isClick = false;
  bool isBigCube = false;
  bool isFirst = false;

  static UIAmazonChancePanel* OpenPanel(bool isBigCube, bool isFirst);
  void InitPanel(bool bigCube, bool first);
  void Hide() override;
  void Get();
  // "+" and the short number form of a gift-card amount.
  static std::string AmountText(float value);

 protected:
  void Start() override;
  ADEvents Events() const override;
  const char* ADPlacement() const override { return AdPlacements::kGiftCard; }
  void OnADWatched() override;
  int32_t DecidePayment(float amount) override;

 private:
  void Pay(float amount);
};
