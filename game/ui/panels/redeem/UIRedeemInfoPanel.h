#pragma once
// The first window of the redeem chain: what a skin or a currency package needs (fragments, or
// coins / gems, and lucky stars, each with a bar) and the player's account details for that game,
// typed into three fields and saved with Submit. Redeem goes on to the confirmation once all
// three requirements hold. Stops play while open.
#include <string>

#include "game/ui/panels/redeem/RedeemWindow.h"

class PlayerCashData;
class ScaleButton;
struct GameInfo;
namespace engine::ui {
class InputField;
class Slider;
}  // namespace engine::ui

class UIRedeemInfoPanel : public RedeemWindow {
 public:
  engine::WeakRef<ScaleButton> SubmitBtn, RedeemBtn, CloseBtn;
  engine::WeakRef<engine::ui::InputField> IDInput, NameInput, EmailInput;
  engine::WeakRef<engine::ui::Image> NeedImg;
  engine::WeakRef<engine::ui::Slider> NeedSlider, StarSlider;
  engine::WeakRef<engine::ui::Text> NeedText, StarText, CollectStar;
  engine::WeakRef<engine::SceneObject> IDPass, NamePass, EmailPass, IDObj;
  std::string id, nickName, email;
  bool needIsFull = false, starIsFull = false;

  static UIRedeemInfoPanel* OpenPanel(const RedeemItem& item);
  void InitPanel(const RedeemItem& item);

  // The buttons' actions (the driver taps them; tests call them).
  void Submit();
  void TryRedeem();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void OnIdChanged(const std::string& text);
  void OnNameChanged(const std::string& text);
  void OnEmailChanged(const std::string& text);
  bool NeedsId() const;
  void SetPass(const engine::WeakRef<engine::SceneObject>& mark, bool on);
  bool m_wired = false;
};
