#pragma once
// The prize window of the redeem chain: the skin or package just requested; Confirm opens the
// request's progress window.
#include "game/ui/panels/redeem/RedeemWindow.h"

class ScaleButton;

class UIRedeemShowPanel : public RedeemWindow {
 public:
  engine::WeakRef<ScaleButton> ConfirmBtn;

  static UIRedeemShowPanel* OpenPanel(const RedeemItem& item);
  void InitPanel(const RedeemItem& item);
  void Confirm();

 protected:
  void Awake() override;
  void Start() override;
};
