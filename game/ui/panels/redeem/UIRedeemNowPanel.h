#pragma once
// The confirmation of the redeem chain: the skin or package with the account details it goes to.
// Redeem charges the lucky stars and files the request at once, in one store transaction (a kill
// at any moment leaves both or neither); the waiting overlay then shows for kWait seconds before
// the prize window takes over. Close goes back to the information window.
#include "game/ui/panels/redeem/RedeemWindow.h"

class ScaleButton;

class UIRedeemNowPanel : public RedeemWindow {
 public:
  static constexpr float kWait = 3.0f;

  engine::WeakRef<engine::ui::Text> Id, Name, Email;
  engine::WeakRef<ScaleButton> RedeemBtn, CloseBtn;
  engine::WeakRef<engine::SceneObject> load, IDObj;
  int32_t StartNumber = 0;  // stars to spend

  static UIRedeemNowPanel* OpenPanel(const RedeemItem& item);
  void InitPanel(const RedeemItem& item);
  void RedeemNow();
  void Back();
  bool Filed() const { return m_filed; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void SendAnalytics();
  bool m_filed = false;
  bool m_busy = false;
};
