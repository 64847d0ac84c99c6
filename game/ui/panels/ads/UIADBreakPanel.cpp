/*
 * Waits a moment on a scene timer, then hands an interstitial request to the ad hub and closes the
 * panel; opening it stores the placement and starts that timer.
 */
#include "game/ui/panels/ads/UIADBreakPanel.h"

#include <memory>

#include "engine/scene/Scene.h"
#include "game/ads/ADMgr.h"
#include "game/analytics/ICEventNames.h"
#include "game/analytics/ICMgr.h"
#include "game/ui/framework/UIOpen.h"
#include "game/ui/framework/UIResourcePath.h"

UIADBreakPanel* UIADBreakPanel::OpenPanel(const std::string& adType) {
  auto* panel = OpenUI<UIADBreakPanel>(UIResourcePath::UIADBreakPanel);
  if (panel) panel->SetData(adType);
  return panel;
}

void UIADBreakPanel::SetData(const std::string& adType) {
  m_adType = adType;
  // Calling this again on an open panel drops the earlier timer, so a single request goes out, for
  // the latest placement.
  GetScene().GetScheduler().CancelAll(this);
  engine::WeakRef<UIADBreakPanel> self(this);
  GetScene().GetScheduler().After(this, kDelay, [self] {
    UIADBreakPanel* panel = self.Get();
    if (!panel) return;
    auto record = std::make_shared<ADStruct>();
    record->aDHandle = ADHandle::PLAY_INSERT;
    record->adInfo = panel->m_adType;
    if (ADMgr* hub = ADMgr::Instance()) hub->PlayInsertAD(record);
    if (ICMgr* ic = ICMgr::Instance()) ic->SendEvent(ICEventNames::InteradRequest());
    panel->Close();
  });
}
