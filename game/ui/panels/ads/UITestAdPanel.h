#pragma once
// The simulated network's full-screen ad: a dark cover reading "Test ad" with the seconds left,
// and a close button once the network offers one. Opens on the TopUI layer while the network has
// an ad on screen and closes itself when the ad is gone.
#include "engine/scene/WeakRef.h"
#include "game/ui/framework/UIBase.h"

namespace engine::ui {
class Text;
}
class ScaleButton;

class UITestAdPanel : public UIBase {
 public:
  static constexpr const char* kPath = "UI/UIWindow/UITestAdPanel";

  engine::WeakRef<engine::ui::Text> Countdown;
  engine::WeakRef<engine::ui::Text> Kind;
  engine::WeakRef<ScaleButton> CloseBtn;

  ::UIType UIType() const override { return ::UIType::TopUI; }

  static UITestAdPanel* OpenPanel();
  static bool IsOpen();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Refresh();
};
