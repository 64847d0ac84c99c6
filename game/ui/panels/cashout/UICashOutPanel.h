#pragma once
// The cash-out window: the payment-method toggles, one row per cash-out option of the base table
// (the option, or the player's request for it on its way through its stages), the e-mail dialog
// that files a request, the connecting overlay of the withdraw, and the buttons to the rules and
// the dollar record. It slides in from the left and holds play while it is up.
//
// Its own tutorial steps (registered in GuideSteps under host "UICashOutPanel") run when the
// slide has ended: the forced cash-out (the first row's request button, once the dollars reach
// 300) and the first withdraw.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/WeakRef.h"
#include "engine/tween/Tween.h"
#include "game/ui/framework/UIBase.h"

class GameCashOutData;
class ScaleButton;
class UICashOutItem;
struct CashOutData;
namespace engine::ui {
class Image;
class InputField;
class Toggle;
}  // namespace engine::ui

class UICashOutPanel : public UIBase {
 public:
  static constexpr const char* kHost = "UICashOutPanel";
  static constexpr const char* kItemLayout = "UI/UIWindow/UICashOutItem";
  static constexpr float kSlideTime = 0.5f;
  static constexpr float kDialogTime = 0.3f;
  static constexpr float kConnectMin = 2.0f, kConnectMax = 5.0f;
  static constexpr int kGuideFrames = 5;
  static constexpr float kForceDollars = 300.0f;

  std::vector<engine::WeakRef<engine::ui::Toggle>> CashMethodToggles;
  engine::WeakRef<engine::SceneObject> content;
  std::vector<engine::WeakRef<UICashOutItem>> uiCashOutItems;
  engine::WeakRef<engine::SceneObject> EmailOBJ;
  engine::WeakRef<engine::ui::InputField> emailField;
  engine::WeakRef<ScaleButton> Submit, close;
  engine::WeakRef<ScaleButton> ReturnBtn, ruleBtn, recordBtn;
  int cashMethod = 0;
  const CashOutData* cashOutData = nullptr;
  std::string email;
  engine::WeakRef<engine::SceneObject> CashOutConnectWeb;

  static UICashOutPanel* OpenPanel();
  static UICashOutPanel* Current();
  void InitPanel();

  void RefreshScrollView() { UpdateScrollView(cashMethod); }
  void UpdateScrollView(int method);
  void OpenEmailPanel(const CashOutData& option);
  void CloseEmailPanel();
  void OpenCashOutConnectWeb(std::function<void()> callback);
  // Files the request of the open dialog (what Submit does).
  void OnSubmit();
  void OnEmailEndEdit(const std::string& text);
  void Hide();

  // The address check: word characters (letters of any script, digits, '_', '-') on both sides of
  // one '@' and a known top-level domain.
  static bool IsEmail(const std::string& text);
  // `text` with its "{0}" filled.
  static std::string Fill(const std::string& text, const std::string& arg);
  void Toast(const std::string& key);

  // A request's stage changes (each one store transaction with its history line and its event).
  void PutIntoReview(GameCashOutData& request);
  void FinishQueue(GameCashOutData& request);
  // The first row (table order) and its request button / withdraw button.
  UICashOutItem* FirstRow() const;

  // The tutorial steps of this window.
  void Guide_ForceCashOut();
  void Guide_Finish4096();
  static void RegisterGuideSteps();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowSubmitAccepted(bool accepted);
  void SendStage(const char* event, const char* dollarKey, const char* otherKey, const char* timeKey, int amount, int needType);
  void AfterSlideIn();

  bool m_wired = false;
  bool m_hiding = false;
  bool m_dialogOpen = false;
  bool m_connecting = false;
  engine::Tween m_slide;
};
