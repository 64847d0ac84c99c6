/*
 * Mirrors the ad the simulated network is showing. Refresh polls the network on opening and on
 * every update, and closes the panel once no ad is left. The close button only asks the network to
 * end its ad; the panel follows at a later Refresh.
 */
#include "game/ui/panels/ads/UITestAdPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/platform/sdk/AdNetwork.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/framework/UIOpen.h"

namespace {
engine::WeakRef<UITestAdPanel>& Live() {
  static engine::WeakRef<UITestAdPanel> live;
  return live;
}
}  // namespace

UITestAdPanel* UITestAdPanel::OpenPanel() {
  auto* panel = OpenUI<UITestAdPanel>(kPath);
  if (panel) panel->Refresh();
  return panel;
}

bool UITestAdPanel::IsOpen() {
  UITestAdPanel* panel = Live().Get();
  return panel && !panel->IsClose && panel->GetObject().IsActiveInHierarchy();
}

void UITestAdPanel::Awake() {
  Live() = this;
  auto& fields = engine::ui::LayoutFields::On(GetObject());
  Countdown = fields.Get<engine::ui::Text>("Countdown");
  Kind = fields.Get<engine::ui::Text>("Kind");
  CloseBtn = fields.Get<ScaleButton>("CloseBtn");
  if (ScaleButton* close = CloseBtn.Get())
    close->onClick.AddListener([] { engine::sdk::AdNetwork::Default().CloseShownAd(); });
}

void UITestAdPanel::OnDestroy() {
  // An older panel destroyed after a newer one woke must not clear the newer one's registration.
  if (Live().Get() == this) Live().Reset();
}

void UITestAdPanel::Update() { Refresh(); }

void UITestAdPanel::Refresh() {
  if (IsClose) return;
  const auto shown = engine::sdk::AdNetwork::Default().GetShownAd();
  if (!shown) {
    Close();
    return;
  }
  char seconds[32];
  // Rounds up, so 0.2 s left still reads 1 and 0 appears only when the time is up; a negative
  // remainder counts as 0.
  std::snprintf(seconds, sizeof seconds, "%d", static_cast<int>(std::ceil(std::max(0.0f, shown->secondsLeft))));
  if (engine::ui::Text* t = Countdown.Get()) t->SetText(seconds);
  if (engine::ui::Text* t = Kind.Get()) t->SetText(engine::sdk::ToString(shown->format));
  if (ScaleButton* close = CloseBtn.Get()) close->GetObject().SetActive(shown->closable);
}
