#pragma once
// The daily sign-in: a week of seven rewards, one collected per calendar day of the wall clock.
// The first week shows its own list, every later week the second list. Collecting marks the day
// and decides the payment together (SigninBook), then the reward's icons fly from the tile to
// its counter and the payment is made when they land. Pauses play while open.
#include <vector>

#include "engine/scene/WeakRef.h"
#include "game/ui/framework/UIBase.h"

class ScaleButton;
class UISigninItem;
namespace engine::ui {
class Text;
}

class UISigninPanel : public UIBase {
 public:
  static constexpr float kShowTime = 0.3f;

  engine::WeakRef<engine::SceneObject> Board;
  std::vector<engine::WeakRef<UISigninItem>> signinItems;  // day order
  engine::WeakRef<ScaleButton> OpenGetBtn;                 // collect; the window stays open
  engine::WeakRef<engine::ui::Text> OpenGetText;
  engine::WeakRef<ScaleButton> CloseBtn;

  static UISigninPanel* OpenPanel();
  void InitPanel();
  // Collects today's reward when it is still open; a refusal is told with a toast.
  void GetAward();
  void OpenAnim();
  void HideAnim();

 protected:
  void Awake() override;
  void Start() override;

 private:
  // Shows the week as stored: collected days, today's tile, the collect button.
  void ShowWeek(bool tiles);
  bool m_hiding = false;
};
