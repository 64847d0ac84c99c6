#pragma once
// The game-over window: play pauses and the player either revives by watching a rewarded ad
// (the cubes next to the launcher are cleared) or starts a fresh board. While rewarded ads are
// left today the revive button is offered and a close button appears 3 s later; without ads only
// the restart button shows. The pending game over is stored (IsDie), so a game closed on this
// window opens it again at the next start. Layout fields: Board, diceImg, ADBtn, closeBtn,
// RestartBtn.
#include <string>

#include "engine/scene/Scheduler.h"
#include "engine/scene/WeakRef.h"
#include "game/ads/AdPlacements.h"
#include "game/ui/framework/UIBase.h"

namespace engine::ui {
class Image;
}
class ScaleButton;

class UIGameOverPanel : public UIBase {
 public:
  static constexpr float kAnimTime = 0.3f;      // seconds of the open and close scaling
  static constexpr float kCloseBtnDelay = 3.0f;  // seconds until the close button shows
  static constexpr const char* kInsertADInfo = AdPlacements::kGameOverInterstitial;
  static constexpr const char* kPlacement = "Revive";

  engine::WeakRef<engine::SceneObject> Board;
  engine::WeakRef<engine::ui::Image> diceImg;
  engine::WeakRef<ScaleButton> ADBtn;  // the rewarded-ad button, with its placement in ADInfo
  engine::WeakRef<ScaleButton> closeBtn;
  engine::WeakRef<ScaleButton> RestartBtn;
  std::string atlas;  // the cube pictures, "3b_<n>"

  // Opens the window (one at a time; opening it again runs InitPanel again on the open one).
  static UIGameOverPanel* OpenPanel();
  void InitPanel();
  // Shrinks the board away, then clears IsDie, closes the window and resumes play.
  void HideAnim();

  void OnCloseBtn();
  void OnRestartBtn();
  // The ad button's three moments: pressed, ad on screen, reward earned.
  void OnADBtnPress();
  void OnADShown();
  void OnADReward();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::DelayId m_closeBtnDelay = 0;
  bool m_hiding = false;
};
