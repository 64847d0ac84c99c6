#pragma once
// The gem reward of a cube: a first-time cube pays its table amount, any other one a share of the
// player's gems; like the dollar window, cube 4 offers the get button, cube 5 a free multiplier,
// others the rewarded ad (the no-thanks button follows 3 s later).
#include "game/ads/AdPlacements.h"
#include "game/ui/panels/rewards/UIChancePanelBase.h"

class UIDiaChancePanel : public UIChancePanelBase {
 public:
  static constexpr float kGuideDelay = 0.4f;
  static constexpr float kCloseDelay = 3.0f;

  engine::WeakRef<ScaleButton> FreeBtn;
  bool isFirst = false;
  float DiaCount = 0.0f;
  engine::WeakRef<engine::SceneObject> rolllist;
  bool clickADBtn = false;

  static UIDiaChancePanel* OpenPanel(int number, bool isFirst);
  void InitPanel(int number, bool first);
  void Hide() override;
  // The multiplying paths: a first-time offer keeps its base; any other draws it again.
  void GetFirst();
  void GetOther();

 protected:
  void Awake() override;
  void Start() override;
  ADEvents Events() const override;
  const char* ADPlacement() const override { return AdPlacements::kGemRepeated; }
  void OnADWatched() override;
  int32_t DecidePayment(float amount) override;

 private:
  float DrawBase() const;
  void Multiply();
  void Pay(float amount);
  void OpenGuide(const engine::WeakRef<ScaleButton>& target, std::function<void()> action);
};
