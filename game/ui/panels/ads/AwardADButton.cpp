#include "game/ui/panels/ads/AwardADButton.h"

#include <string>

#include "engine/tween/Tweens.h"
#include "game/ads/ADMgr.h"
#include "game/ads/ADToast.h"
#include "game/ads/AwardADRequest.h"
#include "game/ads/InsertADPacing.h"
#include "game/analytics/ICEventNames.h"
#include "game/analytics/ICMgr.h"
#include "game/data/MyUserData.h"
#include "game/data/StoreTransaction.h"
#include "game/play/DiceCtrlCenter.h"

int AwardADButton::ADNumber() {
  DiceCtrlCenter* center = DiceCtrlCenter::Existing();
  return center ? center->GetADNumber() : 0;
}

void AwardADButton::Click() {
  if (AnalysisCallBack) AnalysisCallBack();
  if (ICMgr* ic = ICMgr::Instance()) {
    const int count = MyUserData::Instance().playerData->PlayADCountData.Count.Value();
    ic->SendEvent(ICEventNames::kAdcountAdcount, std::to_string(count));
  }
  if (!IsInteractable() || !IsActiveAndEnabled()) return;
  tweener.Kill();
  tweener = engine::Tweens::Scale(&GetObject(), localScale, scaleTime);

  DiceCtrlCenter* center = DiceCtrlCenter::Existing();
  ADMgr* hub = ADMgr::Instance();
  // With the day's ads used up (or nothing to play them through) an ad would pay past the allowance.
  if (!center || !hub || center->GetADNumber() <= 0) {
    ADToast::Show(ADToast::kNoADKey);
    return;
  }
  engine::WeakRef<AwardADButton> self(this);
  engine::WeakRef<DiceCtrlCenter> centerRef(center);
  auto onPaid = [self, centerRef] {
    // The ad watched and the reward its window decides are stored together, or neither.
    StoreTransaction scope;
    if (DiceCtrlCenter* c = centerRef.Get()) {
      c->SetADNumber(c->GetADNumber() - 1);
      c->Pacing().ResetInsertAD();
    }
    // A window closed while its ad played has no action left to run.
    if (AwardADButton* button = self.Get())
      if (button->onClick.callBack) {
        std::function<void()> action = button->onClick.callBack;
        action();
      }
  };
  hub->PlayAwardAD(MakeAwardADRequest(ADInfo, std::move(onPaid), SuccessShowBack));
}
