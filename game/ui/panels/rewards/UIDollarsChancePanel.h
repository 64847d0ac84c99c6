#pragma once
// The dollar reward of a new record cube: cube 4 offers only the get button (with the tutorial
// hand), cube 5 a free multiplier, any other cube the rewarded ad and a no-thanks button.
#include "game/ads/AdPlacements.h"
#include "game/ui/panels/rewards/UIChancePanelBase.h"

class UIDollarsChancePanel : public UIChancePanelBase {
 public:
  static constexpr float kGuideDelay = 0.4f;

  engine::WeakRef<engine::SceneObject> rolllist;
  engine::WeakRef<ScaleButton> FreeBtn;
  float DiaCount = 0.0f;  // the base amount, in dollars
  bool clickADBtn = false;

  static UIDollarsChancePanel* OpenPanel(int number);
  void InitPanel(int number, bool isFirst);
  void Hide() override;
  // Draws the multiplier, spins the reel and pays the multiplied amount.
  void Get();

 protected:
  void Awake() override;
  void Start() override;
  ADEvents Events() const override;
  const char* ADPlacement() const override { return AdPlacements::kDollarWindow; }
  void OnADWatched() override;
  int32_t DecidePayment(float amount) override;

 private:
  void PayBase();
  void Pay(float amount);
  void OpenGuide(const engine::WeakRef<ScaleButton>& target, std::function<void()> action);
};
