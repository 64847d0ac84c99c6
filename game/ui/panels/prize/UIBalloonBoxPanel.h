#pragma once
// The balloon box, opened by tapping the lucky chance box that drifts over the main screen: it
// offers fragments of one prize for a rewarded ad (placement "17"); the first balloon ever pays
// without an ad, with the tutorial pointing at its get button. Closing it pays nothing and may
// show the "08" interstitial. The fragments fly to the main screen's prize-centre button and are
// decided in the ledger when the ad pays (or the first balloon is taken). Play is paused while it
// is open.
#include <string>

#include "engine/scene/WeakRef.h"
#include "game/ads/AdPlacements.h"
#include "game/ui/framework/UIBase.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class ScaleButton;

class UIBalloonBoxPanel : public UIBase {
 public:
  static constexpr const char* kKey = "UI/UIWindow/UIBalloonBoxPanel";
  static constexpr const char* kAdInfo = AdPlacements::kBalloonBox;
  static constexpr const char* kInsertADInfo = AdPlacements::kRewardWindowInterstitial;
  static constexpr const char* kOpenSound = "Assets/Resources/Music/UI/CoinOrDiaPanel.mp3";
  static constexpr const char* kGuideStep = "Guide_Balloon";

  engine::WeakRef<ScaleButton> ADBtn;  // the rewarded-ad button (AwardADButton in the layout)
  engine::WeakRef<ScaleButton> CloseBtn, GetBtn;
  engine::WeakRef<engine::ui::Text> EntityName, EntityNumber;
  engine::WeakRef<engine::ui::Image> EntityImg;
  engine::WeakRef<engine::SceneObject> Board;
  int entityType = 0;
  float fragCount = 0.0f;
  bool hasInsertAD = false;

  static UIBalloonBoxPanel* OpenPanel();
  void SetData();
  // The first balloon's tutorial step (hosted by this window): due until the first one is taken.
  static void RegisterGuideSteps();
  // Pays the offer: decided in the ledger (with the first-balloon flag when `first`), flown to the
  // prize-centre button, settled on landing. Then the window shrinks and finishes.
  void TakeFragments(bool first);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Finish();
  bool m_done = false;
};
